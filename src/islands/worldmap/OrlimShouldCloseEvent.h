// The game-wide request, sent through GameEvents, that every island item of the world map close its
// overlays (its buttons and its unlock or go-to overlay), whoever asks.
#pragma once

namespace kor {

struct OrlimShouldCloseEvent {
    // The asking object, for logs and tests; not owned, may be gone by the time it is read.
    const void* Sender = nullptr;
};

}  // namespace kor
