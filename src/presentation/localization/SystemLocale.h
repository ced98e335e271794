// The device's preferred languages, most preferred first, as locale texts ("en-US", "fa"): what the
// default culture is picked from on a first start. Read once per process from the platform (on
// Linux the POSIX locale environment: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG), then kept.
#pragma once

#include <string>
#include <vector>

namespace kor {

class SystemLocale {
public:
    SystemLocale() = delete;

    static const std::vector<std::string>& DefaultLanguages();

    // Replaces the list for the rest of the process (tests play devices with other languages).
    static void SetDefaultLanguages(std::vector<std::string> languages);
};

}  // namespace kor
