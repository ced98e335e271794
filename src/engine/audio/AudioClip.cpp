/*
 * Turns a content path or raw bytes into a clip. Load checks the path, tries it under the content
 * root, reads the first file found and hands the bytes to FromBytes, which needs an installed
 * AudioDevice to decode them.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

std::unique_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    if (!Resources::IsValidPath(path)) {
        Log::Warning("AudioClip: refused asset path " + std::string(path));
        return nullptr;
    }
    const auto root = Resources::ContentRoot();
    std::error_code error;
    // Pass 0 tries the path as given, passes 1 and 2 add .ogg and .wav, hence the <= bound.
    for (std::size_t i = 0; i <= std::size(Extensions); ++i) {
        const auto file = root / (std::string(path) + (i == 0 ? std::string() : std::string(Extensions[i - 1])));
        // With the error code passed in, a missing file reads as false instead of throwing.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The asset's name is its file name without folder and extension.
        return FromBytes(bytes, std::filesystem::path(std::string(path)).stem().string());
    }
    Log::Warning("AudioClip: no sound at " + std::string(path));
    return nullptr;
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, std::string name) {
    AudioDevice* device = AudioDevice::Current();
    if (device == nullptr) {
        Log::Warning("AudioClip: no audio device to decode " + name);
        return nullptr;
    }
    auto sound = device->Decode(bytes);
    if (!sound) return nullptr;
    // The constructor is private, out of make_unique's reach.
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(sound)));
}

}  // namespace engine
