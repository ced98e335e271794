/*
 * Collects form parts in the order of the calls and encodes the text ones as a URL-encoded body. A
 * part counts as a file exactly when its FileName is set, even to an empty string; HasFiles and
 * UrlEncoded both rely on that.
 */
#include "engine/net/HttpForm.h"

#include <algorithm>
#include <utility>

namespace engine {

HttpForm& HttpForm::AddField(std::string name, std::string value) {
    _parts.push_back(Part{std::move(name), std::move(value), std::nullopt, {}});
    return *this;
}

HttpForm& HttpForm::AddFile(std::string name, std::string_view data, std::string fileName, std::string contentType) {
    _parts.push_back(Part{std::move(name), std::string(data), std::move(fileName), std::move(contentType)});
    return *this;
}

HttpForm& HttpForm::AddFile(std::string name, std::span<const std::uint8_t> data, std::string fileName,
                            std::string contentType) {
    // Views the same bytes as chars without copying; the overload called next makes the copy.
    std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    return AddFile(std::move(name), bytes, std::move(fileName), std::move(contentType));
}

bool HttpForm::HasFiles() const {
    return std::any_of(_parts.begin(), _parts.end(), [](const Part& part) { return part.FileName.has_value(); });
}

std::string HttpForm::UrlEncoded() const {
    std::string out;
    for (const Part& part : _parts) {
        if (part.FileName) continue;
        // Even an empty name and value add "=", so out is empty only before the first text field.
        // Fields a = "1" and b = "x y" give "a=1&b=x%20y".
        if (!out.empty()) out += '&';
        out += UrlEncode(part.Name);
        out += '=';
        out += UrlEncode(part.Data);
    }
    return out;
}

std::string HttpForm::UrlEncode(std::string_view text) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Made unsigned first: a negative char would give a negative index into hex. Byte 0xC3
        // becomes "%C3".
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                          byte == '-' || byte == '_' || byte == '.' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
