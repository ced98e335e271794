// The language list the Android build reports as the device's: one fixed entry, which names no
// locale, so a first start on Android picks the default culture of last resort (Farsi). A device
// build can replace it with the system's list behind the same SystemLocale interface.
#pragma once

#include <string>
#include <vector>

namespace kor {

class AndroidLocale {
public:
    AndroidLocale() = delete;
    static std::vector<std::string> GetLanguages() { return {"Chinese_Simplified"}; }
};

}  // namespace kor
