// A save interrupted at any moment - here by SIGKILL of a process that saves in a loop - never
// leaves a damaged save behind: loading the folder afterwards gives the whole tree of the last save
// that completed or of the one under way, every save file left in the folder is whole, and the
// folder never keeps more generations than the interrupted rotations explain.
//
// The kill moments are file-system calls of the saver child (see CrashSaver.cpp), so every run is
// deterministic: first every moment of the first saves in turn, then seeded random kill points.
// The seed is printed; KOR5_CRASH_SEED=<seed> replays the same sequence of kills.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "robustness/KillTestSupport.h"

extern char** environ;

namespace {

using kor::robustness::CounterTree;
using kor::robustness::CrashSaverRecord;

// The first run saves this many times, so that the folder holds more generations than are kept and
// every later run's rotations delete files.
constexpr int WarmUpSaves = 60;
// Kill points 0 .. SweepPoints - 1 cover every moment of the first four saves of a run (a save makes
// about nine file-system calls, three moments each).
constexpr int SweepPoints = 4 * 9 * CrashSaverRecord::MomentCount;
constexpr int RandomKills = 150;
// Random kill points fall within the first ten saves of a run.
constexpr int MaxRandomPoint = 10 * 9 * CrashSaverRecord::MomentCount;

// One run of the saver child: what it reported before it died.
struct SaverRun {
    std::optional<std::int64_t> Ready;
    std::optional<std::int64_t> LastStarted;
    std::optional<std::int64_t> LastSaved;
    std::optional<std::int64_t> Killing;  // Call * MomentCount + Moment
    bool Failed = false;
    bool KilledBySignal = false;
};

// Runs the saver child on `folder` until it kills itself at `killPoint`, and collects its reports.
// No clock is involved: the child always reaches its kill point (a hang is ended by the test
// runner's timeout).
SaverRun RunSaver(const std::string& folder, std::int64_t killPoint, bool& started) {
    SaverRun run;
    started = false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = KOR5_CRASH_SAVER;
    std::string point = std::to_string(killPoint);
    std::vector<char*> argv{program.data(), const_cast<char*>(folder.c_str()), point.data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (pid <= 0) {
        ::close(fds[0]);
        return run;
    }
    started = true;
    for (;;) {
        CrashSaverRecord record{};
        ssize_t got = 0;
        do {
            got = ::read(fds[0], &record, sizeof record);
        } while (got < 0 && errno == EINTR);
        if (got != static_cast<ssize_t>(sizeof record)) break;
        switch (record.RecordKind) {
            case CrashSaverRecord::Ready: run.Ready = record.Counter; break;
            case CrashSaverRecord::Started: run.LastStarted = record.Counter; break;
            case CrashSaverRecord::Saved: run.LastSaved = record.Counter; break;
            case CrashSaverRecord::Killing: run.Killing = record.Counter; break;
            default: run.Failed = true; break;
        }
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.KilledBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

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
    void ExpectEverySaveFileWhole(const std::string& folder, int maxFiles) {
        kor::Storage reader(std::nullopt);
        const std::vector<std::string> files = reader.ListSaveFiles(folder);
        EXPECT_LE(files.size(), static_cast<std::size_t>(maxFiles)) << "more save files than the rotation keeps";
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

TEST(CrashTest, SaveKilledAtEveryMomentAlwaysLeavesAWholeSave) {
    kor::testing::TempFolder temp;
    const std::string folder = temp / "Storage";
    const unsigned seed = kor::robustness::KillSeed();
    std::fflush(stdout);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> randomPoint(0, MaxRandomPoint - 1);

    std::int64_t expected = 0;  // the counter the folder holds before each run
    // Runs since the last one in which a save completed (each left a rotation possibly unfinished).
    int interruptedRotations = 0;
    // Which moment of which call the kills hit.
    std::array<int, CrashSaverRecord::CallCount * CrashSaverRecord::MomentCount> hits{};
    SaveFileChecker files;
    // Run 0 warms the folder up; then the sweep (the same kills whatever the seed, so the moments it
    // reaches are always the same), then the seeded random kills.
    for (int kill = 0; kill <= SweepPoints + RandomKills; ++kill) {
        const std::int64_t killPoint = kill == 0 ? WarmUpSaves * 9 * CrashSaverRecord::MomentCount
                                       : kill <= SweepPoints ? kill - 1
                                                             : randomPoint(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(kill) + " at point " +
                     std::to_string(killPoint));
        bool started = false;
        const SaverRun run = RunSaver(folder, killPoint, started);
        ASSERT_TRUE(started) << "cannot start " << KOR5_CRASH_SAVER;
        ASSERT_TRUE(run.Ready.has_value()) << "the saver never reported that it had loaded the folder";
        ASSERT_EQ(*run.Ready, expected) << "the saver loaded another save than the one left behind";
        ASSERT_FALSE(run.Failed) << "a save failed with nothing in its way";
        ASSERT_TRUE(run.KilledBySignal && run.Killing.has_value()) << "the saver ended before its kill point";
        if (kill >= 1 && kill <= SweepPoints) ++hits[static_cast<std::size_t>(*run.Killing)];

        const std::optional<std::int64_t> loaded = LoadedCounter(folder);
        ASSERT_TRUE(loaded.has_value()) << "the folder does not load a whole tree";
        const std::int64_t lastSaved = run.LastSaved.value_or(expected);
        const std::int64_t lastStarted = run.LastStarted.value_or(expected);
        EXPECT_TRUE(*loaded == lastSaved || *loaded == lastStarted)
            << "loaded counter " << *loaded << ", last completed save " << lastSaved << ", last started "
            << lastStarted;
        // A completed save leaves OldVersionCount files; a kill between a new generation's rename and
        // the deletion of the oldest one leaves one more, and so does each further run that is
        // killed before any of its saves completes.
        interruptedRotations = run.LastSaved ? 1 : interruptedRotations + 1;
        files.ExpectEverySaveFileWhole(folder, kor::Storage::OldVersionCount + interruptedRotations);
        if (::testing::Test::HasFailure()) return;
        expected = *loaded;
    }
    // The sweep hit every moment of the calls a save makes, the rotation's deletion and the half-done
    // write included, or the test proved less than it claims.
    using Call = CrashSaverRecord::Call;
    for (Call call : {Call::CreateFolder, Call::OpenWrite, Call::Write, Call::Flush, Call::Close, Call::Move,
                      Call::SyncFolder, Call::List, Call::Delete})
        for (int moment : {CrashSaverRecord::Before, CrashSaverRecord::After})
            EXPECT_GT(hits[static_cast<std::size_t>(call * CrashSaverRecord::MomentCount + moment)], 0)
                << "no kill at moment " << moment << " of call " << call;
    EXPECT_GT(hits[Call::Write * CrashSaverRecord::MomentCount + CrashSaverRecord::Halfway], 0);
    EXPECT_GT(expected, 3 * kor::Storage::OldVersionCount) << "too few generations for the rotation to delete files";
    std::printf("[ crash   ] %d kills, last counter %lld\n", 1 + SweepPoints + RandomKills, static_cast<long long>(expected));
}

}  // namespace
