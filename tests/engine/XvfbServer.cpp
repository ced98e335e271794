#include "engine/XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace engine::testing {

XvfbServer::~XvfbServer() { Stop(); }

bool XvfbServer::Start(int width, int height) {
    Stop();
    int fds[2];
    if (pipe(fds) != 0) {
        _error = "pipe failed";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    _pid = fork();
    if (_pid < 0) {
        _error = "fork failed";
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (_pid == 0) {
        close(fds[0]);
        // The server's own messages are of no use to the tests.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The server either names its display or ends (its end closes the pipe): the wait is for one of
    // the two, however long a loaded machine takes, not for a clock. A hang is ended by the test
    // runner's timeout.
    std::string number;
    bool done = false;
    while (!done) {
        char buffer[32];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // the server ended without naming a display
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n')
                done = true;
            else
                number.push_back(buffer[i]);
        }
    }
    close(fds[0]);
    if (!done || number.empty()) {
        _error = "Xvfb did not start (missing, or no display free)";
        Stop();
        return false;
    }
    _display = ":" + number;
    return true;
}

void XvfbServer::Stop() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
    _pid = -1;
    _display.clear();
}

}  // namespace engine::testing
