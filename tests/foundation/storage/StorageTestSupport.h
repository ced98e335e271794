// Helpers of the save tests: a temporary folder, a log recorder and hex byte strings.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/core/Log.h"

namespace kor::testing {

// Owns a fresh directory for as long as the object lives. Copying is deleted because a second
// owner would remove the tree while the first still uses it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kor5-storage-XXXXXX").string();
        // mkdtemp writes the generated name over the XXXXXX, so it needs a writable buffer that
        // ends in a null byte.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        _path = ::mkdtemp(buffer.data());
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(std::string_view name) const { return engine::FileSystem::Combine(_path, name); }

private:
    std::string _path;
};

// Records every log message while alive.
class LogRecorder {
public:
    LogRecorder() {
        // The callback holds this, so the recorder must stay at one address and unregister before
        // its messages are destroyed.
        _id = engine::Log::AddLogReceived([this](const std::string& text, const std::string&, engine::LogType type) {
            _messages.emplace_back(type, text);
        });
    }
    ~LogRecorder() { engine::Log::RemoveLogReceived(_id); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<std::pair<engine::LogType, std::string>>& Messages() const { return _messages; }
    // An empty containing is found in every text, so leaving it out counts all messages of the
    // type.
    int Count(engine::LogType type, std::string_view containing = {}) const {
        int count = 0;
        for (const auto& [messageType, text] : _messages)
            if (messageType == type && text.find(containing) != std::string::npos) ++count;
        return count;
    }
    bool Contains(std::string_view containing) const {
        for (const auto& message : _messages)
            if (message.second.find(containing) != std::string::npos) return true;
        return false;
    }
    void Clear() { _messages.clear(); }

private:
    int _id = 0;
    std::vector<std::pair<engine::LogType, std::string>> _messages;
};

// "7B 02 24" -> bytes.
inline std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // The first digit of a pair waits here, and -1 means none is waiting. For "7B", 7 is kept and
    // then 7 * 16 + 11 = 123 is pushed.
    int high = -1;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        // Other characters are skipped without touching high, so spacing is free, even between the
        // two digits of one byte.
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return bytes;
}

// Writes upper-case pairs parted by single spaces, a form Hex reads back: 0x7B splits into 7 and
// 11 and becomes "7B". No bytes give an empty text.
inline std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) text.push_back(' ');
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}

}  // namespace kor::testing
