// Whether another app (by package name) is installed on the device: a platform interface. The
// desktop has no such apps, so its stand-in reports every package installed except those named in
// the setting "AppInstalledChecker.MissingPackages" (package names separated by commas), which a play
// script or a developer sets to see what a player without those games sees. A platform (or a test)
// puts its own check in place with SetCheck. Main thread only.
#pragma once

#include <functional>
#include <string_view>

namespace kor {

class AppInstalledChecker {
public:
    using Check = std::function<bool(std::string_view packageName)>;

    static constexpr std::string_view MissingPackagesSetting = "AppInstalledChecker.MissingPackages";

    AppInstalledChecker() = delete;

    static bool IsAppInstalled(std::string_view packageName);
    // Empty: back to the desktop stand-in.
    static void SetCheck(Check check);
    // The desktop stand-in's answer.
    static bool DesktopIsAppInstalled(std::string_view packageName);
};

}  // namespace kor
