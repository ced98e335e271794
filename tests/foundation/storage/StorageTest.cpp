/*
 * Runs Storage against real temporary folders and checks which files remain, which tree loads,
 * what Save returns and what is logged. Storage reaches the disk through a file system that can be
 * told to fail at a chosen step, while the fixture's own helpers read and write the folder
 * directly, so they neither trip a fault nor show up in its call log. Time comes from a clock the
 * tests set by hand, because the age of the loaded tree decides whether a save overwrites its file
 * or starts the next numbered one. Constructing a Storage already loads, so files, faults and the
 * log recorder have to be in place before that. The last test covers how a lifecycle and a player
 * name become a folder path.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/platform/FaultyFileSystem.h"
#include "foundation/storage/Lifecycles.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageWriter.h"

namespace {

using engine::FileStep;
using engine::LogType;
using kor::DateTime;
using kor::DateTimeKind;
using kor::Storage;
using kor::StorageMap;
using kor::StorageMapPtr;
using kor::StorageValue;
using kor::StorageWarning;
using kor::testing::LogRecorder;
using kor::testing::TempFolder;

// The age at which a save starts a new file: at Start + Day - 1 the current file is still
// overwritten, at Start + Day the next one begins.
constexpr std::int64_t Day = Storage::TimestampGranularity;
constexpr std::int64_t Start = 638000000000000000;  // some moment in 2022

// Each test gets its own folder, file system and clock. A storage from Open keeps using the
// fixture's file system and clock, so it must not outlive the fixture; locals of a test body meet
// that.
class StorageFiles : public ::testing::Test {
protected:
    // The clock lambda reads _now at each call, so assigning _now later also moves time for a
    // storage that is already open. A second Open on the same folder shows what really reached the
    // disk.
    std::unique_ptr<Storage> Open() {
        return std::make_unique<Storage>(_temp.Path(), _fileSystem, [this] { return DateTime(_now, DateTimeKind::Utc); });
    }

    // The files of the folder by name, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_temp.Path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order. The sort is by text, so Data10 comes before
        // Data7, and expected lists must be in text order too.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Replaces an existing file of that name. The stream closes on return, so the bytes are in the
    // file before a following Open reads it.
    void WriteRaw(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(_temp / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A missing file gives an empty vector, the same as an empty file.
    std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
        std::ifstream in(_temp / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The marker identifies the file a load picked. Such a tree has none of the bookkeeping keys
    // that Save adds, such as "~Creation~".
    void WriteTree(const std::string& name, std::int32_t marker) const {
        auto tree = std::make_shared<StorageMap>();
        tree->Set("marker", StorageValue(marker));
        WriteRaw(name, Storage::Encode(tree));
    }

    // Gives -1 when the marker is absent or is not a 32-bit integer. The tests use markers from 0
    // up, so -1 cannot be mistaken for a loaded tree.
    static std::int32_t Marker(const Storage& storage) {
        const StorageValue* marker = storage.Root()->Find("marker");
        return marker && marker->TryGet<std::int32_t>() ? *marker->TryGet<std::int32_t>() : -1;
    }

    // Like Marker but for the 64-bit bookkeeping values, again with -1 for an absent key or
    // another type.
    static std::int64_t Long(const Storage& storage, std::string_view key) {
        const StorageValue* value = storage.Root()->Find(key);
        return value && value->TryGet<std::int64_t>() ? *value->TryGet<std::int64_t>() : -1;
    }

    TempFolder _temp;
    engine::FaultyFileSystem _fileSystem;
    std::int64_t _now = Start;
};

// Save writes the bookkeeping into the live tree as well as the file, so the values can be read
// from the same storage without loading again.
TEST_F(StorageFiles, FirstSaveWritesData1WithTheBookkeeping) {
    auto storage = Open();
    EXPECT_TRUE(storage->Root()->Empty());
    storage->Root()->Set("marker", StorageValue(std::int32_t{1}));
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Files(), std::vector<std::string>{"Data1"});
    EXPECT_EQ(Long(*storage, "~Version~"), 1);
    EXPECT_EQ(Long(*storage, "~Creation~"), Start);
    EXPECT_EQ(Long(*storage, "~Update~"), Start);

    auto reopened = Open();
    EXPECT_EQ(Marker(*reopened), 1);
    EXPECT_EQ(Long(*reopened, "~Version~"), 1);
}

TEST_F(StorageFiles, GenerationsFollowTheDeviceClock) {
    auto storage = Open();
    ASSERT_TRUE(storage->Save());
    // The last tick that still belongs to Data1. Only "~Update~" follows the clock here;
    // "~Creation~" must stay, or daily use would keep pushing the start of the next file away.
    _now = Start + Day - 1;
    storage->Root()->Set("marker", StorageValue(std::int32_t{2}));
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Files(), std::vector<std::string>{"Data1"}) << "within a day the same file is overwritten";
    EXPECT_EQ(Long(*storage, "~Update~"), Start + Day - 1);
    EXPECT_EQ(Long(*storage, "~Creation~"), Start);

    _now = Start + Day;
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Files(), (std::vector<std::string>{"Data1", "Data2"})) << "a day after the start: a new generation";
    EXPECT_EQ(Long(*storage, "~Creation~"), Start + Day);

    // "~Creation~" is now Start + Day and so lies in the future. Save answers with a new
    // generation instead of overwriting Data2.
    _now = Start;  // the device clock moved back a day
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Files(), (std::vector<std::string>{"Data1", "Data2", "Data3"}));

    // Asked right after a save with the clock unmoved, FindSaveFile names the file just written
    // and reports it as not new.
    auto [path, fresh] = storage->FindSaveFile();
    EXPECT_EQ(path, _temp / "Data3");
    EXPECT_FALSE(fresh);
}

// The loaded "Data" has no "~Creation~", so the first save already starts Data1 and day d writes
// Data(d+1). After day 12 there are 14 files, "Data" to Data13; day 13 adds Data14 and "Data"
// goes. After day 19 the newest is Data20, which leaves Data7 to Data20.
TEST_F(StorageFiles, AtMostFourteenGenerationsAreKeptAndDataAloneIsTheOldest) {
    WriteTree("Data", 0);
    auto storage = Open();
    EXPECT_EQ(Marker(*storage), 0) << "\"Data\" alone is a save file (generation 0)";
    for (int day = 0; day < 20; ++day) {
        _now = Start + day * Day;
        storage->Root()->Set("marker", StorageValue(std::int32_t{day + 1}));
        ASSERT_TRUE(storage->Save());
        EXPECT_LE(Files().size(), 14u) << "day " << day;
    }
    std::vector<std::string> expected;
    for (int n = 7; n <= 20; ++n) expected.push_back("Data" + std::to_string(n));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(), expected);
    EXPECT_EQ(Marker(*Open()), 20);
}

// The text after "Data" is read as a signed 64-bit number, and no text means 0. A failed parse
// also gives 0, and so does a name without the prefix, so only the error text tells a malformed
// name from a real generation 0.
TEST_F(StorageFiles, FileNamesGiveGenerations) {
    struct Row {
        const char* name;
        std::int64_t generation;
        const char* error;
    };
    const Row rows[] = {
        {"Data", 0, ""},
        {"Data1", 1, ""},
        {"Data14", 14, ""},
        {"Data-3", -3, ""},
        {"Data+4", 4, ""},
        {"DataX", 0, "Input string was not in a correct format."},
        {"Data1a", 0, "Input string was not in a correct format."},
        {"Data99999999999999999999", 0, "Value was either too large or too small for an Int64."},
        {"Other", 0, ""},
    };
    for (const Row& row : rows) {
        // Declared inside the loop so that a message from one row cannot be taken for the result
        // of the next.
        std::string error;
        EXPECT_EQ(Storage::GenerationOf(row.name, &error), row.generation) << row.name;
        EXPECT_EQ(error, row.error) << row.name;
    }

    WriteTree("Data10", 10);
    WriteTree("Data2", 2);
    WriteTree("DataX", 99);
    WriteTree("Data", 0);
    // Has the highest number in the folder, so it would win the load if temporary files were
    // counted.
    WriteTree("tmp_Data11", 11);
    LogRecorder log;
    auto storage = Open();
    std::vector<std::string> files = storage->ListSaveFiles(_temp.Path());
    // "Data" and "DataX" both count as generation 0 and fill the first two places. Their order is
    // left open, so only places 2 and 3 are checked.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[2], _temp / "Data2");
    EXPECT_EQ(files[3], _temp / "Data10") << "numeric order, not text order";
    EXPECT_EQ(Marker(*storage), 10) << "the newest generation loads; the tmp_ file is ignored";
    // At least one rather than exactly one, because both the load in Open and the direct
    // ListSaveFiles call go through the folder.
    EXPECT_GE(log.Count(LogType::Warning, "Unable to parse fileVersion of DataX: Input string was not in a correct format."), 1);
    EXPECT_GE(log.Count(LogType::Error, "Unable to parse fileVersion of DataX"), 1);
}

TEST_F(StorageFiles, LoadFallsBackPastACorruptNewestFile) {
    _now = Start;
    {
        auto storage = Open();
        storage->Root()->Set("marker", StorageValue(std::int32_t{1}));
        ASSERT_TRUE(storage->Save());
        _now = Start + Day;
        storage->Root()->Set("marker", StorageValue(std::int32_t{2}));
        ASSERT_TRUE(storage->Save());
    }
    // Data3 is the highest number, so the load tries it first and then steps down to Data2.
    WriteRaw("Data3", {0x7B, 0x05, 0x24});  // cut short
    LogRecorder log;
    auto storage = Open();
    EXPECT_EQ(Marker(*storage), 2);
    EXPECT_EQ(log.Count(LogType::Error, "Unable to load dictionary to " + (_temp / "Data3") + ": "), 1);
    EXPECT_EQ(log.Count(LogType::Warning, "Failed to load file! Will try to load a backup!"), 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Data1", "Data2", "Data3"})) << "loading never deletes";

    // Data2 was created at Start + Day, so it is only 10 ticks old and is still the current file.
    // The save goes to the generation that was loaded, not to the highest number in the folder.
    _now = Start + Day + 10;
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Files(), (std::vector<std::string>{"Data1", "Data2", "Data3"})) << "the save overwrote Data2";
    EXPECT_EQ(Marker(*Open()), 2);

    // Data2 is now a full day old. The next number is counted from the loaded generation, 2 + 1 =
    // 3, which lands on the name of the corrupt file and replaces it.
    _now = Start + 2 * Day;
    storage->Root()->Set("marker", StorageValue(std::int32_t{3}));
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Marker(*Open()), 3) << "generation 3 replaced the corrupt file";

    WriteRaw("Data3", {0x5B, 0x00});  // a list root
    WriteRaw("Data2", {0x6E});        // a null root
    log.Clear();
    EXPECT_EQ(Marker(*Open()), 1);
    EXPECT_EQ(log.Count(LogType::Error, "Unable to load dictionary to " + (_temp / "Data3")), 1);
    EXPECT_EQ(log.Count(LogType::Error, "Unable to load dictionary to " + (_temp / "Data2")), 0) << "a null root is silent";
    // One warning for each file passed over, Data3 and Data2. The null root is silent only as an
    // error; the step to an older file is still reported.
    EXPECT_EQ(log.Count(LogType::Warning, "Failed to load file!"), 2);
}

// When no generation can be read the game starts anew, but first the unreadable files are renamed
// out of the way of the new game's saves (never over one set aside before) and the folder is logged.
TEST_F(StorageFiles, WhenEveryGenerationIsUnreadableTheFilesAreSetAsideBeforeANewGame) {
    WriteRaw("Data", {0x7B, 0x05});
    WriteRaw("Data1", {0x7B, 0x05, 0x24});
    WriteRaw("Data2", {0x58});
    // Takes the name that Data1 would be moved to, which forces the "_2" ending for the new one.
    WriteRaw("Unreadable_Data1", {0x01, 0x02});  // set aside by an earlier start
    LogRecorder log;
    auto storage = Open();
    EXPECT_TRUE(storage->Root()->Empty()) << "a new game";
    EXPECT_EQ(Files(), (std::vector<std::string>{"Unreadable_Data", "Unreadable_Data1", "Unreadable_Data1_2",
                                                 "Unreadable_Data2"}));
    EXPECT_EQ(ReadBytes("Unreadable_Data1"), (std::vector<std::uint8_t>{0x01, 0x02})) << "the earlier one is kept";
    EXPECT_EQ(ReadBytes("Unreadable_Data1_2"), (std::vector<std::uint8_t>{0x7B, 0x05, 0x24}));
    EXPECT_EQ(ReadBytes("Unreadable_Data2"), (std::vector<std::uint8_t>{0x58}));
    // The message lists only the files moved in this start, under their new names, so the older
    // Unreadable_Data1 is not in it.
    EXPECT_EQ(log.Count(LogType::Error, "No save file could be read, so a new game starts. The unreadable files were set "
                                        "aside in " + _temp.Path() + ": Unreadable_Data, Unreadable_Data1_2, Unreadable_Data2"),
              1);

    // The new game's first save is Data1 and leaves the files set aside alone.
    storage->Root()->Set("marker", StorageValue(std::int32_t{5}));
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Files(), (std::vector<std::string>{"Data1", "Unreadable_Data", "Unreadable_Data1", "Unreadable_Data1_2",
                                                 "Unreadable_Data2"}));
    EXPECT_EQ(Marker(*Open()), 5);

    // A file that cannot be moved is reported and stays; an empty folder sets nothing aside.
    TempFolder other;
    {
        std::ofstream(other / "Data1") << "broken";
    }
    // Setting aside is a Move. The fault must be armed before the constructor runs, since the load
    // happens there.
    _fileSystem.FailAt(FileStep::Move, EACCES);
    log.Clear();
    Storage refused(other.Path(), _fileSystem);
    EXPECT_EQ(log.Count(LogType::Warning, "Unable to set aside the unreadable save file " + (other / "Data1") + ": "), 1);
    // The summary error depends on a file having actually been moved; here the only candidate was
    // refused.
    EXPECT_EQ(log.Count(LogType::Error, "No save file could be read"), 0);
    EXPECT_TRUE(_fileSystem.FileExists(other / "Data1"));
}

// A failure at any step of a save leaves a file that loads: the previous tree, or (when only the
// folder sync failed) the new one.
TEST_F(StorageFiles, AFailureAtAnyStepLeavesALoadableTree) {
    // `loads` is the marker a fresh storage must read afterwards: 1 for the previous tree, 2 for
    // the new one. It also gives the expected result of Save, which is true only when the new tree
    // is in place.
    struct Row {
        FileStep step;
        int error;
        bool newGeneration;
        std::int32_t loads;
        StorageWarning warning;
    };
    // ENOSPC and EDQUOT give the disk-full warning and the other errors here give none. With
    // newGeneration the save aims at Data2 while Data1 stays; without it, the file being replaced
    // is the only copy. SyncFolder is the one row that loads 2, because the rename has already
    // happened by then.
    const Row rows[] = {
        {FileStep::CreateFolder, EIO, false, 1, StorageWarning::None},
        {FileStep::OpenWrite, ENOSPC, false, 1, StorageWarning::DiskFull},
        {FileStep::Write, ENOSPC, false, 1, StorageWarning::DiskFull},
        {FileStep::Write, EIO, true, 1, StorageWarning::None},
        {FileStep::Flush, EIO, false, 1, StorageWarning::None},
        {FileStep::Flush, EDQUOT, true, 1, StorageWarning::DiskFull},
        {FileStep::Close, EIO, false, 1, StorageWarning::None},
        {FileStep::Move, EACCES, false, 1, StorageWarning::None},
        {FileStep::Move, EIO, true, 1, StorageWarning::None},
        {FileStep::SyncFolder, EIO, false, 2, StorageWarning::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(row.step) << " errno " << row.error
                                          << (row.newGeneration ? " new generation" : ""));
        // Folder, file system, clock and storage are new for each row, because a storage never
        // resets its warning and an earlier row's files would change what loads.
        TempFolder temp;
        engine::FaultyFileSystem fileSystem;
        std::int64_t now = Start;
        auto clock = [&now] { return DateTime(now, DateTimeKind::Utc); };
        auto storage = std::make_unique<Storage>(temp.Path(), fileSystem, clock);
        storage->Root()->Set("marker", StorageValue(std::int32_t{1}));
        ASSERT_TRUE(storage->Save());

        if (row.newGeneration) now += Day;
        storage->Root()->Set("marker", StorageValue(std::int32_t{2}));
        // Armed after the first save so that it hits the second. The fault fires once, and the
        // FailureCount check proves that the save really reached the step, so a row cannot pass by
        // skipping it.
        fileSystem.FailAt(row.step, row.error);
        LogRecorder log;
        bool written = storage->Save();
        EXPECT_EQ(fileSystem.FailureCount(), 1);
        EXPECT_EQ(written, row.loads == 2);
        EXPECT_EQ(storage->StorageWarning(), row.warning);
        if (!written) {
            EXPECT_EQ(log.Count(LogType::Error, "Unable to save dictionary to "), 1);
        }

        Storage reloaded(temp.Path(), fileSystem, clock);
        EXPECT_EQ(Marker(reloaded), row.loads);

        // Once the fault is gone the next save writes the new tree.
        ASSERT_TRUE(storage->Save());
        // The marker was not set again: a failed save keeps the changed tree in memory, and the
        // retry writes it.
        EXPECT_EQ(Marker(Storage(temp.Path(), fileSystem, clock)), 2);
        EXPECT_EQ(storage->StorageWarning(), row.warning) << "the warning is never reset";
    }
}

// Here the failure is permanent and the folder does not exist yet. EACCES sets the unauthorized
// warning when creating the folder, whereas the same error on the rename sets none, so the warning
// depends on the step as well as the error.
TEST_F(StorageFiles, FolderProblemsSetTheirWarnings) {
    struct Row {
        int error;
        StorageWarning warning;
    };
    const Row rows[] = {{EACCES, StorageWarning::CreateDirectoryUnauthorizedException},
                        {EROFS, StorageWarning::CreateDirectoryUnauthorizedException},
                        {ENOSPC, StorageWarning::DiskFull},
                        {EIO, StorageWarning::None}};
    for (const Row& row : rows) {
        engine::FaultyFileSystem fileSystem;
        Storage storage(_temp / "Storage", fileSystem, [] { return DateTime(Start, DateTimeKind::Utc); });
        fileSystem.FailAlways(FileStep::CreateFolder, row.error);
        EXPECT_FALSE(storage.Save());
        EXPECT_EQ(storage.StorageWarning(), row.warning) << row.error;
    }
}

// Fourteen daily saves fill the limit with Data1 to Data14, so the next one, Data15, is the first
// that has to drop a file. Deleting before writing would lose Data1 even when the write fails.
TEST_F(StorageFiles, OldGenerationsAreDeletedOnlyAfterTheNewFileIsWritten) {
    auto storage = Open();
    for (int day = 0; day < 14; ++day) {
        _now = Start + day * Day;
        ASSERT_TRUE(storage->Save());
    }
    ASSERT_EQ(Files().size(), 14u);
    _now = Start + 14 * Day;
    _fileSystem.FailAt(FileStep::Write, ENOSPC);
    EXPECT_FALSE(storage->Save());
    std::vector<std::string> files = Files();
    EXPECT_EQ(files.size(), 14u) << "14 generations; the partial temporary file is gone";
    EXPECT_EQ(std::count(files.begin(), files.end(), "Data1"), 1) << "no generation was given up for a failed write";
    EXPECT_FALSE(_fileSystem.FileExists(_temp / "tmp_Data15")) << "a partial file would hold the space a full disk needs";

    LogRecorder log;
    // A failed delete only warns: the new tree is already in place, so Save still returns true and
    // 15 files remain for the moment.
    _fileSystem.FailAt(FileStep::Delete, EACCES);
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(log.Count(LogType::Warning, "Unable to delete dictionary at " + (_temp / "Data1") + ": "), 1);
    // The clock has not moved, so this overwrites Data15. The surplus is checked after such a save
    // too, which removes Data1 and brings the count back to 14.
    ASSERT_TRUE(storage->Save());
    EXPECT_EQ(Files().size(), 14u);
    EXPECT_FALSE(_fileSystem.FileExists(_temp / "tmp_Data15")) << "the rename consumed the temporary file";
}

TEST_F(StorageFiles, ASaveWritesFlushesClosesAndRenamesInThatOrderThenSyncsAndOnlyThenDeletes) {
    auto storage = Open();
    for (int day = 0; day < 14; ++day) {
        _now = Start + day * Day;
        ASSERT_TRUE(storage->Save());
    }
    // A new generation beyond the fourteen kept: the oldest one goes, after everything else.
    _now = Start + 14 * Day;
    // Drops the calls of the load and the fourteen preparing saves, so that the log holds one save
    // only.
    _fileSystem.ClearCallLog();
    ASSERT_TRUE(storage->Save());
    const std::string temporary = _temp / "tmp_Data15";
    using Call = engine::FaultyFileSystem::LoggedCall;
    // Flush and Close precede Move so that the final name never points at a partly written file.
    // The folder is synced before any delete, so the old generation goes only once the rename has
    // been made lasting. A Move is logged under its source path.
    const std::vector<Call> expected = {
        {FileStep::CreateFolder, _temp.Path()},
        {FileStep::OpenWrite, temporary},
        {FileStep::Write, temporary},
        {FileStep::Flush, temporary},
        {FileStep::Close, temporary},
        {FileStep::Move, temporary},
        {FileStep::SyncFolder, _temp.Path()},
        {FileStep::List, _temp.Path()},
        {FileStep::Delete, _temp / "Data1"},
    };
    const std::vector<Call>& calls = _fileSystem.CallLog();
    // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].Step, expected[i].Step) << "call " << i << " on " << calls[i].Path;
        EXPECT_EQ(calls[i].Path, expected[i].Path) << "call " << i;
    }
    EXPECT_TRUE(_fileSystem.FileExists(_temp / "Data15"));
}

// The two cases share one recorder, so the check for silence has to come before the listing fault
// is provoked.
TEST_F(StorageFiles, ListingFailuresAndMissingFolders) {
    LogRecorder log;
    Storage missing(_temp / "none", _fileSystem, [] { return DateTime(Start, DateTimeKind::Utc); });
    EXPECT_TRUE(missing.Root()->Empty());
    EXPECT_TRUE(log.Messages().empty()) << "a missing folder is silent";

    _fileSystem.FailAt(FileStep::List, EIO);
    Storage failing(_temp.Path(), _fileSystem, [] { return DateTime(Start, DateTimeKind::Utc); });
    EXPECT_EQ(log.Count(LogType::Warning, "Unable to get files from " + _temp.Path() + ": "), 1);
}

// No path means a storage that lives in memory only: Save returns false without trying.
TEST_F(StorageFiles, WithoutAFolderNothingTouchesTheDisk) {
    Storage storage(std::nullopt, _fileSystem);
    storage.Root()->Set("x", StorageValue(1));
    EXPECT_FALSE(storage.Save());
    // Load replaces the tree even though there is nothing to read, so the "x" set above is gone.
    storage.Load();
    EXPECT_TRUE(storage.Root()->Empty());
    // Goes through all the steps, so even a listing or an attempt to create a folder would be
    // noticed.
    for (std::size_t step = 0; step < engine::FileStepCount; ++step)
        EXPECT_EQ(_fileSystem.CallCount(static_cast<FileStep>(step)), 0);
}

// The first request for a name creates the map and attaches it to the root; later requests return
// that same object, so changes made through it are part of the next save.
TEST_F(StorageFiles, GetDictionaryReturnsTheLiveSubDictionary) {
    auto storage = Open();
    StorageMapPtr first = storage->GetDictionary("A");
    EXPECT_EQ(storage->GetDictionary("A"), first);
    EXPECT_TRUE(storage->Root()->Contains("A"));
    // An empty name still yields a usable map, so callers need no null check, but it is not
    // attached to the root and what is put in it is not saved.
    StorageMapPtr loose = storage->GetDictionary("");
    loose->Set("x", StorageValue(1));
    EXPECT_FALSE(storage->Root()->Contains(""));
}

// Session has no path, which is the case where a storage never touches the disk. The Game folder
// lies below the player's folder.
TEST(Lifecycles, FoldersAndSafePlayerNames) {
    struct Row {
        kor::StorageLifecycle lifecycle;
        const char* player;
        std::optional<std::string> path;
    };
    // Letters, digits and ". _ ~ -" stay as they are; other bytes become a percent sign and two
    // uppercase hex digits, so a slash turns into %2F and a three-byte UTF-8 character into three
    // such groups. Dots are escaped only when the whole name is "." or "..", which would otherwise
    // mean a folder of their own; in "../../etc" escaping the slashes is enough to keep it one
    // folder name. An empty name falls back to "Player".
    const Row rows[] = {
        {kor::StorageLifecycle::Forever, "p", "/data/Storage"},
        {kor::StorageLifecycle::Purchases, "p", "/data/Storage/P"},
        {kor::StorageLifecycle::Player, "Player", "/data/Storage/Player"},
        {kor::StorageLifecycle::Game, "Bob 7", "/data/Storage/Bob%207/Game"},
        {kor::StorageLifecycle::Session, "p", std::nullopt},
        {kor::StorageLifecycle::Player, "../../etc", "/data/Storage/..%2F..%2Fetc"},
        {kor::StorageLifecycle::Player, "..", "/data/Storage/%2E%2E"},
        {kor::StorageLifecycle::Player, ".", "/data/Storage/%2E"},
        {kor::StorageLifecycle::Player, "", "/data/Storage/Player"},
        {kor::StorageLifecycle::Player, "a\\b", "/data/Storage/a%5Cb"},
        {kor::StorageLifecycle::Player, "a\nb\x01", "/data/Storage/a%0Ab%01"},
        {kor::StorageLifecycle::Player, "Ali.Reza_~-", "/data/Storage/Ali.Reza_~-"},
        {kor::StorageLifecycle::Player, "\xE5\xBC\xA0", "/data/Storage/%E5%BC%A0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(kor::Lifecycles::GetPath(row.lifecycle, row.player, "/data"), row.path) << row.player;
}

}  // namespace
