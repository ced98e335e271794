/*
 * Wraps the standard file system calls behind UTF-8 strings: PathOf and TextOf convert at the
 * border, and the folder operations share Entries and the wildcard test MatchesPattern. Errors
 * take two ways. Creating, reading and listing catch exceptions, log them, and return false,
 * nothing or what they have so far, while deleting, copying and moving let file system exceptions
 * reach the caller. Text is written through Encode, which the MD5 of a string uses as well, so
 * hashes of texts and of files written in the same encoding agree.
 */
#include "publisher/helper/FileUtil.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/crypto/Md5.h"
#include "publisher/helper/logger.h"

namespace kor::SDKHelp {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Going through char8_t makes the path read the bytes as UTF-8 on every platform. From plain char,
// Windows would use its own code page and garble names outside ASCII.
fs::path PathOf(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }
std::string TextOf(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void LogFailure(std::string_view format, const std::exception& error) {
    const std::array<std::string, 1> args = {error.what()};
    logger::error(format, args);
}

// The input is taken to be UTF-8 already; the encodings differ only in the mark put in front.
std::string Encode(std::string_view text, FileUtil::Encoding encoding) {
    std::string bytes = encoding == FileUtil::Encoding::Utf8WithByteOrderMark ? std::string(ByteOrderMark) : std::string();
    bytes += text;
    return bytes;
}

// The span points into the text and copies nothing, so the text must stay alive as long as the
// span is used.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Entries of one folder, files or subfolders, by name when sorted.
std::vector<fs::path> Entries(const fs::path& folder, bool directories, bool sort) {
    // The whole listing is gathered before it is returned, so callers can delete or move the
    // entries without disturbing a directory walk in progress.
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (directories ? entry.is_directory() : entry.is_regular_file()) entries.push_back(entry.path());
    }
    // Names compare by character code and not by language or number: "B" comes before "a", and
    // "10" before "2". Unsorted, the order is whatever the file system yields.
    if (sort) std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename() < b.filename();
    });
    return entries;
}

void CollectFiles(const fs::path& folder, std::string_view pattern, bool recursive, bool sort,
                  std::vector<std::string>& files) {
    // A folder's own files come before those of its subfolders, even when sorted: "b.txt" precedes
    // "a/c.txt". The pattern applies to file names only, so subfolders are entered whatever they
    // are called.
    for (const fs::path& file : Entries(folder, false, sort)) {
        if (FileUtil::MatchesPattern(TextOf(file.filename()), pattern)) files.push_back(TextOf(file));
    }
    if (!recursive) return;
    for (const fs::path& sub : Entries(folder, true, sort)) CollectFiles(sub, pattern, recursive, sort, files);
}

// Mirrors the folder tree at the destination, including subfolders in which no file matches. A
// source that is no folder is skipped silently. A move takes only matching files and leaves the
// source folders standing.
void TransferFolder(const fs::path& source, const fs::path& dest, std::string_view pattern, bool move) {
    if (!fs::is_directory(source)) return;
    fs::create_directories(dest);
    for (const fs::path& file : Entries(source, false, false)) {
        if (!FileUtil::MatchesPattern(TextOf(file.filename()), pattern)) continue;
        const fs::path target = dest / file.filename();
        if (move) {
            // Clears a file of the same name first; a target that does not exist is no error for
            // remove.
            fs::remove(target);
            fs::rename(file, target);
        } else {
            fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        }
    }
    for (const fs::path& sub : Entries(source, true, false)) TransferFolder(sub, dest / sub.filename(), pattern, move);
}

}  // namespace

