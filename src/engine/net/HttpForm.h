// The fields of an HTTP form: text fields and files (with file name and content type), in the order
// they were added. Sent URL-encoded when it holds only text fields, as multipart otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpForm {
public:
    struct Part {
        std::string Name;
        std::string Data;                     // the field's text or the file's bytes
        std::optional<std::string> FileName;  // set for files
        std::string ContentType;              // files only
    };

    HttpForm& AddField(std::string name, std::string value);
    HttpForm& AddFile(std::string name, std::string_view data, std::string fileName,
                      std::string contentType = "application/octet-stream");
    HttpForm& AddFile(std::string name, std::span<const std::uint8_t> data, std::string fileName,
                      std::string contentType = "application/octet-stream");

    const std::vector<Part>& Parts() const { return _parts; }
    bool HasFiles() const;
    bool Empty() const { return _parts.empty(); }

    // "name=value&..." with every byte outside A-Z a-z 0-9 - _ . ~ percent-encoded (files are skipped).
    std::string UrlEncoded() const;
    static std::string UrlEncode(std::string_view text);

private:
    std::vector<Part> _parts;
};

}  // namespace engine
