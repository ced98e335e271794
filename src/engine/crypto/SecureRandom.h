// Unpredictable bytes from the operating system's generator (through OpenSSL), and random GUIDs
// made of them: for keys, nonces and identifiers that must differ between installations. Unlike
// engine::Random it is never seeded, so a scripted run cannot make two devices share one.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class SecureRandom {
public:
    // `count` random bytes; throws std::runtime_error when the generator fails.
    static std::string Bytes(std::size_t count);
    // A version 4 GUID in its 36-character lower-case form ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
    static std::string NewGuid();
};

}  // namespace engine
