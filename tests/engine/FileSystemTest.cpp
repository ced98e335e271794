/*
 * Runs the file system interface against real files in a temporary folder: path helpers, the life
 * of a file from writing to deletion, and how system errors map to FileError. WriteFile goes
 * through the interface under test, while ReadText reads the result back with a plain stream, so a
 * fault in the one cannot hide in the other. Refused access is tried as an unprivileged user, in a
 * forked child if the tests run as root. The last test works on a file system that is told which
 * call to fail.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FaultyFileSystem.h"
#include "engine/platform/FileSystem.h"

namespace {

using engine::FileError;
using engine::FileStatus;
using engine::FileStep;
using engine::FileSystem;

// Owns a new, uniquely named folder and removes it with its contents at the end of the scope, also
// when an ASSERT leaves the test early.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kor5-fs-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated
        // copy of the pattern.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        _path = ::mkdtemp(buffer.data());
    }
    ~TempFolder() { std::filesystem::remove_all(_path); }
    const std::string& Path() const { return _path; }
    // Joins with the interface's own Combine, so the name may hold several levels, as in
    // "Storage/Deep".
    std::string operator/(std::string_view name) const { return FileSystem::Combine(_path, name); }

private:
    std::string _path;
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes through open, write, flush and close, and returns the status of the first step that fails.
// This lets a test see an injected error from any of these steps. After a failure the unique_ptr
// still destroys the file object.
FileStatus WriteFile(FileSystem& fs, const std::string& path, std::string_view text) {
    std::unique_ptr<engine::File> file;
    FileStatus status = fs.OpenWrite(path, file);
    if (!status) return status;
    auto bytes = Bytes(text);
    if (status = file->Write(bytes); !status) return status;
    if (status = file->Flush(); !status) return status;
    return file->Close();
}

TEST(FileSystem, ErrnoIsClassifiedByCode) {
    struct Row {
        int code;
        FileError expected;
    };
    // ENOTDIR counts as Missing because a path through a plain file leads nowhere. EISDIR stands
    // for the codes without a class of their own, which end up as Other.
    const Row rows[] = {
        {0, FileError::None},          {ENOENT, FileError::Missing},      {ENOTDIR, FileError::Missing},
        {ENOSPC, FileError::DiskFull}, {EDQUOT, FileError::DiskFull},     {EACCES, FileError::AccessRefused},
        {EPERM, FileError::AccessRefused}, {EROFS, FileError::AccessRefused}, {EIO, FileError::Other},
        {EISDIR, FileError::Other},
    };
    for (const Row& row : rows) EXPECT_EQ(engine::ClassifyErrno(row.code), row.expected) << row.code;

    FileStatus full = FileStatus::FromErrno(ENOSPC, "write", "Storage/tmp_Data1");
    EXPECT_EQ(full.Error, FileError::DiskFull);
    EXPECT_EQ(full.Code, ENOSPC);
    // The message is built from the operation, the quoted path and the system's text for the code.
    EXPECT_EQ(full.Message, "write 'Storage/tmp_Data1': No space left on device");
}

TEST(FileSystem, PathHelpersAndPatterns) {
    EXPECT_EQ(FileSystem::Combine("a", "b"), "a/b");
    EXPECT_EQ(FileSystem::Combine("a/", "b"), "a/b");
    EXPECT_EQ(FileSystem::Combine("", "b"), "b");
    EXPECT_EQ(FileSystem::Combine("a", ""), "a");
    EXPECT_EQ(FileSystem::FileName("x/Storage/Data3"), "Data3");
    EXPECT_EQ(FileSystem::FileName("Data3"), "Data3");
    EXPECT_EQ(FileSystem::FolderName("x/Storage/Data3"), "x/Storage");
    EXPECT_EQ(FileSystem::FolderName("Data3"), "");
    EXPECT_EQ(FileSystem::FolderName("/Data3"), "/");

    struct Row {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern has to cover the whole name: "tmp_Data1" fails "Data*" although it contains
    // Data. A star may stand for nothing, as "Data" shows, while a question mark takes exactly one
    // character, so "Data12" fails "Data?". Case counts.
    const Row rows[] = {
        {"Data", "Data*", true},     {"Data12", "Data*", true},  {"tmp_Data1", "Data*", false},
        {"data1", "Data*", false},   {"Dat", "Data*", false},    {"Data1", "Data?", true},
        {"Data12", "Data?", false},  {"abc", "*", true},         {"", "*", true},
        {"a.bin.tmp", "*.tmp", true}, {"aXbXc", "a*b*c", true},  {"aXbX", "a*b*c", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FileSystem::MatchesPattern(row.name, row.pattern), row.matches) << row.name << " ~ " << row.pattern;
}

TEST(FileSystem, WriteReadListMoveDelete) {
    TempFolder temp;
    FileSystem& fs = FileSystem::Real();
    std::string folder = temp / "Storage/Deep";
    ASSERT_TRUE(fs.CreateFolder(folder)) << "parents are created";
    EXPECT_TRUE(fs.CreateFolder(folder)) << "an existing folder is fine";
    EXPECT_TRUE(fs.FolderExists(folder));

    ASSERT_TRUE(WriteFile(fs, FileSystem::Combine(folder, "Data1"), "first"));
    // The second text is shorter than the first, so without truncation the file would read
    // "newst".
    ASSERT_TRUE(WriteFile(fs, FileSystem::Combine(folder, "Data1"), "new"));
    EXPECT_EQ(ReadText(FileSystem::Combine(folder, "Data1")), "new") << "open for writing truncates";
    ASSERT_TRUE(WriteFile(fs, FileSystem::Combine(folder, "tmp_Data2"), "second"));
    // Its name matches the pattern used below, so it would be listed if folders were not left out.
    ASSERT_TRUE(fs.CreateFolder(FileSystem::Combine(folder, "DataFolder")));

    std::vector<std::string> names;
    ASSERT_TRUE(fs.ListFiles(folder, "Data*", names));
    EXPECT_EQ(names, std::vector<std::string>{"Data1"}) << "neither tmp_ files nor subfolders";

    ASSERT_TRUE(fs.Move(FileSystem::Combine(folder, "tmp_Data2"), FileSystem::Combine(folder, "Data1")));
    EXPECT_EQ(ReadText(FileSystem::Combine(folder, "Data1")), "second") << "move replaces the target";
    EXPECT_FALSE(fs.FileExists(FileSystem::Combine(folder, "tmp_Data2")));
    EXPECT_TRUE(fs.SyncFolder(folder));

    std::vector<std::uint8_t> data;
    ASSERT_TRUE(fs.ReadFile(FileSystem::Combine(folder, "Data1"), data));
    EXPECT_EQ(data, Bytes("second"));

    ASSERT_TRUE(fs.Delete(FileSystem::Combine(folder, "Data1")));
    EXPECT_FALSE(fs.FileExists(FileSystem::Combine(folder, "Data1")));
}

// What creating a folder and opening a file for writing inside `locked` give, run as an
// unprivileged user: this process when it is one, else a child that drops root for "nobody"
// (the folders are handed to that user first, so that only the permission bits stand in the way).
std::pair<FileError, FileError> RefusalsIn(const std::string& top, const std::string& locked) {
    // Shared by both ways of running, so the parent and the child try exactly the same two calls.
    auto attempt = [&locked] {
        std::unique_ptr<engine::File> file;
        return std::pair{FileSystem::Real().CreateFolder(FileSystem::Combine(locked, "sub")).Error,
                         FileSystem::Real().OpenWrite(FileSystem::Combine(locked, "f"), file).Error};
    };
    if (::geteuid() != 0) return attempt();
    constexpr uid_t Nobody = 65534;
    // The outer folder is handed over too, because mkdtemp makes it accessible to its owner alone
    // and the child could not get through to the locked one.
    if (::chown(top.c_str(), Nobody, Nobody) != 0 || ::chown(locked.c_str(), Nobody, Nobody) != 0)
        return {FileError::Other, FileError::Other};
    // Dropping root cannot be undone within a process, so it happens in a child and the tests that
    // follow keep their rights.
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: changing groups needs root, so the user id goes last. 255 tells the
        // parent that the drop failed, and _exit leaves without running the test program's exit
        // handlers.
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(255);
        const auto [create, open] = attempt();
        ::_exit(static_cast<int>(create) * 16 + static_cast<int>(open));
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so it is repeated in that case.
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that could not start, was killed or kept its rights gives Other, which fails the
    // caller's check for AccessRefused instead of passing unnoticed.
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return {FileError::Other, FileError::Other};
    // Undoes the packing of two results into one exit code. Values of 2 and 3, for example, travel
    // as 2 * 16 + 3 = 35 and come back as 35 / 16 = 2 and 35 % 16 = 3. This needs both enum values
    // below 16.
    return {static_cast<FileError>(WEXITSTATUS(status) / 16), static_cast<FileError>(WEXITSTATUS(status) % 16)};
}

TEST(FileSystem, FailuresAreClassified) {
    TempFolder temp;
    FileSystem& fs = FileSystem::Real();
    std::vector<std::string> names;
    EXPECT_EQ(fs.ListFiles(temp / "none", "*", names).Error, FileError::Missing);
    std::vector<std::uint8_t> data;
    EXPECT_EQ(fs.ReadFile(temp / "none", data).Error, FileError::Missing);
    EXPECT_EQ(fs.Delete(temp / "none").Error, FileError::Missing);
    EXPECT_EQ(fs.Move(temp / "none", temp / "other").Error, FileError::Missing);

    ASSERT_TRUE(WriteFile(fs, temp / "file", "x"));
    FileStatus blocked = fs.CreateFolder(temp / "file/sub");
    EXPECT_EQ(blocked.Error, FileError::Other) << "a file stands where a folder should be (EEXIST)";
    EXPECT_EQ(blocked.Code, EEXIST);
    std::unique_ptr<engine::File> file;
    EXPECT_EQ(fs.OpenWrite(temp / "file/sub", file).Error, FileError::Missing) << "ENOTDIR";

    // A folder without write permission refuses new entries. Root ignores permission bits, so under
    // root (as CI runs) the check runs in a child process that has dropped to an unprivileged user.
    ASSERT_TRUE(fs.CreateFolder(temp / "locked"));
    // Read and execute let the owner enter and list the folder but not add entries to it.
    std::filesystem::permissions(temp / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto [createError, openError] = RefusalsIn(temp.Path(), temp / "locked");
    EXPECT_EQ(createError, FileError::AccessRefused);
    EXPECT_EQ(openError, FileError::AccessRefused);
    // Gives write permission back before TempFolder clears up. The checks above are EXPECTs, so
    // this line is reached even if they fail.
    std::filesystem::permissions(temp / "locked", std::filesystem::perms::owner_all);
}

TEST(FaultyFileSystem, FailsTheChosenCallOnlyAndWritesHalfOnAFailedWrite) {
    TempFolder temp;
    engine::FaultyFileSystem fs;
    // The last argument is the number of writes to let through first, so the second write is the
    // one that fails.
    fs.FailAt(FileStep::Write, ENOSPC, 1);

    ASSERT_TRUE(WriteFile(fs, temp / "a", "skipped"));
    FileStatus failed = WriteFile(fs, temp / "b", "abcdefgh");
    EXPECT_EQ(failed.Error, FileError::DiskFull);
    EXPECT_EQ(failed.Code, ENOSPC);
    // 8 bytes were asked for and 4 arrived, as on a disk that fills up midway.
    EXPECT_EQ(ReadText(temp / "b"), "abcd") << "half written";
    EXPECT_TRUE(WriteFile(fs, temp / "c", "ok")) << "only once";
    // The failed write is counted along with the two that succeeded.
    EXPECT_EQ(fs.CallCount(FileStep::Write), 3);
    EXPECT_EQ(fs.FailureCount(), 1);

    // Unlike FailAt, this goes on failing until Clear, which is why the move is tried twice.
    fs.FailAlways(FileStep::Move, EACCES);
    EXPECT_EQ(fs.Move(temp / "a", temp / "d").Error, FileError::AccessRefused);
    EXPECT_EQ(fs.Move(temp / "a", temp / "d").Error, FileError::AccessRefused);
    EXPECT_TRUE(fs.FileExists(temp / "a"));
    fs.Clear();
    EXPECT_TRUE(fs.Move(temp / "a", temp / "d"));
    EXPECT_TRUE(fs.FileExists(temp / "d"));

    // Without a count the very next flush fails. The write before it succeeds, so the error
    // returned comes from the Flush step of WriteFile.
    fs.FailAt(FileStep::Flush, EIO);
    EXPECT_EQ(WriteFile(fs, temp / "e", "x").Error, FileError::Other);
}

}  // namespace
