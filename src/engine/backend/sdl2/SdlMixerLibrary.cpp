#include "engine/backend/sdl2/SdlMixerLibrary.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

std::unique_ptr<SdlMixerLibrary> Load() {
    std::string error;
    const std::unique_ptr<SharedLibrary> library =
        SharedLibrary::Open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, &error);
    if (!library) {
        Log::Error("Audio: SDL2_mixer cannot be loaded (" + error + ")");
        return nullptr;
    }
    auto mixer = std::make_unique<SdlMixerLibrary>();
    bool ok = true;
    auto bind = [&](auto& function, const char* name) {
        if (library->Bind(function, name)) return;
        Log::Error(std::string("Audio: SDL2_mixer has no ") + name);
        ok = false;
    };
    bind(mixer->Init, "Mix_Init");
    bind(mixer->Quit, "Mix_Quit");
    bind(mixer->OpenAudio, "Mix_OpenAudio");
    bind(mixer->CloseAudio, "Mix_CloseAudio");
    bind(mixer->QuerySpec, "Mix_QuerySpec");
    bind(mixer->AllocateChannels, "Mix_AllocateChannels");
    bind(mixer->LoadWAV_RW, "Mix_LoadWAV_RW");
    bind(mixer->FreeChunk, "Mix_FreeChunk");
    bind(mixer->GroupAvailable, "Mix_GroupAvailable");
    bind(mixer->PlayChannelTimed, "Mix_PlayChannelTimed");
    bind(mixer->HaltChannel, "Mix_HaltChannel");
    bind(mixer->Playing, "Mix_Playing");
    bind(mixer->Volume, "Mix_Volume");
    bind(mixer->Pause, "Mix_Pause");
    bind(mixer->Resume, "Mix_Resume");
    return ok ? std::move(mixer) : nullptr;
}

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::Get() {
    // The library stays mapped (SharedLibrary is never closed), so its functions outlive the handle.
    static const std::unique_ptr<SdlMixerLibrary> mixer = Load();
    return mixer.get();
}

}  // namespace engine
