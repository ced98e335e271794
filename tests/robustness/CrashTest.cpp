// A save interrupted at any moment - here by SIGKILL of a process that saves in a loop - never
// leaves a damaged save behind: loading the folder afterwards gives the whole tree of the last save
// that completed or of the one under way, and every save file left in the folder is whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageTestSupport.h"
#include "robustness/CounterTree.h"
#include "robustness/CrashSaverRecord.h"

extern char** environ;

namespace {

using kor::robustness::CounterTree;
using kor::robustness::CrashSaverRecord;

constexpr int Kills = 200;
constexpr int MaxRunMilliseconds = 20;
constexpr int ReadyTimeoutMilliseconds = 30000;

std::int64_t NowMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One run of the saver child: what it reported before it was killed.
struct SaverRun {
    std::optional<std::int64_t> Ready;
    std::optional<std::int64_t> LastStarted;
    std::optional<std::int64_t> LastSaved;
    bool Failed = false;
};

class SaverChild {
public:
    explicit SaverChild(const std::string& folder) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        _read = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = KOR5_CRASH_SAVER;
        std::vector<char*> argv{program.data(), const_cast<char*>(folder.c_str()), nullptr};
        if (::posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }
    ~SaverChild() {
        if (_pid > 0) KillAndWait();
        if (_read >= 0) ::close(_read);
    }
    SaverChild(const SaverChild&) = delete;
    SaverChild& operator=(const SaverChild&) = delete;

    bool Started() const { return _pid > 0 && _read >= 0; }

    // Reads one record if one comes before `deadline` (monotonic milliseconds); false when none
    // came in time or the pipe ended.
    bool ReadOneBefore(std::int64_t deadline, SaverRun& run) {
        for (;;) {
            const std::int64_t left = deadline - NowMilliseconds();
            pollfd fd{_read, POLLIN, 0};
            const int ready = ::poll(&fd, 1, static_cast<int>(left > 0 ? left : 0));
            if (ready < 0 && errno == EINTR) continue;
            return ready > 0 && ReadOne(run);
        }
    }

    // SIGKILL, then the records written before it.
    void KillAndWait(SaverRun* run = nullptr) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _pid = -1;
        if (run != nullptr)
            while (ReadOne(*run)) {
            }
    }

private:
    // One record; false at the end of the pipe.
    bool ReadOne(SaverRun& run) {
        CrashSaverRecord record{};
        ssize_t got = 0;
        do {
            got = ::read(_read, &record, sizeof record);
        } while (got < 0 && errno == EINTR);
        if (got != static_cast<ssize_t>(sizeof record)) return false;
        switch (record.RecordKind) {
            case CrashSaverRecord::Ready: run.Ready = record.Counter; break;
            case CrashSaverRecord::Started: run.LastStarted = record.Counter; break;
            case CrashSaverRecord::Saved: run.LastSaved = record.Counter; break;
            default: run.Failed = true; break;
        }
        return true;
    }

    pid_t _pid = -1;
    int _read = -1;
};

// The counter of the folder's save as a new run of the game loads it, or nothing when the loaded
// tree is not a whole counter tree.
std::optional<std::int64_t> LoadedCounter(const std::string& folder) {
    kor::Storage storage(folder);
    kor::StorageDictionary root(storage.Root());
    // Nothing saved yet: the tree of counter 0.
    if (storage.Root()->Empty()) return 0;
    if (!root.Contains(kor::StorageController::CloudStorageRootKey)) return std::nullopt;
    kor::StorageDictionary gameRoot =
        root.GetStorageDict(kor::StorageController::CloudStorageRootKey).GetStorageDict(kor::StorageController::GameRootKey);
    return CounterTree::CounterOf(gameRoot);
}

// Every save file (not the temporary ones, which are never loaded) holds a whole tree. A file that
// is the same as at the last check (same inode, size and modification time) is not read again.
class SaveFileChecker {
public:
    void ExpectEverySaveFileWhole(const std::string& folder) {
        kor::Storage reader(std::nullopt);
        const std::vector<std::string> files = reader.ListSaveFiles(folder);
        EXPECT_LE(files.size(), static_cast<std::size_t>(kor::Storage::OldVersionCount + 1));
        std::map<std::string, Identity> seen;
        for (const std::string& file : files) {
            struct stat status{};
            ASSERT_EQ(::stat(file.c_str(), &status), 0) << file;
            const Identity identity{status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
            seen.emplace(file, identity);
            auto known = _checked.find(file);
            if (known != _checked.end() && known->second == identity) continue;
            kor::StorageMapPtr tree = reader.LoadDictionary(file);
            ASSERT_NE(tree, nullptr) << file << " is damaged";
            kor::StorageDictionary gameRoot = kor::StorageDictionary(tree)
                                                  .GetStorageDict(kor::StorageController::CloudStorageRootKey)
                                                  .GetStorageDict(kor::StorageController::GameRootKey);
            EXPECT_TRUE(CounterTree::CounterOf(gameRoot).has_value()) << file << " holds a partial tree";
        }
        _checked = std::move(seen);
    }

private:
    using Identity = std::tuple<ino_t, off_t, std::int64_t, std::int64_t>;
    std::map<std::string, Identity> _checked;
};

TEST(CrashTest, SaveKilledAtRandomMomentsAlwaysLeavesAWholeSave) {
    kor::testing::TempFolder temp;
    const std::string folder = temp / "Storage";
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runMilliseconds(0, MaxRunMilliseconds);

    std::int64_t expected = 0;  // the counter the folder holds before each run
    int killedMidSave = 0;
    SaveFileChecker files;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        SaverChild child(folder);
        ASSERT_TRUE(child.Started()) << "cannot start " << KOR5_CRASH_SAVER;

        SaverRun run;
        const std::int64_t readyDeadline = NowMilliseconds() + ReadyTimeoutMilliseconds;
        while (!run.Ready && child.ReadOneBefore(readyDeadline, run)) {
        }
        ASSERT_TRUE(run.Ready.has_value()) << "the saver never reported that it had loaded the folder";
        ASSERT_EQ(*run.Ready, expected) << "the saver loaded another save than the one left behind";

        // The child runs on for a random moment; its reports are read meanwhile.
        const std::int64_t killAt = NowMilliseconds() + runMilliseconds(random);
        while (child.ReadOneBefore(killAt, run)) {
        }
        child.KillAndWait(&run);
        ASSERT_FALSE(run.Failed) << "a save failed with nothing in its way";

        const std::optional<std::int64_t> loaded = LoadedCounter(folder);
        ASSERT_TRUE(loaded.has_value()) << "the folder does not load a whole tree";
        const std::int64_t lastSaved = run.LastSaved.value_or(expected);
        const std::int64_t lastStarted = run.LastStarted.value_or(expected);
        EXPECT_TRUE(*loaded == lastSaved || *loaded == lastStarted)
            << "loaded counter " << *loaded << ", last completed save " << lastSaved << ", last started "
            << lastStarted;
        if (lastStarted != lastSaved) ++killedMidSave;
        files.ExpectEverySaveFileWhole(folder);
        if (::testing::Test::HasFailure()) return;
        expected = *loaded;
    }
    // The kills must have hit saves under way, or the test proved nothing.
    EXPECT_GT(killedMidSave, 0);
    EXPECT_GT(expected, 0) << "no save ever completed";
    std::printf("[ crash   ] %d kills, %d during a save, last counter %lld\n", Kills, killedMidSave,
                static_cast<long long>(expected));
}

}  // namespace
