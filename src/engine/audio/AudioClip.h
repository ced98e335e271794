// A sound asset (WAV or OGG from the content folder), decoded by the installed audio device.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioClip {
public:
    static constexpr std::string_view Extensions[] = {".ogg", ".wav"};

    // Path with or without extension; nullptr (and a warning) when missing, undecodable or when no
    // audio device is installed.
    static std::unique_ptr<AudioClip> Load(std::string_view path);
    static std::unique_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, std::string name);

    const std::string& Name() const { return _name; }
    float Length() const { return _sound->Length(); }
    const AudioSound& Sound() const { return *_sound; }

private:
    AudioClip(std::string name, std::unique_ptr<AudioSound> sound) : _name(std::move(name)), _sound(std::move(sound)) {}

    std::string _name;
    std::unique_ptr<AudioSound> _sound;
};

}  // namespace engine
