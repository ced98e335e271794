// The engine's file-system facade: the few operations the game needs on its persistent data folder
// (list, create folder, read, write, flush to disk, delete, atomic move), with every failure
// classified from the operating system's error code rather than from a message text.
// Code that writes files takes a FileSystem& so that tests can put one in place that fails at a
// chosen step (see FaultyFileSystem).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What kind of failure an operation met. Callers decide on this, never on the message.
enum class FileError {
    None = 0,
    Missing,        // ENOENT, ENOTDIR: the file or a folder on its path does not exist
    DiskFull,       // ENOSPC, EDQUOT
    AccessRefused,  // EACCES, EPERM, EROFS
    Other,
};

const char* ToString(FileError error);

// errno -> FileError.
FileError ClassifyErrno(int code);

// Outcome of one operation: its class, the raw errno (0 on success) and a readable message
// ("<operation> '<path>': <strerror>").
struct FileStatus {
    FileError Error = FileError::None;
    int Code = 0;
    std::string Message;

    bool Ok() const { return Error == FileError::None; }
    explicit operator bool() const { return Ok(); }

    static FileStatus Success() { return {}; }
    static FileStatus FromErrno(int code, std::string_view operation, std::string_view path);
};

// An open file. Destroying it closes it (a close error is then lost: call Close to see it).
class File {
public:
    virtual ~File() = default;
    // Appends the file's remaining content to `data`.
    virtual FileStatus ReadAll(std::vector<std::uint8_t>& data) = 0;
    // Writes every byte (partial writes are continued); a failure may leave part of it written.
    virtual FileStatus Write(std::span<const std::uint8_t> data) = 0;
    // Forces the written content to the storage device (fsync).
    virtual FileStatus Flush() = 0;
    virtual FileStatus Close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The device's own file system (POSIX). Lives for the whole process.
    static FileSystem& Real();

    // "a" + "/" + "b", without doubling a separator; an empty part yields the other one.
    static std::string Combine(std::string_view folder, std::string_view name);
    // The last component of a path ("Storage/Data3" -> "Data3").
    static std::string_view FileName(std::string_view path);
    // The path without its last component ("Storage/Data3" -> "Storage", "Data3" -> "").
    static std::string_view FolderName(std::string_view path);
    // Shell-style match of a file name: '*' any run of characters, '?' one character.
    static bool MatchesPattern(std::string_view name, std::string_view pattern);

    // Names (not paths) of the regular files directly inside `folder` that match `pattern`, in no
    // particular order. A folder that does not exist fails with FileError::Missing.
    virtual FileStatus ListFiles(const std::string& folder, std::string_view pattern,
                                 std::vector<std::string>& names) = 0;
    // Creates the folder and its missing parents; an existing folder is a success.
    virtual FileStatus CreateFolder(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;
    virtual FileStatus OpenRead(const std::string& path, std::unique_ptr<File>& file) = 0;
    // Creates the file or truncates an existing one.
    virtual FileStatus OpenWrite(const std::string& path, std::unique_ptr<File>& file) = 0;
    virtual FileStatus Delete(const std::string& path) = 0;
    // Renames `from` to `to` in one step, replacing `to` when it exists (rename(2)): at every moment
    // `to` is either the old or the new file. Both must be on the same file system.
    virtual FileStatus Move(const std::string& from, const std::string& to) = 0;
    // Makes the folder's entries (created, renamed, deleted files) durable.
    virtual FileStatus SyncFolder(const std::string& path) = 0;

    // Open + ReadAll + Close.
    FileStatus ReadFile(const std::string& path, std::vector<std::uint8_t>& data);
};

}  // namespace engine
