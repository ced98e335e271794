/*
 * Hands each request to the launch function in the shared state when one is set; otherwise records
 * it there and logs it.
 */
#include "foundation/utilities/AppStoreLauncher.h"

#include <utility>

#include "engine/core/Log.h"

namespace kor {

namespace {

struct LauncherState {
    AppStoreLauncher::Launch launch;
    std::string lastPackageName;
    std::string lastUrl;
};

LauncherState& State() {
    static LauncherState state;
    return state;
}

}  // namespace

void AppStoreLauncher::Open(std::string_view packageName, std::string_view url) {
    LauncherState& state = State();
    if (state.launch) {
        state.launch(packageName, url);
        return;
    }
    // Copied into owned strings, since the views may not outlive this call; a set launch function
    // leaves the earlier record untouched.
    state.lastPackageName = packageName;
    state.lastUrl = url;
    engine::Log::Info("App store (desktop stand-in): would open " + std::string(packageName) + " at " + std::string(url));
}

void AppStoreLauncher::SetLaunch(Launch launch) { State().launch = std::move(launch); }
// The reference shows later recorded opens too; copy it to keep a value.
const std::string& AppStoreLauncher::LastPackageName() { return State().lastPackageName; }
const std::string& AppStoreLauncher::LastUrl() { return State().lastUrl; }

}  // namespace kor
