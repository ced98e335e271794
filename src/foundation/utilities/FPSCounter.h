// The frame-rate counter overlay of development builds; this build never shows one.
#pragma once

namespace kor {

class FPSCounter {
public:
    FPSCounter() = delete;

    static void Create() {}
};

}  // namespace kor
