// The error of a save migration: a corrupt migration version, or a step that failed (then the step's
// own error is the inner error).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace kor {

class MigrationException : public std::runtime_error {
public:
    explicit MigrationException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::exception_ptr& Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

}  // namespace kor
