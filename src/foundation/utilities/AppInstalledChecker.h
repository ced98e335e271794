// Whether another app (by package name) is installed. This build cannot ask the platform, so every
// app counts as installed and the other-games view lists none.
#pragma once

#include <string_view>

namespace kor {

class AppInstalledChecker {
public:
    AppInstalledChecker() = delete;

    static bool IsAppInstalled(std::string_view /*packageName*/) { return true; }
};

}  // namespace kor
