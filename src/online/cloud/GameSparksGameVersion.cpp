/*
 * Converts a version between three integers, dotted text and a backend data object. Malformed text
 * is logged and leaves zeros, so the caller still gets a version to compare.
 */
#include "online/cloud/GameSparksGameVersion.h"

#include <charconv>
#include <vector>

#include "engine/core/Log.h"

namespace kor {
namespace {

// The whole text must be one number: from_chars stops at the first foreign character, so "1a"
// leaves last short of end. "+1" and " 1" fail too, while "-1" passes; a number beyond 32 bits
// comes back as an error.
bool ParseInt(std::string_view text, std::int32_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end;
}

}  // namespace

GameSparksGameVersion::GameSparksGameVersion(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // "1.0.1" gives "1", "0" and "1". Empty parts are kept, so "1..2" still has three parts and
    // only Minor fails, while "1.0.1." has four and is refused whole.
    for (;;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3) {
        engine::Log::Error("Invalid version format! Should be x.y.z, is " + std::string(text));
        return;
    }
    static constexpr const char* Names[] = {"Major", "Minor", "Revision"};
    std::int32_t* fields[] = {&_major, &_minor, &_revision};
    for (int i = 0; i < 3; ++i) {
        std::int32_t value = 0;
        if (ParseInt(parts[i], value)) {
            *fields[i] = value;
        } else {
            engine::Log::Error(std::string("Invalid version format! ") + Names[i] + " version (" + std::string(parts[i]) +
                               ") is not an integer!");
        }
    }
}

GameSparksGameVersion::GameSparksGameVersion(const GSData* data) {
    if (data == nullptr) return;
    _major = data->GetInt("Major").value_or(0);
    _minor = data->GetInt("Minor").value_or(0);
    _revision = data->GetInt("Revision").value_or(0);
}

GSData GameSparksGameVersion::ToGSData() const {
    GSData data;
    // These keys must match the ones the GSData constructor reads, or a stored version would come
    // back as zeros.
    data.AddNumber("Major", _major).AddNumber("Minor", _minor).AddNumber("Revision", _revision);
    return data;
}

std::string GameSparksGameVersion::ToString() const {
    return std::to_string(_major) + "." + std::to_string(_minor) + "." + std::to_string(_revision);
}

}  // namespace kor
