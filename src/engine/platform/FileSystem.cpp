/*
 * Puts POSIX file calls behind File and FileSystem and reports their errno values as FileStatus.
 * The path helpers work on text alone and never touch the disk, while ReadFile is built on the
 * virtual OpenRead and so works with other file systems as well. A PosixFile owns its descriptor
 * from a successful open until Close or its destructor. Calls that wait are repeated when a signal
 * interrupts them, except close.
 */
#include "engine/platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

const char* ToString(FileError error) {
    switch (error) {
        case FileError::None: return "None";
        case FileError::Missing: return "Missing";
        case FileError::DiskFull: return "DiskFull";
        case FileError::AccessRefused: return "AccessRefused";
        case FileError::Other: return "Other";
    }
    return "Other";
}

// ENOTDIR counts as missing: when a part of the path is a plain file, nothing can exist below it.
FileError ClassifyErrno(int code) {
    switch (code) {
        case 0: return FileError::None;
        case ENOENT:
        case ENOTDIR: return FileError::Missing;
        case ENOSPC:
#if defined(EDQUOT)
        case EDQUOT:
#endif
            return FileError::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS: return FileError::AccessRefused;
        default: return FileError::Other;
    }
}

// Builds texts such as "open 'a/b': No such file or directory". The code is passed in, so callers
// must take errno before another call changes it.
FileStatus FileStatus::FromErrno(int code, std::string_view operation, std::string_view path) {
    FileStatus status;
    status.Code = code;
    status.Error = ClassifyErrno(code);
    if (status.Error == FileError::None) status.Error = FileError::Other;  // a failure without errno
    status.Message.reserve(operation.size() + path.size() + 40);
    status.Message.append(operation).append(" '").append(path).append("': ");
    status.Message.append(code != 0 ? std::strerror(code) : "unknown error");
    return status;
}

// Joins with one slash when either side brings its own: "a" and "b", "a/" and "b", or "a/" and
// "/b" all give "a/b". Only one leading slash of the name is dropped.
std::string FileSystem::Combine(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    std::string result(folder);
    if (result.back() != '/') result.push_back('/');
    result.append(name.front() == '/' ? name.substr(1) : name);
    return result;
}

