// The one error a failed save-format write raises: "SerializeObject exception of object of type {0}"
// for the innermost value being written, carrying the underlying failure as its cause, so that a
// caller can look one level down for what really went wrong.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kor {

class CaughtException : public std::runtime_error {
public:
    CaughtException(std::string_view typeName, std::exception_ptr cause);

    const std::exception_ptr& Cause() const { return _cause; }
    // The cause's message (empty without a cause).
    std::string CauseMessage() const;

private:
    std::exception_ptr _cause;
};

}  // namespace kor
