// Test helper: a private X server (Xvfb) on a display number it picks itself (-displayfd), so that
// windowed tests run in CI and in parallel without a desktop. Stopped when destroyed.
#pragma once

#include <string>
#include <sys/types.h>

namespace engine::testing {

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it reports its display or ends; false with a reason in
    // Error() when Xvfb is missing or does not start.
    bool Start(int width, int height);
    // ":N" of the running server.
    const std::string& Display() const { return _display; }
    const std::string& Error() const { return _error; }

private:
    void Stop();

    pid_t _pid = -1;
    std::string _display;
    std::string _error;
};

}  // namespace engine::testing
