/*
 * Resolves SDL2_mixer functions by name into one process-wide table of function pointers. The
 * first call to Get supplies two library names and a callback pairing table fields with symbol
 * names; later calls return the stored pointer without opening the library again.
 */
#include "engine/backend/sdl2/SdlMixerLibrary.h"

#include <memory>

#include "engine/platform/SharedLibrary.h"

namespace engine {

const SdlMixerLibrary* SdlMixerLibrary::Get() {
    // Never destroyed, like the library it points into: the audio device may close its channels
    // during the static teardown at exit, after any function-local static made later.
    static const SdlMixerLibrary* const mixer =
        OpenFunctionTable<SdlMixerLibrary>({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "Audio: SDL2_mixer",
                                           [](SymbolBinder& bind, SdlMixerLibrary& table) {
                                               // The string is the only link between a field and
                                               // its symbol: the field's type comes from the
                                               // header's declaration, so a mismatched name still
                                               // compiles but would call through the wrong
                                               // signature. A new function needs both a field and a
                                               // line here.
                                               bind(table.Init, "Mix_Init");
                                               bind(table.Quit, "Mix_Quit");
                                               bind(table.OpenAudio, "Mix_OpenAudio");
                                               bind(table.CloseAudio, "Mix_CloseAudio");
                                               bind(table.QuerySpec, "Mix_QuerySpec");
                                               bind(table.AllocateChannels, "Mix_AllocateChannels");
                                               bind(table.LoadWAV_RW, "Mix_LoadWAV_RW");
                                               bind(table.FreeChunk, "Mix_FreeChunk");
                                               bind(table.GroupAvailable, "Mix_GroupAvailable");
                                               bind(table.PlayChannelTimed, "Mix_PlayChannelTimed");
                                               bind(table.HaltChannel, "Mix_HaltChannel");
                                               bind(table.Playing, "Mix_Playing");
                                               bind(table.Volume, "Mix_Volume");
                                               bind(table.Pause, "Mix_Pause");
                                               bind(table.Resume, "Mix_Resume");
                                           })
            .release();
    // A failed load is remembered too: null stays null until exit, so callers must test the result
    // before using a field.
    return mixer;
}

}  // namespace engine
