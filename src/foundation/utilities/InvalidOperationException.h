// The error raised when an operation cannot be done in the object's current state or on the data it
// was given, such as reading a save entry of another kind than the one asked for.
#pragma once

#include <stdexcept>

namespace kor {

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace kor
