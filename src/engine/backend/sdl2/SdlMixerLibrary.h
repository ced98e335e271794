// SDL2_mixer, opened at run time rather than linked: it and the libraries it brings (the synthesiser,
// JACK, GLib, the decoders) then load off the main thread while the first frame is made (Preload)
// instead of before the process reaches main. The functions the audio device calls, bound once.
#pragma once

#include <SDL_mixer.h>

namespace engine {

struct SdlMixerLibrary {
    // Loads SDL2_mixer the first time it is called (on any thread; a second caller waits for the
    // first); nullptr when the library or one of its functions is missing (logged once).
    static const SdlMixerLibrary* Get();

    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
};

}  // namespace engine