std::string FileUtil::ToOneUpper(std::string_view str) {
    std::string text(str);
    // Changes an ASCII letter only: "level" becomes "Level", while a first character of several
    // bytes stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string FileUtil::FormatPath(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string FileUtil::RemoveExtension(std::string_view file) {
    // Cuts at the last dot, so "a.tar.gz" becomes "a.tar"; a text without a dot comes back whole.
    const std::size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

std::string FileUtil::GetFileName(std::string_view path) { return TextOf(PathOf(path).filename()); }
// The stem of a name that merely starts with a dot, such as ".config", is the whole name.
std::string FileUtil::GetFileNameWithoutExtension(std::string_view path) { return TextOf(PathOf(path).stem()); }
// "a/b/c.txt" gives "a/b", and a bare file name gives an empty text.
std::string FileUtil::GetFilePath(std::string_view path) { return FormatPath(TextOf(PathOf(path).parent_path())); }

bool FileUtil::FileExist(std::string_view file) { return !file.empty() && fs::is_regular_file(PathOf(file)); }
bool FileUtil::PathExist(std::string_view path) { return !path.empty() && fs::is_directory(PathOf(path)); }

// A bare file name has no parent, so this logs a failure and returns false. CopyFile and MoveFile
// ignore the result and carry on, which lets them write to the current folder.
bool FileUtil::CreateDirectoryByFile(std::string_view file) { return CreateDirectory(TextOf(PathOf(file).parent_path())); }

bool FileUtil::CreateDirectory(std::string_view path) {
    try {
        // Thrown inside the try block so that an empty path is logged like any other failure.
        if (path.empty()) throw std::invalid_argument("the folder's path is empty");
        if (!fs::is_directory(PathOf(path))) fs::create_directories(PathOf(path));
        return true;
    } catch (const std::exception& error) {
        LogFailure("CreateDirectory is error : {0}", error);
        return false;
    }
}

void FileUtil::CreateFile(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    if (fileName.empty()) return;
    try {
        const fs::path path = PathOf(fileName);
        // A bare file name has no folder to create, and create_directories would not accept an
        // empty path.
        if (path.has_parent_path()) fs::create_directories(path.parent_path());
        // The old file is removed and not overwritten in place, so a symbolic link of that name is
        // replaced by a real file and its target stays untouched.
        fs::remove(path);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out before the test, so that a full disk shows here and not
        // unnoticed when the stream closes. The caller learns of a failure only through the log.
        file.flush();
        if (!file) throw std::runtime_error("cannot write " + std::string(fileName));
    } catch (const std::exception& error) {
        LogFailure("CreateFile is error : {0}", error);
    }
}

void FileUtil::CreateFile(std::string_view fileName, std::string_view text, Encoding encoding) {
    const std::string bytes = Encode(text, encoding);
    CreateFile(fileName, BytesOf(bytes));
}

void FileUtil::CreateFile(std::string_view fileName, std::span<const std::uint8_t> bytes,
                          std::span<const std::string> folders) {
    for (const std::string& folder : folders) {
        // Each folder is written on its own: a failure in one is logged, and the others still get
        // their copy.
        if (!folder.empty()) CreateFile(folder + "/" + std::string(fileName), bytes);
    }
}

void FileUtil::CreateFile(std::string_view fileName, std::string_view text, std::span<const std::string> folders) {
    // Encoded once and shared by all the folders.
    const std::string bytes = Encode(text, DefaultEncoding);
    CreateFile(fileName, BytesOf(bytes), folders);
}

std::optional<std::string> FileUtil::GetFileString(std::string_view fileName, Encoding) {
    try {
        std::ifstream file(PathOf(fileName), std::ios::binary);
        // A failed read returns no value, which differs from the empty text of an empty file.
        if (!file) throw std::runtime_error("cannot read " + std::string(fileName));
        // The extra parentheses keep the compiler from reading this line as a function
        // declaration.
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Either encoding reads a text with or without its byte-order mark.
        if (text.rfind(ByteOrderMark, 0) == 0) text.erase(0, ByteOrderMark.size());
        return text;
    } catch (const std::exception& error) {
        LogFailure("GetFileString is error : {0}", error);
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> FileUtil::GetFileBuffer(std::string_view fileName) {
    try {
        // Tested up front because some platforms let a folder be opened as a stream.
        if (fileName.empty() || !fs::is_regular_file(PathOf(fileName))) {
            throw std::runtime_error("File is not found : " + std::string(fileName));
        }
        std::ifstream file(PathOf(fileName), std::ios::binary);
        // The bytes come back exactly as stored, with any byte-order mark still in front, unlike
        // in GetFileString.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad()) throw std::runtime_error("cannot read " + std::string(fileName));
        return bytes;
    } catch (const std::exception& error) {
        LogFailure("GetFileBuffer is error : {0}", error);
        return std::nullopt;
    }
}

void FileUtil::DeleteFile(std::string_view fileName) {
    // A missing file is no error, and a folder of that name is left alone.
    if (FileExist(fileName)) fs::remove(PathOf(fileName));
}

void FileUtil::DeleteFile(std::string_view fileName, std::span<const std::string> folders) {
    for (const std::string& folder : folders) {
        if (!folder.empty()) DeleteFile(folder + "/" + std::string(fileName));
    }
}

void FileUtil::CopyFile(std::string_view source, std::string_view dest, bool overwrite) {
    if (!FileExist(source)) return;
    CreateDirectoryByFile(dest);
    // Without overwrite, an existing destination makes copy_file throw; it is not skipped.
    fs::copy_file(PathOf(source), PathOf(dest),
                  overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

void FileUtil::MoveFile(std::string_view source, std::string_view dest, bool overwrite) {
    if (!FileExist(source)) return;
    CreateDirectoryByFile(dest);
    if (overwrite) DeleteFile(dest);
    // Needed because a rename may silently replace an existing file. It also stops a move onto a
    // folder, which DeleteFile does not remove.
    if (fs::exists(PathOf(dest))) throw fs::filesystem_error("the destination exists", PathOf(dest),
                                                             std::make_error_code(std::errc::file_exists));
    fs::rename(PathOf(source), PathOf(dest));
}

std::vector<std::string> FileUtil::GetFileList(std::string_view path, std::string_view pattern, bool recursive,
                                               bool sort) {
    std::vector<std::string> files;
    try {
        if (PathExist(path)) CollectFiles(PathOf(path), pattern, recursive, sort, files);
    } catch (const std::exception& error) {
        // Files collected before the failure are still returned, so the list may be partial.
        LogFailure("GetFileList is error : {0}", error);
    }
    return files;
}

void FileUtil::DeleteFiles(std::string_view folder, std::string_view pattern, bool recursive) {
    if (!PathExist(folder)) return;
    const fs::path root = PathOf(folder);
    for (const fs::path& file : Entries(root, false, false)) {
        if (MatchesPattern(TextOf(file.filename()), pattern)) fs::remove(file);
    }
    if (recursive) {
        // Subfolders go first, so that this folder can turn out empty below. With "*.tmp" on a
        // folder holding "a.tmp" and "sub/b.tmp", "sub" is removed and then the folder itself.
        for (const fs::path& sub : Entries(root, true, false)) DeleteFiles(TextOf(sub), pattern, recursive);
    }
    // Applies to the starting folder too, and to one that was empty from the beginning.
    if (fs::is_empty(root)) fs::remove(root);
}

void FileUtil::CopyFolder(std::string_view source, std::string_view dest, std::string_view pattern) {
    TransferFolder(PathOf(source), PathOf(dest), pattern, false);
}

void FileUtil::MoveFolder(std::string_view source, std::string_view dest, std::string_view pattern) {
    TransferFolder(PathOf(source), PathOf(dest), pattern, true);
}

std::optional<std::string> FileUtil::GetMD5FromFile(std::string_view fileName) {
    // Reads the whole file into memory before hashing; a file that cannot be read gives no value.
    const std::optional<std::vector<std::uint8_t>> bytes = GetFileBuffer(fileName);
    if (!bytes) return std::nullopt;
    return GetMD5FromBuffer(std::span<const std::uint8_t>(*bytes));
}

std::optional<std::string> FileUtil::GetMD5FromBuffer(std::optional<std::span<const std::uint8_t>> bytes) {
    // No buffer gives no hash, whereas an empty buffer is hashed like any other.
    if (!bytes) return std::nullopt;
    engine::Md5 md5;
    md5.Update(*bytes);
    return engine::Md5::ToHex(md5.Finish());
}

std::string FileUtil::GetMD5FromString(std::string_view text) { return engine::Md5::HexOf(Encode(text, DefaultEncoding)); }

bool FileUtil::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match: remember the last "*" and how much of the name it has taken.
    std::size_t n = 0, p = 0, star = std::string_view::npos, taken = 0;
    // Works on bytes and is case-sensitive, so "?" stands for one byte and not for a character of
    // several. For "ab.txt" and "*.txt", the star first takes nothing; "a" and "b" fail against
    // the dot, so it grows to two bytes, after which ".txt" matches.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            taken = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star takes one byte more, and matching resumes right behind
            // it.
            p = star + 1;
            n = ++taken;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so only stars may be left in the pattern. "readme" therefore does not
    // match "*.*", because its dot finds no partner.
    return p == pattern.size();
}

}  // namespace kor::SDKHelp
