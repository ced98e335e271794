// The error of the save format: a stream that cannot be read (or a value that cannot be written).
// The message says what was wrong; nothing partial comes with it.
#pragma once

#include <stdexcept>
#include <string>

namespace kor {

class StorageFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kor
