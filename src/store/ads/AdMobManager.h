// The ad network's client as this build has it: no network library is present, so initialising only
// marks the facade initialised, once.
#pragma once

#include <string_view>

namespace kor {

class AdMobManager {
public:
    static constexpr std::string_view AppId = "";

    static void Initialize() { _initialized = true; }
    static bool IsInitialized() { return _initialized; }
    // Tests: as at a fresh application start.
    static void ResetForTesting() { _initialized = false; }

private:
    inline static bool _initialized = false;
};

}  // namespace kor
