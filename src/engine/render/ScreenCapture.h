// Screenshots (static facade): a request to save the next drawn frame as a PNG file. A backend that
// draws takes the request after its next render; until one does, the request stays pending
// (Engine::Reset drops it).
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class ScreenCapture {
public:
    // A second request before the frame is drawn replaces the first.
    static void CaptureScreenshot(std::filesystem::path file);
    // Backend: the pending request, cleared.
    static std::optional<std::filesystem::path> TakeRequest();
    static bool HasRequest();
};

}  // namespace engine
