/*
 * Builds the table of effect sounds, plays them through coroutines and drives the music source.
 * Create lists the clips that have an effect file without decoding them; FindClip loads a sound on
 * first use, and both PlayClip and GetClipLength go through it. _unloadedEffects and
 * _pendingMusicPath mark what is still to be loaded, and a mark is cleared before its load is
 * tried, so a failed load is not repeated. Timed volume changes share one coroutine handle,
 * through which a newer volume call cancels the pending restore.
 */
#include "presentation/audio/AudioPlaybackEngine.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/core/Time.h"

namespace kor {

namespace {

// Whether the audio loader finds a file for the path, by the same extensions.
bool HasSoundFile(const std::filesystem::path& root, const std::string& path) {
    // The error_code overload returns false on a file-system error instead of throwing, so an
    // unreadable path counts as having no sound.
    std::error_code error;
    if (std::filesystem::is_regular_file(root / path, error)) return true;
    return std::any_of(std::begin(engine::AudioClip::Extensions), std::end(engine::AudioClip::Extensions),
                       [&](std::string_view extension) {
                           return std::filesystem::is_regular_file(root / (path + std::string(extension)), error);
                       });
}

}  // namespace

AudioPlaybackEngine& AudioPlaybackEngine::Create(std::string_view musicClipPath) {
    engine::GameObject& object = engine::GameObject::Create("AudioPlaybackEngine");
    auto& playback = object.AddComponent<AudioPlaybackEngine>();
    playback.SetMusicAudioSource(&object.AddComponent<engine::AudioSource>());
    playback.SetSfxAudioSource(&object.AddComponent<engine::AudioSource>());
    playback._pendingMusicPath = std::string(musicClipPath);
    // Only the table is filled here: decoding all the effects would hold up the start by several
    // frames, so each sound is loaded when its clip first plays.
    const std::filesystem::path root = engine::Resources::ContentRoot();
    for (const EnumMember& member : EnumNames<kor::Clip>::Members) {
        const auto clip = static_cast<kor::Clip>(member.Value);
        if (IsPlayedElsewhere(clip) || !HasSoundFile(root, EffectClipPath(clip))) continue;
        // A null sound together with the mark in _unloadedEffects means "load on first use"; a
        // null sound without the mark means there is nothing to load, and FindClip only warns.
        playback._audioClips.push_back({clip, nullptr});
        playback._unloadedEffects.insert(clip);
    }
    return playback;
}

engine::AudioSource* AudioPlaybackEngine::MusicAudioSource() {
    // std::exchange empties the pending path before Load runs, so later calls go straight to the
    // source even when the track could not be loaded.
    if (!_pendingMusicPath.empty()) SetMusicClip(engine::AudioClip::Load(std::exchange(_pendingMusicPath, {})));
    return _musicAudioSource.Get();
}

std::string AudioPlaybackEngine::EffectClipPath(kor::Clip clip) { return std::string(EffectsPath) + ToString(clip); }

void AudioPlaybackEngine::Awake() {
    SingletonComponent::Awake();
    // An instance already marked for destruction, or one on such an object, must not be moved to
    // the scene that outlives the others.
    if (IsDestroyRequested() || GetGameObject().IsDestroyRequested()) return;
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

void AudioPlaybackEngine::SetMusicClip(std::shared_ptr<const engine::AudioClip> clip) {
    _pendingMusicPath.clear();  // a track set here replaces the one Create named
    _musicClip = std::move(clip);
    if (engine::AudioSource* source = _musicAudioSource.Get()) {
        source->SetClip(_musicClip.get());
        source->SetLoop(true);
    }
}

// The result points into _audioClips, so it is valid only until that vector changes; callers use
// it at once and do not keep it.
const AudioPlaybackEngine::AudioClipSettings* AudioPlaybackEngine::FindClip(kor::Clip clip) {
    const auto entry = std::find_if(_audioClips.begin(), _audioClips.end(),
                                    [clip](const AudioClipSettings& settings) { return settings.Clip == clip; });
    if (entry == _audioClips.end()) {
        engine::Log::Warning("Missing AudioClipSettings for " + ToString(clip));
        return nullptr;
    }
    // An effect Create listed is loaded on its first play; one that fails to load (the loader warns)
    // is not tried again.
    if (!entry->AudioClip && _unloadedEffects.erase(clip) > 0)
        entry->AudioClip = engine::AudioClip::Load(EffectClipPath(clip));
    if (!entry->AudioClip) {
        engine::Log::Warning("This audio clip for " + ToString(clip) + " has not been set yet");
        return nullptr;
    }
    return &*entry;
}

// The routine receives its own shared pointer to the sound, so a delayed effect keeps it alive
// even if the table changes during the wait.
void AudioPlaybackEngine::PlayClip(kor::Clip clip, bool playOneAtATime, float volumeScale, float delay) {
    if (const AudioClipSettings* entry = FindClip(clip))
        StartCoroutine(PlayClipRoutine(entry->AudioClip, playOneAtATime, volumeScale, delay));
}

float AudioPlaybackEngine::GetClipLength(kor::Clip clip) {
    const AudioClipSettings* entry = FindClip(clip);
    return entry != nullptr ? entry->AudioClip->Length() : 0.0f;
}

void AudioPlaybackEngine::SetMusicVolume(float volume) {
    // A restore still waiting would later set the volume to 1 over the value given here.
    if (_musicVolumeRoutine.IsRunning()) {
        StopCoroutine(_musicVolumeRoutine);
        _musicVolumeRoutine = {};
    }
    if (engine::AudioSource* music = _musicAudioSource.Get()) music->SetVolume(volume);
}

void AudioPlaybackEngine::SetMusicVolume(float volume, float duration) {
    // The negated comparison also refuses a NaN duration, which `duration <= 0.0f` would let
    // through.
    if (!(duration > 0.0f)) return;
    // This call cancels an earlier restore first, so the handle is free for the new routine.
    SetMusicVolume(volume);
    _musicVolumeRoutine = StartCoroutine(RestoreMusicVolumeRoutine(duration));
}

engine::Routine AudioPlaybackEngine::RestoreMusicVolumeRoutine(float duration) {
    co_yield engine::WaitForSecondsRealtime(duration);
    // The wait is over, so the handle is cleared and a later volume call finds nothing to cancel.
    _musicVolumeRoutine = {};
    if (engine::AudioSource* music = _musicAudioSource.Get()) music->SetVolume(1.0f);
}

engine::Routine AudioPlaybackEngine::PlayClipRoutine(std::shared_ptr<const engine::AudioClip> sound,
                                                     bool playOneAtATime, float volumeScale, float delay) {
    if (delay > 0.0f) co_yield engine::WaitForSeconds(delay);
    // Read after the delay, so the overlap check and the stored time refer to the moment of
    // playing, not of the request.
    const double now = engine::Time::RealtimeSinceStartup();
    if (playOneAtATime) {
        const auto last = _clipLastPlayTime.find(sound->Name());
        // A 2 second sound last played at 10.0 is skipped at 11.5 (2 < 1.5 is false) and at
        // exactly 12.0, and plays again at 12.5 (2 < 2.5).
        if (last != _clipLastPlayTime.end() && !(sound->Length() < now - last->second)) co_return;
    }
    if (engine::AudioSource* effects = _sfxAudioSource.Get()) {
        effects->PlayOneShot(*sound, volumeScale);
    } else if (engine::AudioDevice* device = engine::AudioDevice::Current()) {
        // On this direct path the volume is limited to 0 to 1, so a scale of 1.5 plays at 1.
        device->Play(sound->Sound(), std::clamp(volumeScale, 0.0f, 1.0f), false);
    }
    // Times are kept by sound name, so clips whose sounds share a name also share this limit.
    // Requests without the flag store no time and so never hold back a later one.
    if (playOneAtATime) _clipLastPlayTime[sound->Name()] = now;
}

}  // namespace kor