// The result points into the caller's text and lives no longer than it. A path ending in a slash
// gives an empty name.
std::string_view FileSystem::FileName(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "a/b" gives "a", "/a" gives "/", "a" gives nothing and "/" gives itself. CreateFolder relies on
// the last two to end its recursion.
std::string_view FileSystem::FolderName(std::string_view path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    if (slash == 0) return path.substr(0, 1);
    return path.substr(0, slash);
}

bool FileSystem::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative glob with single backtracking point: linear in practice, no recursion.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    // For "abcb" against "*b", the star first takes "a", the "b" matches, then "c" is left over.
    // The search returns to the star, which grows to "abc", and the last "b" matches.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // The latest star takes one more character and matching resumes right after it.
            // Earlier stars need no second try, because the latest one can take up whatever they
            // would have.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

FileStatus FileSystem::ReadFile(const std::string& path, std::vector<std::uint8_t>& data) {
    std::unique_ptr<File> file;
    FileStatus status = OpenRead(path, file);
    if (!status) return status;
    // The file is closed even after a failed read, and the read error is the one reported. A
    // failed close also fails the whole call, though the data has been read.
    status = file->ReadAll(data);
    FileStatus closed = file->Close();
    return status ? closed : status;
}

namespace {

// A descriptor of -1 means closed: reading, writing and flushing then fail with EBADF, while
// closing again succeeds.
class PosixFile final : public File {
public:
    PosixFile(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}
    ~PosixFile() override {
        // An error from this close is lost; a caller who needs to know must call Close first.
        if (_fd >= 0) ::close(_fd);
    }

    FileStatus ReadAll(std::vector<std::uint8_t>& data) override {
        if (_fd < 0) return FileStatus::FromErrno(EBADF, "read", _path);
        struct stat info {};
        // The size is only a hint for the reservation. The loop reads until the end, so a file
        // that grows or reports size 0 is still read. Bytes are added behind what data already
        // holds, and those read before an error stay there.
        if (::fstat(_fd, &info) == 0 && info.st_size > 0) data.reserve(data.size() + static_cast<std::size_t>(info.st_size));
        std::uint8_t buffer[64 * 1024];
        for (;;) {
            ssize_t got = ::read(_fd, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                return FileStatus::FromErrno(errno, "read", _path);
            }
            if (got == 0) return FileStatus::Success();
            data.insert(data.end(), buffer, buffer + got);
        }
    }

    FileStatus Write(std::span<const std::uint8_t> data) override {
        if (_fd < 0) return FileStatus::FromErrno(EBADF, "write", _path);
        const std::uint8_t* next = data.data();
        std::size_t left = data.size();
        while (left > 0) {
            // write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers
            // the other 6. After an error, the bytes already taken remain in the file.
            ssize_t put = ::write(_fd, next, left);
            if (put < 0) {
                if (errno == EINTR) continue;
                return FileStatus::FromErrno(errno, "write", _path);
            }
            next += put;
            left -= static_cast<std::size_t>(put);
        }
        return FileStatus::Success();
    }

    FileStatus Flush() override {
        if (_fd < 0) return FileStatus::FromErrno(EBADF, "flush", _path);
        while (::fsync(_fd) != 0) {
            if (errno != EINTR) return FileStatus::FromErrno(errno, "flush", _path);
        }
        return FileStatus::Success();
    }

    FileStatus Close() override {
        if (_fd < 0) return FileStatus::Success();
        int fd = _fd;
        // Forgotten before the close, so that the destructor cannot close the same number again
        // when it may already belong to another file.
        _fd = -1;
        // close(2) must not be retried on EINTR (the descriptor is gone either way).
        if (::close(fd) != 0 && errno != EINTR) return FileStatus::FromErrno(errno, "close", _path);
        return FileStatus::Success();
    }

private:
    int _fd;
    std::string _path;
};

class PosixFileSystem final : public FileSystem {
public:
    FileStatus ListFiles(const std::string& folder, std::string_view pattern,
                         std::vector<std::string>& names) override {
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) return FileStatus::FromErrno(errno, "list", folder);
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It must be 0 before each call, so it is reset after the stat below as well.
        errno = 0;
        while (dirent* entry = ::readdir(dir)) {
            std::string_view name(entry->d_name);
            if (name == "." || name == ".." || !MatchesPattern(name, pattern)) continue;
            bool regular = entry->d_type == DT_REG;
            // Some file systems leave the type unknown, and a link must be judged by its target.
            // stat follows links, so a link to a plain file is listed and a broken one is not.
            if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
                struct stat info {};
                regular = ::stat(Combine(folder, name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
            }
            if (regular) names.emplace_back(name);
            errno = 0;
        }
        // Saved first, because closedir may change errno.
        int readError = errno;
        ::closedir(dir);
        if (readError != 0) return FileStatus::FromErrno(readError, "list", folder);
        return FileStatus::Success();
    }

    FileStatus CreateFolder(const std::string& path) override {
        if (path.empty()) return FileStatus::FromErrno(ENOENT, "create folder", path);
        if (FolderExists(path)) return FileStatus::Success();
        std::string_view parent = FolderName(path);
        // Parents are made first: "a/b/c" asks for "a/b", which asks for "a", whose parent is
        // empty. The comparison stops at "/", which is its own parent.
        if (!parent.empty() && parent != path) {
            FileStatus status = CreateFolder(std::string(parent));
            if (!status) return status;
        }
        // Another process may create the folder after the check above; that counts as success, but
        // a plain file of that name does not.
        if (::mkdir(path.c_str(), 0755) != 0 && !(errno == EEXIST && FolderExists(path)))
            return FileStatus::FromErrno(errno, "create folder", path);
        return FileStatus::Success();
    }

    bool FileExists(const std::string& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    bool FolderExists(const std::string& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    FileStatus OpenRead(const std::string& path, std::unique_ptr<File>& file) override {
        int fd;
        do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) return FileStatus::FromErrno(errno, "open", path);
        file = std::make_unique<PosixFile>(fd, path);
        return FileStatus::Success();
    }

    FileStatus OpenWrite(const std::string& path, std::unique_ptr<File>& file) override {
        int fd;
        // Opening empties an existing file at once, before the first write. To keep the old
        // content until the new is complete, write to another path and Move it over.
        do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) return FileStatus::FromErrno(errno, "open for writing", path);
        file = std::make_unique<PosixFile>(fd, path);
        return FileStatus::Success();
    }

    FileStatus Delete(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) return FileStatus::FromErrno(errno, "delete", path);
        return FileStatus::Success();
    }

    FileStatus Move(const std::string& from, const std::string& to) override {
        // rename replaces an existing target in one step, but works only within one file system.
        // The quotes in the middle complete the pair that FromErrno adds, giving "move 'a' to
        // 'b'".
        if (::rename(from.c_str(), to.c_str()) != 0) return FileStatus::FromErrno(errno, "move", from + "' to '" + to);
        return FileStatus::Success();
    }

    FileStatus SyncFolder(const std::string& path) override {
        // An empty path means the current folder, which is what FolderName gives for a bare file
        // name. The reference keeps the temporary string alive to the end of the method.
        const std::string& folder = path.empty() ? std::string(".") : path;
        int fd;
        do fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) return FileStatus::FromErrno(errno, "sync folder", folder);
        int result;
        do result = ::fsync(fd);
        while (result != 0 && errno == EINTR);
        // Taken before close, which could overwrite errno.
        int error = result != 0 ? errno : 0;
        ::close(fd);
        // Some file systems cannot sync a folder (EINVAL); the rename itself has still happened.
        if (error != 0 && error != EINVAL) return FileStatus::FromErrno(error, "sync folder", folder);
        return FileStatus::Success();
    }
};

}  // namespace

// Created on first use and shared by all callers; it has no fields, so callers share no state
// through it.
FileSystem& FileSystem::Real() {
    static PosixFileSystem real;
    return real;
}

}  // namespace engine
