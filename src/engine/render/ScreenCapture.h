// Screenshots (static facade): a request to save the next drawn frame as a PNG file. A backend that
// draws takes the request after its next render, writes the frame as drawn and reports the outcome
// to the request's callback; until one does, the request stays pending (Engine::Reset drops it).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

class ScreenCapture {
public:
    struct Request {
        std::filesystem::path File;
        // Called by the backend once the file is written (true) or could not be (false); may be empty.
        std::function<void(bool saved)> Done;
    };

    // A second request before the frame is drawn replaces the first (whose callback then hears
    // false).
    static void CaptureScreenshot(std::filesystem::path file, std::function<void(bool saved)> done = {});
    // Backend: the pending request, cleared.
    static std::optional<Request> TakeRequest();
    static bool HasRequest();
};

}  // namespace engine
