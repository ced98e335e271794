// A file system for tests: passes every call to another file system (normally the real one) and
// fails a chosen step with a chosen errno, so that tests can check what a failed write, flush or
// rename leaves behind. A failing write first writes half of its bytes, as a disk that fills up
// part-way through would. Its plans and counts are not locked: one thread at a time may use it (a
// writer thread included, when the test reads the counts only after waiting for that thread).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace engine {

enum class FileStep {
    List = 0,
    CreateFolder,
    OpenRead,
    Read,
    OpenWrite,
    Write,
    Flush,
    Close,
    Delete,
    Move,
    SyncFolder,
};
inline constexpr std::size_t FileStepCount = 11;

class FaultyFileSystem final : public FileSystem {
public:
    explicit FaultyFileSystem(FileSystem& inner = FileSystem::Real());

    // The call of `step` after the next `skip` ones fails once with `errorCode`.
    void FailAt(FileStep step, int errorCode, int skip = 0);
    // Every call of `step` fails with `errorCode` until Clear.
    void FailAlways(FileStep step, int errorCode);
    void Clear();
    // How many calls of `step` were made (failed ones included).
    int CallCount(FileStep step) const;
    // How many injected failures happened so far.
    int FailureCount() const { return _failures; }
    // Every counted call so far, in order, with the path it was given (a move: its source), so that
    // tests can check the order of the steps, not only that each happened. ClearCallLog empties it.
    struct LoggedCall {
        FileStep Step;
        std::string Path;
        bool operator==(const LoggedCall&) const = default;
    };
    const std::vector<LoggedCall>& CallLog() const { return _log; }
    void ClearCallLog() { _log.clear(); }

    FileStatus ListFiles(const std::string& folder, std::string_view pattern,
                         std::vector<std::string>& names) override;
    FileStatus CreateFolder(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    FileStatus OpenRead(const std::string& path, std::unique_ptr<File>& file) override;
    FileStatus OpenWrite(const std::string& path, std::unique_ptr<File>& file) override;
    FileStatus Delete(const std::string& path) override;
    FileStatus Move(const std::string& from, const std::string& to) override;
    FileStatus SyncFolder(const std::string& path) override;

    // Counts the call of `step` and returns the injected failure, if any (used by the wrapped files).
    FileStatus Check(FileStep step, std::string_view path);

private:
    struct Plan {
        int errorCode = 0;
        int skip = 0;
        bool always = false;
        bool armed = false;
    };

    FileSystem& _inner;
    std::array<Plan, FileStepCount> _plans{};
    std::array<int, FileStepCount> _calls{};
    int _failures = 0;
    std::vector<LoggedCall> _log;
};

}  // namespace engine
