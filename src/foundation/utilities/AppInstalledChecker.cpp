/*
 * Routes each query to one replaceable function kept in a function-local static, and falls back to
 * the setting's list while that function is empty.
 */
#include "foundation/utilities/AppInstalledChecker.h"

#include <string>
#include <utility>

#include "engine/platform/Settings.h"

namespace kor {

namespace {

AppInstalledChecker::Check& InstalledCheck() {
    static AppInstalledChecker::Check check;
    return check;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

bool AppInstalledChecker::IsAppInstalled(std::string_view packageName) {
    const Check& check = InstalledCheck();
    return check ? check(packageName) : DesktopIsAppInstalled(packageName);
}

void AppInstalledChecker::SetCheck(Check check) { InstalledCheck() = std::move(check); }

bool AppInstalledChecker::DesktopIsAppInstalled(std::string_view packageName) {
    const std::string missing = engine::Settings::GetString(MissingPackagesSetting);
    // The views below point into `missing`, so it must stay alive and unchanged throughout the
    // loop.
    std::string_view rest = missing;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // "a, b" yields "a", then "b"; without a comma, substr(0, npos) takes the whole rest.
        const std::string_view name = Trim(rest.substr(0, comma));
        // Blank entries are skipped, so an empty package name counts as installed.
        if (!name.empty() && name == packageName) return false;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace kor
