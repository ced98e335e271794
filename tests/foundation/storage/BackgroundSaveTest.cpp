// Saves written by the storage's worker thread: the order of the files, the newest state winning
// over a waiting one, the announcement only after the file is on disk and never after a failed write.
// The worker is held and released through a gate in its file system, so every step is deterministic.
#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/platform/FaultyFileSystem.h"
#include "foundation/storage/SaveWriter.h"
#include "foundation/storage/StorageController.h"

namespace {

using engine::File;
using engine::FileStatus;
using engine::FileStep;
using engine::LogType;
using kor::DateTime;
using kor::DateTimeKind;
using kor::SaveWriter;
using kor::Storage;
using kor::StorageController;
using kor::StorageMapPtr;
using kor::StorageValue;
using kor::StorageWarning;
using kor::testing::LogRecorder;
using kor::testing::TempFolder;

constexpr std::int64_t Start = 638000000000000000;

// Holds every thread that opens a file for writing until the test lets it pass, and tells the test
// when one is waiting.
class WriteGate {
public:
    void Pass() {
        std::unique_lock lock(_mutex);
        ++_arrived;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _permits > 0; });
        --_permits;
    }
    void Allow(int permits) {
        std::lock_guard lock(_mutex);
        _permits += permits;
        _changed.notify_all();
    }
    // Blocks until `count` writers have arrived at the gate in all.
    void WaitForArrivals(int count) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _arrived >= count; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _arrived = 0;
    int _permits = 0;
};

class GatedFileSystem final : public engine::FileSystem {
public:
    explicit GatedFileSystem(WriteGate& gate) : _gate(gate) {}
    FileStatus ListFiles(const std::string& folder, std::string_view pattern, std::vector<std::string>& names) override {
        return _real.ListFiles(folder, pattern, names);
    }
    FileStatus CreateFolder(const std::string& path) override { return _real.CreateFolder(path); }
    bool FileExists(const std::string& path) override { return _real.FileExists(path); }
    bool FolderExists(const std::string& path) override { return _real.FolderExists(path); }
    FileStatus OpenRead(const std::string& path, std::unique_ptr<File>& file) override { return _real.OpenRead(path, file); }
    FileStatus OpenWrite(const std::string& path, std::unique_ptr<File>& file) override {
        _gate.Pass();
        return _real.OpenWrite(path, file);
    }
    FileStatus Delete(const std::string& path) override { return _real.Delete(path); }
    FileStatus Move(const std::string& from, const std::string& to) override { return _real.Move(from, to); }
    FileStatus SyncFolder(const std::string& path) override { return _real.SyncFolder(path); }

private:
    WriteGate& _gate;
    engine::FileSystem& _real = engine::FileSystem::Real();
};

TEST(SaveWriter, WritesInOrderAndTheNewestReplacesOnlyTheWaitingJobForItsFile) {
    WriteGate gate;
    std::vector<std::uint64_t> written;  // touched by the worker only until WaitIdle
    SaveWriter writer([&](const SaveWriter::Job& job) {
        gate.Pass();
        written.push_back(job.Id);
        SaveWriter::Outcome outcome;
        outcome.Written = job.Id != 4;  // job 4 "fails"
        return outcome;
    });
    writer.Enqueue({1, "Data1", {1}, {}});
    gate.WaitForArrivals(1);  // job 1 is being written
    writer.Enqueue({2, "Data1", {2}, {}});
    writer.Enqueue({3, "Data1", {3}, {}});  // replaces 2, which was still waiting
    writer.Enqueue({4, "Data2", {4}, {}});  // a new generation: queued behind 3, never merged into it
    writer.Enqueue({5, "Data1", {5}, {}});  // behind 4: must not jump ahead of the newer generation
    EXPECT_EQ(writer.Pending(), 4u);
    gate.Allow(100);
    writer.WaitIdle();
    EXPECT_EQ(written, (std::vector<std::uint64_t>{1, 3, 4, 5}));
    std::vector<SaveWriter::Outcome> finished = writer.TakeFinished();
    ASSERT_EQ(finished.size(), 4u);
    std::vector<std::uint64_t> ids;
    for (const auto& outcome : finished) ids.push_back(outcome.Id);
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{1, 3, 4, 5}));
    EXPECT_EQ(finished[2].Path, "Data2");
    EXPECT_FALSE(finished[2].Written);
    EXPECT_TRUE(finished[3].Written);
    EXPECT_EQ(writer.Pending(), 0u);
    EXPECT_TRUE(writer.TakeFinished().empty());
}

