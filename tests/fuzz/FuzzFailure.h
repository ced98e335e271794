// A broken invariant found by a fuzz target: not an expected rejection of bad input but a fault of
// the code under test. It derives from no exception type the targets catch, so it always escapes:
// libFuzzer then records the input as a crash, the regression test reports it as a failure.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace kor::fuzz {

class FuzzFailure final : public std::exception {
public:
    explicit FuzzFailure(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

// Throws FuzzFailure with the message unless the condition holds.
inline void Require(bool condition, const char* message) {
    if (!condition) throw FuzzFailure(message);
}

}  // namespace kor::fuzz
