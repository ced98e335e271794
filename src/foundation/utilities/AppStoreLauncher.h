// Opens another app's page in the device's app store: a platform interface. The desktop has no app
// store, so its stand-in logs the package and the address it would open and remembers the last one
// (what a test or a play run looks at). A platform puts its own launch in place with SetLaunch.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kor {

class AppStoreLauncher {
public:
    using Launch = std::function<void(std::string_view packageName, std::string_view url)>;

    AppStoreLauncher() = delete;

    static void Open(std::string_view packageName, std::string_view url);
    // Empty: back to the desktop stand-in.
    static void SetLaunch(Launch launch);
    // The desktop stand-in's last launch (empty before one).
    static const std::string& LastPackageName();
    static const std::string& LastUrl();
};

}  // namespace kor
