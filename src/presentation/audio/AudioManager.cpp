/*
 * Forwards sound requests to the playback engine, which is looked up again on each call, so a
 * request made while there is none is dropped without a message. Initialize stores the settings,
 * subscribes to their change event and applies the music setting; Deinitialize undoes this and can
 * be run repeatedly. Only effects and ToggleMusic consult the settings; volume and length calls go
 * through regardless.
 */
#include "presentation/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "foundation/messaging/Callback.h"
#include "device/Settings.h"
#include "presentation/audio/AudioPlaybackEngine.h"

namespace kor {

void AudioManager::PlayClip(Clip clip, bool playOneAtATime, float volumeScale, float delay) {
    if (_settings != nullptr && !_settings->SoundEffectsEnabled()) return;
    if (AudioPlaybackEngine* playback = PlaybackEngine())
        playback->PlayClip(clip, playOneAtATime, volumeScale, delay);
}

void AudioManager::SetMusicVolume(float volume) {
    if (AudioPlaybackEngine* playback = PlaybackEngine()) playback->SetMusicVolume(volume);
}

void AudioManager::SetMusicVolume(float volume, float duration) {
    if (AudioPlaybackEngine* playback = PlaybackEngine()) playback->SetMusicVolume(volume, duration);
}

float AudioManager::GetClipLength(Clip clip) {
    AudioPlaybackEngine* playback = PlaybackEngine();
    return playback != nullptr ? playback->GetClipLength(clip) : 0.0f;
}

void AudioManager::Initialize(Settings& settings) {
    // Dropping the old binding first keeps a repeated call from subscribing OnSettingChanged twice
    // or leaving it on the former settings.
    Deinitialize();
    // Asked only when there is one: a scene without audio (tests, tools) is not a fault.
    _audioPlaybackEngine = AudioPlaybackEngine::IsAvailable() ? AudioPlaybackEngine::Instance() : nullptr;
    _settings = &settings;
    _settings->SettingChangedEvent += Callback<void()>::Bind(this, &AudioManager::OnSettingChanged);
    ToggleMusic();
}

void AudioManager::ToggleMusic() {
    if (_settings == nullptr) return;
    AudioPlaybackEngine* playback = PlaybackEngine();
    // MusicAudioSource loads a track that is still pending, so the source has been given its clip
    // before Play is called below.
    engine::AudioSource* music = playback == nullptr ? nullptr : playback->MusicAudioSource();
    if (music == nullptr) return;
    if (_settings->MusicEnabled()) {
        if (!music->IsPlaying()) music->Play();
    } else if (music->IsPlaying()) {
        music->Stop();
    }
}

void AudioManager::Deinitialize() {
    if (_settings != nullptr)
        _settings->SettingChangedEvent -= Callback<void()>::Bind(this, &AudioManager::OnSettingChanged);
    _settings = nullptr;
    _audioPlaybackEngine = nullptr;
}

void AudioManager::OnDestroy() {
    Deinitialize();
    SingletonComponent::OnDestroy();
}

// Falls back whenever the handle yields null, so calls made before Initialize or after
// Deinitialize still reach an existing engine.
AudioPlaybackEngine* AudioManager::PlaybackEngine() const {
    if (AudioPlaybackEngine* playback = _audioPlaybackEngine.Get()) return playback;
    return AudioPlaybackEngine::IsAvailable() ? AudioPlaybackEngine::Instance() : nullptr;
}

}  // namespace kor
