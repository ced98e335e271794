#include "engine/render/ScreenCapture.h"

namespace engine {

namespace {
std::optional<std::filesystem::path>& Pending() {
    static std::optional<std::filesystem::path> pending;
    return pending;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(std::filesystem::path file) { Pending() = std::move(file); }

std::optional<std::filesystem::path> ScreenCapture::TakeRequest() {
    auto request = std::move(Pending());
    Pending().reset();
    return request;
}

bool ScreenCapture::HasRequest() { return Pending().has_value(); }

}  // namespace engine
