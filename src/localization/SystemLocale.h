// The device's preferred languages, most preferred first, as locale texts ("en-US", "fa"): what the
// default culture is picked from on a first start. Read once per process, on first use, from the
// platform: on a desktop the backend's list (SDL's preferred locales), else the POSIX locale
// environment (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG); on Android the fixed AndroidLocale list.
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
    // Forgets the list, so the next use reads the platform again (tests).
    static void ResetForTesting();
};

}  // namespace kor
