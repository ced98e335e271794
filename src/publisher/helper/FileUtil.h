// The helper library's file and folder helpers over the platform's file system. The operations that
// log a failure ("CreateFile is error : ...") catch it and give nothing back; the others let the
// platform's errors reach the caller.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kor::SDKHelp {

class FileUtil {
public:
    enum class Encoding { Utf8, Utf8WithByteOrderMark };
    static constexpr Encoding DefaultEncoding = Encoding::Utf8;

    static std::string ToOneUpper(std::string_view str);
    static std::string FormatPath(std::string_view path);
    static std::string RemoveExtension(std::string_view file);
    static std::string GetFileName(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    static std::string GetFilePath(std::string_view path);
    static bool FileExist(std::string_view file);
    static bool PathExist(std::string_view path);

    static bool CreateDirectoryByFile(std::string_view file);
    // Creates the folder unless it exists; false for an empty path or a failure (logged).
    static bool CreateDirectory(std::string_view path);

    // Writes a new file (its folder made, an earlier file deleted); failures are logged.
    static void CreateFile(std::string_view fileName, std::span<const std::uint8_t> bytes);
    static void CreateFile(std::string_view fileName, std::string_view text, Encoding encoding = DefaultEncoding);
    // The file under each non-empty folder of the list.
    static void CreateFile(std::string_view fileName, std::span<const std::uint8_t> bytes,
                           std::span<const std::string> folders);
    static void CreateFile(std::string_view fileName, std::string_view text, std::span<const std::string> folders);

    // The file's text (a byte-order mark dropped); nothing when it cannot be read (logged).
    static std::optional<std::string> GetFileString(std::string_view fileName, Encoding encoding = DefaultEncoding);
    static std::optional<std::vector<std::uint8_t>> GetFileBuffer(std::string_view fileName);

    static void DeleteFile(std::string_view fileName);
    static void DeleteFile(std::string_view fileName, std::span<const std::string> folders);
    static void CopyFile(std::string_view source, std::string_view dest, bool overwrite);
    static void MoveFile(std::string_view source, std::string_view dest, bool overwrite);

    // The folder's files matching the pattern ("*" any run, "?" one character), then, when
    // recursive, those of each subfolder depth first; sorted by name at each level when asked.
    static std::vector<std::string> GetFileList(std::string_view path, std::string_view pattern, bool recursive,
                                                bool sort = false);
    // Deletes the matching files (in the subfolders too when recursive), then the folder if it is
    // left empty.
    static void DeleteFiles(std::string_view folder, std::string_view pattern, bool recursive);
    // Copies (overwriting) or moves (replacing) the matching files into the destination and recurses
    // into every subfolder; the source folders stay.
    static void CopyFolder(std::string_view source, std::string_view dest, std::string_view pattern);
    static void MoveFolder(std::string_view source, std::string_view dest, std::string_view pattern);

    // 32 lower-case hexadecimal digits; nothing for a file that cannot be read or missing bytes.
    static std::optional<std::string> GetMD5FromFile(std::string_view fileName);
    static std::optional<std::string> GetMD5FromBuffer(std::optional<std::span<const std::uint8_t>> bytes);
    static std::string GetMD5FromString(std::string_view text);

    // Files' bytes by name. Nothing in the library fills it; ClearCacheFiles empties it.
    inline static std::map<std::string, std::vector<std::uint8_t>> m_CacheFiles;
    static void ClearCacheFiles() { m_CacheFiles.clear(); }

    // Whether a file name matches a pattern of "*" and "?".
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace kor::SDKHelp
