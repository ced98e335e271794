// A save on a full disk fails safely: it is reported as the disk-full storage warning and never as
// a success (no SerializedEvent), the previous save stays loadable, and once there is room again
// the next save goes through. The disk is a real tiny tmpfs where the machine lets the test mount
// one, and in every case the file-system facade failing each step of a save with ENOSPC.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/FaultyFileSystem.h"
#include "engine/platform/FileSystem.h"
#include "foundation/values/DateTime.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageTestSupport.h"
#include "foundation/storage/StorageWarning.h"
#include "robustness/CounterTree.h"

namespace {

using engine::FileStep;
using kor::DateTime;
using kor::DateTimeKind;
using kor::StorageController;
using kor::StorageWarning;
using kor::robustness::CounterTree;
using kor::testing::LogRecorder;
using kor::testing::TempFolder;

constexpr std::int64_t Start = 638000000000000000;
constexpr std::int64_t Day = kor::Storage::TimestampGranularity;
constexpr int SmallPayload = 20;    // about 2 KB
constexpr int LargePayload = 4000;  // about 380 KB: more than the tiny disk holds

// The counter of the folder's newest loadable save, when it is a whole counter tree.
std::optional<std::int64_t> LoadedCounter(const std::string& folder, int payloadEntries) {
    kor::Storage storage(folder);
    kor::StorageDictionary gameRoot = kor::StorageDictionary(storage.Root())
                                          .GetStorageDict(StorageController::CloudStorageRootKey)
                                          .GetStorageDict(StorageController::GameRootKey);
    return CounterTree::CounterOf(gameRoot, payloadEntries);
}

class FullDiskScenario {
public:
    // `fill` makes the disk full for the next save, `makeRoom` ends that; `largePayload` is the
    // size of the tree saved while full.
    struct Disk {
        engine::FileSystem& FileSystem;
        std::string Folder;
        std::function<void()> Fill;
        std::function<void()> MakeRoom;
        int LargePayload;
    };

    static void Run(const Disk& disk, bool newGeneration) {
        std::int64_t now = Start;
        StorageController::Initialize(disk.Folder, disk.FileSystem, [&now] { return DateTime(now, DateTimeKind::Utc); });
        int serialize = 0;
        int serialized = 0;
        StorageController::SerializeEvent() += [&] { ++serialize; };
        StorageController::SerializedEvent() += [&] { ++serialized; };

        CounterTree::Write(StorageController::GameRoot(), 1, SmallPayload);
        ASSERT_TRUE(StorageController::Save());
        ASSERT_EQ(serialized, 1);
        ASSERT_EQ(StorageController::StorageWarning(), StorageWarning::None);

        if (newGeneration) now += Day;
        disk.Fill();
        CounterTree::Write(StorageController::GameRoot(), 2, disk.LargePayload);
        {
            LogRecorder log;
            EXPECT_FALSE(StorageController::Save());
            EXPECT_EQ(log.Count(engine::LogType::Error, "Unable to save dictionary to "), 1);
        }
        EXPECT_EQ(serialize, 2) << "the save was attempted";
        EXPECT_EQ(serialized, 1) << "a failed save was announced as a save";
        EXPECT_EQ(StorageController::StorageWarning(), StorageWarning::DiskFull);
        EXPECT_EQ(LoadedCounter(disk.Folder, SmallPayload), 1) << "the previous save is no longer loadable";

        disk.MakeRoom();
        CounterTree::Write(StorageController::GameRoot(), 3, SmallPayload);
        EXPECT_TRUE(StorageController::Save());
        EXPECT_EQ(serialized, 2);
        EXPECT_EQ(StorageController::StorageWarning(), StorageWarning::DiskFull) << "kept for the rest of the run";
        EXPECT_EQ(LoadedCounter(disk.Folder, SmallPayload), 3);
        StorageController::Shutdown();
    }
};

// ---- A real full disk: a tmpfs of 256 KB.

class TmpfsFullDiskTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        _mountPoint = _temp / "disk";
        std::filesystem::create_directory(_mountPoint);
        if (::mount("kor5-full-disk", _mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                    "size=256k,mode=0700") != 0) {
            const int error = errno;
            GTEST_SKIP() << "mounting a tmpfs was refused (" << std::strerror(error)
                         << "); the file-system facade test covers the full disk";
        }
        _mounted = true;
    }
    void TearDown() override {
        StorageController::Shutdown();
        if (_mounted) ::umount2(_mountPoint.c_str(), MNT_DETACH);
    }

    TempFolder _temp;
    std::string _mountPoint;
    bool _mounted = false;
};

TEST_P(TmpfsFullDiskTest, SaveOnAFullDiskFailsSafely) {
    const std::string folder = _mountPoint + "/Storage";
    // Filling is the large tree itself; room comes back when a small tree replaces it.
    FullDiskScenario::Run({engine::FileSystem::Real(), folder, [] {}, [] {}, LargePayload}, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Generations, TmpfsFullDiskTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "NewGeneration" : "SameGeneration";
                         });

// ---- The facade failing one step of the save with the disk-full error.

struct FaultCase {
    const char* Name;
    FileStep Step;
    int ErrorCode;
    bool NewGeneration;
};

class FacadeFullDiskTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void TearDown() override { StorageController::Shutdown(); }

    TempFolder _temp;
    engine::FaultyFileSystem _fileSystem;
};

TEST_P(FacadeFullDiskTest, SaveOnAFullDiskFailsSafely) {
    const FaultCase& fault = GetParam();
    FullDiskScenario::Run({_fileSystem, _temp / "Storage", [&] { _fileSystem.FailAlways(fault.Step, fault.ErrorCode); },
                           [&] { _fileSystem.Clear(); }, SmallPayload},
                          fault.NewGeneration);
    EXPECT_GT(_fileSystem.FailureCount(), 0) << "the injected failure never happened";
}

INSTANTIATE_TEST_SUITE_P(Steps, FacadeFullDiskTest,
                         ::testing::Values(FaultCase{"CreateFolder", FileStep::CreateFolder, ENOSPC, false},
                                           FaultCase{"OpenWrite", FileStep::OpenWrite, ENOSPC, false},
                                           FaultCase{"Write", FileStep::Write, ENOSPC, false},
                                           FaultCase{"WriteQuota", FileStep::Write, EDQUOT, false},
                                           FaultCase{"Flush", FileStep::Flush, ENOSPC, false},
                                           FaultCase{"Close", FileStep::Close, ENOSPC, false},
                                           FaultCase{"Move", FileStep::Move, ENOSPC, false},
                                           FaultCase{"OpenWriteNewGeneration", FileStep::OpenWrite, ENOSPC, true},
                                           FaultCase{"WriteNewGeneration", FileStep::Write, ENOSPC, true},
                                           FaultCase{"FlushNewGeneration", FileStep::Flush, ENOSPC, true},
                                           FaultCase{"MoveNewGeneration", FileStep::Move, ENOSPC, true}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.Name); });

}  // namespace