TEST(SaveWriter, DestructionWritesWhatIsStillQueued) {
    std::vector<std::uint64_t> written;
    {
        SaveWriter writer([&](const SaveWriter::Job& job) {
            written.push_back(job.Id);
            return SaveWriter::Outcome{0, {}, true, {}};
        });
        writer.Enqueue({1, "Data1", {}, {}});
        writer.Enqueue({2, "Data2", {}, {}});
    }
    EXPECT_EQ(written, (std::vector<std::uint64_t>{1, 2}));
}

class BackgroundSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(_temp / "Storage", _fileSystem, [this] { return DateTime(_now, DateTimeKind::Utc); });
        StorageController::SerializedEvent() += [this] { ++_announced; };
    }
    void TearDown() override {
        _gate.Allow(1000);
        StorageController::Shutdown();
    }

    void SetLevel(int level) { StorageController::GameRoot().Set("Level", level); }

    // The level stored in the file, or -1 when there is none.
    int LevelOnDisk(const std::string& name) {
        std::vector<std::uint8_t> bytes;
        if (!engine::FileSystem::Real().ReadFile(_temp / ("Storage/" + name), bytes)) return -1;
        StorageMapPtr root = Storage::Decode(bytes);
        kor::StorageDictionary cloud(*root->Find("CloudStorageRoot")->TryGet<StorageMapPtr>());
        return cloud.GetStorageDict("GameRoot").Get("Level", -1);
    }

    TempFolder _temp;
    WriteGate _gate;
    GatedFileSystem _gated{_gate};
    engine::FaultyFileSystem _fileSystem{_gated};
    std::int64_t _now = Start;
    int _announced = 0;
};

TEST_F(BackgroundSaveTest, AnnouncesOnlyOnceTheFileIsOnDiskAndTheNewestWaitingSaveWins) {
    SetLevel(1);
    ASSERT_TRUE(StorageController::SaveInBackground());
    _gate.WaitForArrivals(1);  // the worker is writing save 1
    // The tree goes on changing on this thread while the worker writes its encoded copy.
    SetLevel(2);
    ASSERT_TRUE(StorageController::SaveInBackground());
    SetLevel(3);
    ASSERT_TRUE(StorageController::SaveInBackground());  // replaces save 2
    StorageController::DeliverFinishedSaves();
    EXPECT_EQ(_announced, 0) << "nothing is on disk yet";
    EXPECT_EQ(LevelOnDisk("Data1"), -1);
    EXPECT_TRUE(StorageController::SavesPending());

    _gate.Allow(1);
    _gate.WaitForArrivals(2);  // save 1 is done, save 3 is being written
    EXPECT_EQ(LevelOnDisk("Data1"), 1) << "save 1 holds the tree as it was handed over";
    EXPECT_EQ(_announced, 0) << "announced on the main thread only";
    StorageController::DeliverFinishedSaves();
    EXPECT_EQ(_announced, 1);

    _gate.Allow(1);
    StorageController::WaitForSaves();
    EXPECT_EQ(_announced, 2) << "save 2 was replaced by save 3 and is announced with it";
    EXPECT_EQ(LevelOnDisk("Data1"), 3);
    EXPECT_EQ(_fileSystem.CallCount(FileStep::OpenWrite), 2);
    EXPECT_FALSE(StorageController::SavesPending());
}

TEST_F(BackgroundSaveTest, AFailedBackgroundWriteIsLoggedAndNeverAnnounced) {
    _gate.Allow(1000);
    _fileSystem.FailAt(FileStep::Write, ENOSPC);
    LogRecorder log;
    SetLevel(1);
    ASSERT_TRUE(StorageController::SaveInBackground());
    StorageController::WaitForSaves();
    EXPECT_EQ(_announced, 0);
    EXPECT_EQ(LevelOnDisk("Data1"), -1);
    EXPECT_FALSE(_fileSystem.FileExists(_temp / "Storage/tmp_Data1")) << "the partial file is removed";
    EXPECT_EQ(StorageController::StorageWarning(), StorageWarning::DiskFull);
    EXPECT_EQ(log.Count(LogType::Error, "Unable to save dictionary to "), 1);

    SetLevel(2);
    ASSERT_TRUE(StorageController::SaveInBackground());
    StorageController::WaitForSaves();
    EXPECT_EQ(_announced, 1);
    EXPECT_EQ(LevelOnDisk("Data1"), 2);
}

