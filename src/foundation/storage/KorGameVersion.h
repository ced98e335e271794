// A comparable, storable major.minor.revision version. The device keeps the version that first ran
// on the game root, and features compare it with the version in which they appeared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class KorGameVersion final : public IStorable {
public:
    static constexpr std::string_view MajorKey = "Major";
    static constexpr std::string_view MinorKey = "Minor";
    static constexpr std::string_view RevisionKey = "Revision";

    KorGameVersion(int major, int minor, int revision) : _major(major), _minor(minor), _revision(revision) {}
    // Reads "Major", "Minor" and "Revision", each 0 when absent.
    explicit KorGameVersion(const StorageDictionary& storage);

    // NativeGameVersion::Version as a version.
    static KorGameVersion GetCurrentVersion();
    // Exactly three '.'-separated 32-bit integers; anything else gives 0.0.0 (never a partial result).
    static KorGameVersion Parse(std::string_view text);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Revision() const { return _revision; }

    StorageDictionary Serialize() const override;
    // "1.8.0"
    std::string ToString() const;
    // 2133729176 - 2087829359 * Major - 1521134295 * Minor + Revision in wrapping 32-bit arithmetic.
    std::int32_t GetHashCode() const;

    // The first of Major, Minor, Revision that differs decides; equal versions give false, and so
    // does a missing (null) other version.
    bool GreaterThan(const KorGameVersion& other) const;
    bool LessThan(const KorGameVersion& other) const;
    bool GreaterThan(const KorGameVersion* other) const { return other != nullptr && GreaterThan(*other); }
    bool LessThan(const KorGameVersion* other) const { return other != nullptr && LessThan(*other); }
    // Versions that may be missing: two missing ones are equal, a missing and a present one differ.
    static bool Equals(const KorGameVersion* a, const KorGameVersion* b);

    friend bool operator==(const KorGameVersion& a, const KorGameVersion& b) {
        return a._major == b._major && a._minor == b._minor && a._revision == b._revision;
    }
    friend bool operator>(const KorGameVersion& a, const KorGameVersion& b) { return a.GreaterThan(b); }
    friend bool operator<(const KorGameVersion& a, const KorGameVersion& b) { return a.LessThan(b); }
    friend bool operator>=(const KorGameVersion& a, const KorGameVersion& b) { return a == b || a.GreaterThan(b); }
    friend bool operator<=(const KorGameVersion& a, const KorGameVersion& b) { return a == b || a.LessThan(b); }

private:
    int _major;
    int _minor;
    int _revision;
};

}  // namespace kor

template <>
struct std::hash<kor::KorGameVersion> {
    std::size_t operator()(const kor::KorGameVersion& version) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(version.GetHashCode()));
    }
};
