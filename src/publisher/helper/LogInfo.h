// A log file record of the helper library's log manager (its console, information, warning and
// error logs). Writing to a log file is not part of this build: Write drops the bytes and GetBuffer
// has nothing to give. UploadLogListener is the callback a log upload would report to.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kor::SDKHelp {

// success, error, the log's name, the upload's result.
using UploadLogListener = std::function<void(bool success, const std::string& error, const std::string& name,
                                             const std::string& result)>;

class LogInfo {
public:
    std::string m_FileName;

    void Write(std::span<const std::uint8_t> bytes) { (void)bytes; }
    std::optional<std::vector<std::uint8_t>> GetBuffer(bool compress) const {
        (void)compress;
        return std::nullopt;
    }
};

}  // namespace kor::SDKHelp