TEST_F(BackgroundSaveTest, ANewGenerationWaitingBehindAWriteIsKeptAndSaveWaitsForTheWorker) {
    SetLevel(1);
    ASSERT_TRUE(StorageController::SaveInBackground());  // Data1
    _gate.WaitForArrivals(1);
    _now += Storage::TimestampGranularity;  // a day later: the next save starts generation 2
    SetLevel(2);
    ASSERT_TRUE(StorageController::SaveInBackground());  // Data2, waiting
    SetLevel(3);
    _gate.Allow(1000);
    // The synchronous save (pause, quit) writes after everything handed over before it.
    ASSERT_TRUE(StorageController::Save());
    EXPECT_EQ(_announced, 3);
    EXPECT_EQ(LevelOnDisk("Data1"), 1);
    EXPECT_EQ(LevelOnDisk("Data2"), 3);
    std::vector<std::string> opened;
    for (const auto& call : _fileSystem.CallLog())
        if (call.Step == FileStep::OpenWrite) opened.push_back(std::string(engine::FileSystem::FileName(call.Path)));
    EXPECT_EQ(opened, (std::vector<std::string>{"tmp_Data1", "tmp_Data2", "tmp_Data2"}));
}

// The long texts of a background save reach the worker as shared read-only texts, which it copies
// into the file only when it comes to that save: whatever the main thread does to their values
// meanwhile, the file holds them as they were handed over.
TEST_F(BackgroundSaveTest, LongTextsChangedOrDroppedBeforeTheWorkerCopiesThemReachTheFileAsTheyWere) {
    SetLevel(1);
    ASSERT_TRUE(StorageController::SaveInBackground());
    _gate.WaitForArrivals(1);  // the worker is busy with save 1; the next one waits with its texts
    const kor::StorageDictionary cache = StorageController::GameRoot().GetStorageDict("Cache");
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        texts.push_back(std::string(5000 + i, static_cast<char>('a' + i)));
        cache.Set("Player" + std::to_string(i), texts.back());
    }
    ASSERT_TRUE(StorageController::SaveInBackground());
    cache.Set("Player0", std::string(7000, 'q'));  // replaced: its old bytes must live on
    cache.Remove("Player1");                       // dropped
    EXPECT_EQ(*cache.InternalDictionary()->Find("Player2")->AsString(), texts[2]);  // made a std::string
    StorageController::GameRoot().Remove("Cache");  // the whole dictionary goes
    _gate.Allow(1000);
    StorageController::WaitForSaves();
    ASSERT_EQ(_announced, 2);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(engine::FileSystem::Real().ReadFile(_temp / "Storage/Data1", bytes));
    StorageMapPtr root = Storage::Decode(bytes);
    kor::StorageDictionary cloud(*root->Find("CloudStorageRoot")->TryGet<StorageMapPtr>());
    kor::StorageDictionary onDisk = cloud.GetStorageDict("GameRoot").GetStorageDict("Cache");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(onDisk.Get("Player" + std::to_string(i), ""), texts[static_cast<std::size_t>(i)]);
}

TEST_F(BackgroundSaveTest, TheRotationKeepsTheNewestGenerations) {
    _gate.Allow(1000);
    for (int day = 0; day < Storage::OldVersionCount + 3; ++day) {
        SetLevel(day);
        ASSERT_TRUE(StorageController::SaveInBackground());
        StorageController::WaitForSaves();
        _now += Storage::TimestampGranularity;
    }
    std::vector<std::string> files = StorageController::Engine().ListSaveFiles(_temp / "Storage");
    ASSERT_EQ(files.size(), static_cast<std::size_t>(Storage::OldVersionCount));
    EXPECT_EQ(engine::FileSystem::FileName(files.front()), "Data4");
    EXPECT_EQ(LevelOnDisk("Data17"), Storage::OldVersionCount + 2);
}

}  // namespace
