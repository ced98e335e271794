/*
 * Turns versions into text and saved data and back, and orders and hashes them. Parsing is all or
 * nothing, so a malformed text becomes 0.0.0, which sorts below every version with a positive part
 * and none negative. The comparisons and the operators in the header rest on the same three
 * numbers.
 */
#include "foundation/storage/KorGameVersion.h"

#include <charconv>

#include "foundation/storage/NativeGameVersion.h"

namespace kor {

namespace {

bool ParseInt(std::string_view text, int& value) {
    // from_chars rejects a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int32_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed: "8b" fails, as does a number beyond 32 bits. `value` is
    // then left untouched.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

}  // namespace

KorGameVersion::KorGameVersion(const StorageDictionary& storage)
    : _major(storage.Get<std::int32_t>(MajorKey, 0)),
      _minor(storage.Get<std::int32_t>(MinorKey, 0)),
      _revision(storage.Get<std::int32_t>(RevisionKey, 0)) {}

KorGameVersion KorGameVersion::GetCurrentVersion() { return Parse(NativeGameVersion::Version); }

KorGameVersion KorGameVersion::Parse(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t dot = text.find('.', start);
        bool last = i == 2;
        if (last != (dot == std::string_view::npos)) return {0, 0, 0};  // too few or too many parts
        std::string_view part = text.substr(start, last ? std::string_view::npos : dot - start);
        if (!ParseInt(part, parts[i])) return {0, 0, 0};
        // After the last part this wraps to 0, but the loop ends there.
        start = dot + 1;
    }
    return {parts[0], parts[1], parts[2]};
}

StorageDictionary KorGameVersion::Serialize() const {
    StorageDictionary storage;
    storage.Set(MajorKey, static_cast<std::int32_t>(_major));
    storage.Set(MinorKey, static_cast<std::int32_t>(_minor));
    storage.Set(RevisionKey, static_cast<std::int32_t>(_revision));
    return storage;
}

std::string KorGameVersion::ToString() const {
    return std::to_string(_major) + "." + std::to_string(_minor) + "." + std::to_string(_revision);
}

std::int32_t KorGameVersion::GetHashCode() const {
    // Unsigned, because signed overflow would be undefined.
    std::uint32_t hash = 2133729176u;
    hash -= 2087829359u * static_cast<std::uint32_t>(_major);
    hash -= 1521134295u * static_cast<std::uint32_t>(_minor);
    hash += static_cast<std::uint32_t>(_revision);
    return static_cast<std::int32_t>(hash);
}

bool KorGameVersion::GreaterThan(const KorGameVersion& other) const {
    if (_major != other._major) return _major > other._major;
    if (_minor != other._minor) return _minor > other._minor;
    return _revision > other._revision;
}

bool KorGameVersion::LessThan(const KorGameVersion& other) const {
    if (_major != other._major) return _major < other._major;
    if (_minor != other._minor) return _minor < other._minor;
    return _revision < other._revision;
}

bool KorGameVersion::Equals(const KorGameVersion* a, const KorGameVersion* b) {
    // With at least one null, the pointers are equal only when both are null.
    if (a == nullptr || b == nullptr) return a == b;
    return *a == *b;
}

}  // namespace kor
