#include "engine/render/ScreenCapture.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::optional<ScreenCapture::Request>& Pending() {
    static std::optional<ScreenCapture::Request> pending;
    return pending;
}

// A request no backend took before the engine was reset (a test that drew no frame) is dropped
// rather than saved from the next test's first frame.
[[maybe_unused]] const bool ResetWithEngine = (Engine::AddResetHook([] { Pending().reset(); }), true);
}  // namespace

void ScreenCapture::CaptureScreenshot(std::filesystem::path file, std::function<void(bool saved)> done) {
    std::optional<Request> replaced = std::move(Pending());
    Pending() = Request{std::move(file), std::move(done)};
    if (replaced && replaced->Done) replaced->Done(false);
}

std::optional<ScreenCapture::Request> ScreenCapture::TakeRequest() {
    auto request = std::move(Pending());
    Pending().reset();
    return request;
}

bool ScreenCapture::HasRequest() { return Pending().has_value(); }

}  // namespace engine
