#include "presentation/audio/AudioPlaybackEngine.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace kor {

void AudioPlaybackEngine::PlayClip(kor::Clip clip, bool playOneAtATime, float volumeScale, float delay) {
    const auto entry = std::find_if(_audioClips.begin(), _audioClips.end(),
                                    [clip](const AudioClipSettings& settings) { return settings.Clip == clip; });
    if (entry == _audioClips.end()) {
        engine::Log::Warning("Missing AudioClipSettings for " + ToString(clip));
        return;
    }
    if (!entry->AudioClip) {
        engine::Log::Warning("This audio clip for " + ToString(clip) + " has not been set yet");
        return;
    }
    StartCoroutine(PlayClipRoutine(entry->AudioClip, playOneAtATime, volumeScale, delay));
}

engine::Routine AudioPlaybackEngine::PlayClipRoutine(std::shared_ptr<const engine::AudioClip> sound,
                                                     bool playOneAtATime, float volumeScale, float delay) {
    if (delay > 0.0f) co_yield engine::WaitForSeconds(delay);
    const double now = engine::Time::RealtimeSinceStartup();
    if (playOneAtATime) {
        const auto last = _clipLastPlayTime.find(sound->Name());
        if (last != _clipLastPlayTime.end() && !(sound->Length() < now - last->second)) co_return;
    }
    if (engine::AudioDevice* device = engine::AudioDevice::Current())
        device->Play(sound->Sound(), std::clamp(volumeScale, 0.0f, 1.0f), false);
    if (playOneAtATime) _clipLastPlayTime[sound->Name()] = now;
}

}  // namespace kor
