// The game version that travels with a cloud save: three numbers, read from a "x.y.z" text or from
// the backend data object {"Major", "Minor", "Revision"}. A pull compares the cloud copy's version
// with this build's, so that a save made by a newer game is never loaded into an older one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "online/GSData.h"

namespace kor {

class GameSparksGameVersion {
public:
    // This build's version; it is what every pushed save carries.
    static constexpr std::string_view Current = "1.0.1";

    GameSparksGameVersion() = default;
    GameSparksGameVersion(std::int32_t major, std::int32_t minor, std::int32_t revision)
        : _major(major), _minor(minor), _revision(revision) {}
    // "Major.Minor.Revision"; a text of another shape logs and stays 0.0.0, a part that is not a
    // decimal 32-bit number logs and stays 0 while the others are still read.
    explicit GameSparksGameVersion(std::string_view text);
    // Missing fields (or a missing object) read as 0.
    explicit GameSparksGameVersion(const GSData* data);

    std::int32_t Major() const { return _major; }
    std::int32_t Minor() const { return _minor; }
    std::int32_t Revision() const { return _revision; }

    GSData ToGSData() const;
    std::string ToString() const;
    bool operator==(const GameSparksGameVersion&) const = default;

private:
    std::int32_t _major = 0;
    std::int32_t _minor = 0;
    std::int32_t _revision = 0;
};

}  // namespace kor
