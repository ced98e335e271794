// An error after which the application cannot go on (a broken installation, such as a resource the
// game cannot run without). It is no program fault: the engine logs it as an error - never as an
// exception, so no crash report is sent - asks the loop to end, and the run ends with a non-zero exit
// status after the player was shown the message (a message box when there is a window).
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
