/*
 * Checks the static StorageController from a fresh start through saving, reloading, replacing the
 * cloud part from text, and migrating. The fixture initializes the controller over a temporary
 * folder, a file system that can be told to fail, and a clock it supplies, then shuts it down
 * after the test so that static state does not carry over. Tests change the tree through the root
 * views or inside a SerializeEvent handler, call Save, and then examine the Data1 file, the
 * recorded log or a reopened controller. Calling Open a second time stands for a new run over the
 * same folder. The last test needs no initialized controller and so uses no fixture.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "StorageTestSupport.h"
#include "engine/core/Application.h"
#include "engine/platform/FaultyFileSystem.h"
#include "foundation/values/Base64.h"
#include "foundation/migrations/MigrationException.h"
#include "foundation/migrations/Migrator.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageFormatException.h"

namespace {

using engine::FileStep;
using engine::LogType;
using kor::DateTime;
using kor::DateTimeKind;
using kor::Storage;
using kor::StorageController;
using kor::StorageDictionary;
using kor::StorageMap;
using kor::StorageMapPtr;
using kor::StorageValue;
using kor::StorageWarning;
using kor::testing::LogRecorder;
using kor::testing::TempFolder;

// Tick count that the fixture's clock reports. FreshInstallSavesTheFourRootsAndTheBookkeeping
// expects the same number back in the saved file.
constexpr std::int64_t Start = 638000000000000000;

// GoogleTest calls TearDown before it destroys the fixture's members. That order matters: the
// clock given to Initialize captures this, so the controller must be shut down while the fixture
// still exists.
class StorageControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { StorageController::Shutdown(); }

    // Also called in the middle of a test, after a Save, to load what was written. The folder
    // stays the same between calls, so values that survive a second Open came from disk.
    void Open() {
        StorageController::Initialize(_temp / "Storage", _fileSystem,
                                      [this] { return DateTime(_now, DateTimeKind::Utc); });
    }

    // Reads through the real file system rather than _fileSystem, so an injected failure cannot
    // disturb the check itself. EXPECT_TRUE records a failed read but lets the function go on to
    // Decode, which is why callers test the result for null before using it.
    StorageMapPtr ReadFile(const std::string& name) {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(engine::FileSystem::Real().ReadFile(_temp / ("Storage/" + name), bytes));
        return Storage::Decode(bytes);
    }

    // Returns a sorted set, so comparisons do not depend on the order in which the map holds its
    // entries.
    static std::set<std::string> Keys(const StorageMap& map) {
        std::set<std::string> keys;
        for (const auto& entry : map) keys.emplace(entry.Key());
        return keys;
    }

    TempFolder _temp;
    engine::FaultyFileSystem _fileSystem;
    // The clock lambda reads this member at the time of the call, since it captures this and not
    // the value. A change made after Open would therefore be seen by the controller.
    std::int64_t _now = Start;
};

TEST_F(StorageControllerTest, FreshInstallSavesTheFourRootsAndTheBookkeeping) {
    for (const StorageDictionary* view : {&StorageController::GameRoot(), &StorageController::ForeverRoot(),
                                          &StorageController::DeviceRoot(), &StorageController::PurchaseRoot()})
        EXPECT_TRUE(view->InternalDictionary()->Empty());
    // GameRoot lives inside CloudStorageRoot rather than beside it, so the cloud part has one
    // entry even before anything is written. This is also why GameRoot is missing from the
    // top-level keys expected in the file below.
    EXPECT_EQ(Keys(*StorageController::CloudStorageRoot().InternalDictionary()), std::set<std::string>{"GameRoot"});

    ASSERT_TRUE(StorageController::Save());
    StorageMapPtr file = ReadFile("Data1");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Keys(*file), (std::set<std::string>{"CloudStorageRoot", "ForeverRoot", "DeviceRoot", "PurchaseRoot",
                                                  "~Creation~", "~Update~", "~Version~"}));
    // The expected map is a new object, so this compares contents and not pointers. GameRoot is
    // still empty here: a plain save adds no migration version to it.
    EXPECT_EQ(*file->Find("CloudStorageRoot"),
              StorageValue(std::make_shared<StorageMap>(StorageMap{{"GameRoot", StorageValue::NewDictionary()}})));
    EXPECT_EQ(*file->Find("DeviceRoot"), StorageValue::NewDictionary());
    EXPECT_EQ(*file->Find("~Version~"), StorageValue(std::int64_t{1}));
    // The creation time is expected as the bare tick count, without the offset that
    // StorageDictionary adds when it stores a UTC DateTime.
    EXPECT_EQ(*file->Find("~Creation~"), StorageValue(Start));
}

TEST_F(StorageControllerTest, SaveSerializesWritesThenAnnounces) {
    std::vector<std::string> calls;
    // Writes to the tree while the save is already running. Finding 7 in the file shows that
    // SerializeEvent is raised before the tree is written, so managers can put their current state
    // into the same save.
    auto serialize = [&] {
        calls.push_back("serialize");
        StorageController::GameRoot().GetStorageDict("GameState").Set("Level", 7);
    };
    // Reads the file from inside the handler, which pins the order: by the time SerializedEvent is
    // raised, the new contents are on disk.
    auto serialized = [&] {
        calls.push_back("serialized");
        StorageMapPtr file = ReadFile("Data1");
        const StorageValue* cloud = file ? file->Find("CloudStorageRoot") : nullptr;
        EXPECT_NE(cloud, nullptr) << "the file exists when SerializedEvent runs";
        if (cloud) {
            StorageDictionary saved(*cloud->TryGet<StorageMapPtr>());
            EXPECT_EQ(saved.GetStorageDict("GameRoot").GetStorageDict("GameState").Get("Level", 0), 7);
        }
    };
    StorageController::SerializeEvent() += serialize;
    StorageController::SerializeEvent() += [&] { calls.push_back("second"); };
    StorageController::SerializedEvent() += serialized;
    ASSERT_TRUE(StorageController::Save());
    // Handlers of one event run in the order they were added, and the announcement comes after
    // both of them.
    EXPECT_EQ(calls, (std::vector<std::string>{"serialize", "second", "serialized"}));

    Open();  // a new run reads the file back
    EXPECT_EQ(StorageController::GameRoot().GetStorageDict("GameState").Get("Level", 0), 7);
}

// An exception from a SerializeEvent handler passes out of Save to the caller. It comes before the
// write, so no file is created and SerializedEvent is not raised; a half-serialized tree does not
// reach the disk.
TEST_F(StorageControllerTest, AHandlerErrorAbortsTheSave) {
    bool announced = false;
    StorageController::SerializeEvent() += [] { throw std::runtime_error("manager broke"); };
    StorageController::SerializedEvent() += [&] { announced = true; };
    EXPECT_THROW(StorageController::Save(), std::runtime_error);
    EXPECT_FALSE(announced);
    EXPECT_FALSE(_fileSystem.FileExists(_temp / "Storage/Data1"));
}

TEST_F(StorageControllerTest, ASaveAskedForWhileOneRunsFollowsItInsteadOfNesting) {
    // A handler of each event asks for a save once (as an upload after a save, or a manager that
    // saves from its serialization, would): each request waits for the running save to end.
    std::vector<std::string> calls;
    std::vector<bool> nestedResults;
    int level = 7;
    // std::exchange clears these flags as it reads them, so each handler asks for one extra save
    // and stays quiet during the follow-up.
    bool askFromSerialize = true;
    bool askFromSerialized = true;
    StorageController::SerializeEvent() += [&] {
        calls.push_back("serialize");
        StorageController::GameRoot().GetStorageDict("GameState").Set("Level", level);
        // Save returns false to a caller inside a running save, because nothing has been written
        // for that request yet. The outer Save still returns true.
        if (std::exchange(askFromSerialize, false)) nestedResults.push_back(StorageController::Save());
    };
    StorageController::SerializedEvent() += [&] {
        calls.push_back("serialized");
        if (std::exchange(askFromSerialized, false)) {
            level = 8;  // a change made after the first write, which the follow-up must keep
            nestedResults.push_back(StorageController::SaveInBackground());
        }
    };
    ASSERT_TRUE(StorageController::Save());
    // Two requests were made, one from each event, yet there is one follow-up: they merge into a
    // single further round. The calls are therefore two pairs, not three.
    EXPECT_EQ(calls, (std::vector<std::string>{"serialize", "serialized", "serialize", "serialized"}));
    EXPECT_EQ(nestedResults, (std::vector<bool>{false, false}));

    Open();
    // The first round wrote 7. The handler then raised level to 8, and the follow-up's
    // SerializeEvent copied it into the tree before the second write.
    EXPECT_EQ(StorageController::GameRoot().GetStorageDict("GameState").Get("Level", 0), 8);
}

// Without a bound, a handler that calls Save from SerializedEvent would keep the outer call going
// forever. After the first save, three follow-ups run, then the last request is dropped with a
// warning and Save still returns true.
TEST_F(StorageControllerTest, AHandlerThatAlwaysAsksForASaveIsFollowedABoundedNumberOfTimes) {
    int serialized = 0;
    bool throwOnce = false;
    StorageController::SerializeEvent() += [&] {
        if (std::exchange(throwOnce, false)) throw std::runtime_error("manager broke");
    };
    StorageController::SerializedEvent() += [&] {
        ++serialized;
        StorageController::Save();
    };
    LogRecorder log;
    EXPECT_TRUE(StorageController::Save());
    EXPECT_EQ(serialized, 4);  // the save and its three follow-ups
    EXPECT_EQ(log.Count(LogType::Warning, "A save was asked for during each of its follow-ups"), 1);

    // An error inside a save drops the guard with it: the next save runs in full.
    throwOnce = true;
    EXPECT_THROW(StorageController::Save(), std::runtime_error);
    serialized = 0;
    EXPECT_TRUE(StorageController::Save());
    // Reaching 4 again shows that the exception left no save marked as running. Had the mark
    // stayed, this call would have been taken for a nested request, returning false with no
    // handler run.
    EXPECT_EQ(serialized, 4);
}

TEST_F(StorageControllerTest, AFailedWriteIsNeverAnnouncedAsASave) {
    int announced = 0;
    StorageController::SerializedEvent() += [&] { ++announced; };
    // The injected error strikes one write. The second Save below succeeds without anything being
    // reset on _fileSystem.
    _fileSystem.FailAt(FileStep::Write, ENOSPC);
    LogRecorder log;
    // A write failure is reported by the return value, the log and StorageWarning, not by an
    // exception, unlike an error thrown by a handler. ENOSPC is what becomes DiskFull.
    EXPECT_FALSE(StorageController::Save());
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(StorageController::StorageWarning(), StorageWarning::DiskFull);
    EXPECT_EQ(log.Count(LogType::Error, "Unable to save dictionary to "), 1);

    EXPECT_TRUE(StorageController::Save());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(StorageController::StorageWarning(), StorageWarning::DiskFull) << "kept for the rest of the run";
}

TEST_F(StorageControllerTest, ReplacingWithAnEmptyTextLeavesOnlyAMigratedGameRoot) {
    StorageController::CloudStorageRoot().Set("CloudKey", 1);
    StorageController::GameRoot().Set("Old", 1);
    StorageController::DeviceRoot().Set("Device", 2);
    StorageController::ForeverRoot().Set("Forever", 3);
    StorageController::PurchaseRoot().Set("Purchase", 4);
    // Holding this pointer keeps the old map alive, so its address cannot be reused and the
    // inequality check below really proves that a new map was put in place.
    StorageMapPtr oldGameRoot = StorageController::GameRoot().InternalDictionary();

    StorageController::ReplaceGameRootFromString("");
    EXPECT_EQ(Keys(*StorageController::CloudStorageRoot().InternalDictionary()), std::set<std::string>{"GameRoot"});
    // The whole map is compared, so this shows both that the key Old is gone and that the
    // replacement ran the game migrations, which stamped the latest version as an int.
    EXPECT_EQ(*StorageController::GameRoot().InternalDictionary(),
              StorageMap({{"_migration_version_", StorageValue(std::int32_t{kor::Migrator::LatestGameMigrationVersion()})}}));
    EXPECT_NE(StorageController::GameRoot().InternalDictionary(), oldGameRoot);
    EXPECT_EQ(StorageController::DeviceRoot().Get("Device", 0), 2);
    EXPECT_EQ(StorageController::ForeverRoot().Get("Forever", 0), 3);
    EXPECT_EQ(StorageController::PurchaseRoot().Get("Purchase", 0), 4);
    // The map reachable from the engine's root and the one behind the view must be the same
    // object. If the view alone were switched, later changes made through it would be missing from
    // the saved tree.
    EXPECT_EQ(StorageController::Engine().Root()->Find("CloudStorageRoot")->AsDictionary(),
              StorageController::CloudStorageRoot().InternalDictionary().get()) << "the views follow the tree";
}

TEST_F(StorageControllerTest, SaveTextRoundTripsTheCloudPart) {
    StorageController::CloudStorageRoot().Set("CloudKey", std::string("c"));
    StorageController::GameRoot().GetStorageDict("GameState").Set("Gold", kor::Decimal(5));
    // A current save: the migrations have nothing left to do on it, so the text comes back as it was.
    StorageController::GameRoot().Set(std::string(kor::Migrator::MigrationVersionKey),
                                      kor::Migrator::LatestGameMigrationVersion());
    // Copies the top-level map, so the change to CloudKey below does not show up in it.
    StorageMap before = *StorageController::CloudStorageRoot().InternalDictionary();
    std::string text = StorageController::StorageToString(StorageController::CloudStorageRoot());

    // Makes the live tree differ from the text, so the final comparison can succeed only if the
    // replacement really restored the old value.
    StorageController::CloudStorageRoot().Set("CloudKey", std::string("changed"));
    StorageController::ReplaceGameRootFromString(text);
    StorageMap after = *StorageController::CloudStorageRoot().InternalDictionary();
    EXPECT_EQ(after, before);
}

TEST_F(StorageControllerTest, ATextThatFailsToDecodeOrMigrateLeavesTheTreeAlone) {
    StorageController::GameRoot().Set("Current", 1);
    // The pointer and the copy serve two checks: that the same map object is still in place after
    // a failure, and that its contents were not altered along the way.
    StorageMapPtr cloud = StorageController::CloudStorageRoot().InternalDictionary();
    StorageMap before = *cloud;

    auto corrupt = std::make_shared<StorageMap>();
    // The version is stored as text where the migrator expects an int. The extra key New would
    // give away a tree that was swapped in before the migration failed.
    corrupt->Set("GameRoot", StorageValue(std::make_shared<StorageMap>(
                                 StorageMap{{"_migration_version_", StorageValue("5")}, {"New", StorageValue(1)}})));
    auto notADictionary = std::make_shared<StorageMap>(StorageMap{{"GameRoot", StorageValue(1)}});

    struct Row {
        const char* what;
        std::string text;
        std::string message;
    };
    // The rows fail at successive stages: Base64 decoding, the type of the root, the migration
    // version, and the type of GameRoot. Whatever the stage, decoding and migration must finish
    // before the live tree is touched.
    const std::vector<Row> rows = {
        {"not Base64", "%%%", "The save text is not valid Base64."},
        {"null root", "bg==", "The save text holds no dictionary."},
        {"a list", "WwA=", "The root is a list, not a dictionary."},
        {"corrupt migration version", Storage::DictToString(corrupt),
         "Game Migration failed! MigrationVersion has been corrupted! Expected int between 0 and " +
             std::to_string(kor::Migrator::LatestGameMigrationVersion()) + ", Found 5 "},
        {"game root not a dictionary", Storage::DictToString(notADictionary),
         "Found int at _storage[GameRoot]. Expecting dictionary"},
    };
    for (const Row& row : rows) {
        // Stays in place if nothing is thrown, and matches no row, so a missing exception shows up
        // as a failed comparison.
        std::string message = "(no error)";
        try {
            StorageController::ReplaceGameRootFromString(row.text);
        } catch (const std::exception& error) {
            message = error.what();
        }
        EXPECT_EQ(message, row.message) << row.what;
        EXPECT_EQ(StorageController::CloudStorageRoot().InternalDictionary(), cloud) << row.what;
        EXPECT_EQ(*cloud, before) << row.what;
        EXPECT_EQ(StorageController::GameRoot().Get("Current", 0), 1) << row.what;
    }
    // The loop catches std::exception and compares texts, so the concrete types are checked here:
    // a migration problem and an unreadable text can be told apart by the caller.
    EXPECT_THROW(StorageController::ReplaceGameRootFromString(Storage::DictToString(corrupt)), kor::MigrationException);
    EXPECT_THROW(StorageController::ReplaceGameRootFromString("%%%"), kor::StorageFormatException);
}

// Unlike ReplaceGameRootFromString, StringToStorage turns a decoding failure into an empty
// dictionary and one warning, so the caller needs no try block.
TEST_F(StorageControllerTest, StringToStorageNeverFailsAndNeverLogsTheText) {
    LogRecorder log;
    // A valid text for an empty dictionary also gives an empty result. The silent log is what
    // separates it from a failure.
    EXPECT_TRUE(StorageController::StringToStorage("ewA=").InternalDictionary()->Empty());
    EXPECT_TRUE(log.Messages().empty());

    auto tree = std::make_shared<StorageMap>(StorageMap{{"token", StorageValue("SECRET-SESSION-TOKEN")}});
    StorageDictionary decoded = StorageController::StringToStorage(Storage::DictToString(tree));
    EXPECT_EQ(decoded.Get("token", ""), "SECRET-SESSION-TOKEN");

    // A text that decodes as Base64 but is cut short: its content must not reach the log.
    std::vector<std::uint8_t> bytes = Storage::Encode(tree);
    bytes.pop_back();
    // Encoding the shortened bytes again gives valid Base64, so the failure arises in the binary
    // reader and not in the Base64 step.
    std::string cut = kor::Base64::Encode(bytes);
    struct Row {
        std::string text;
        std::string reason;
    };
    const std::vector<Row> rows = {{"this is not base64", "The save text is not valid Base64."},
                                   {cut, "Unexpected end of stream."},
                                   {"bg==", "it holds no dictionary"}};
    for (const Row& row : rows) {
        log.Clear();
        StorageDictionary result = StorageController::StringToStorage(row.text);
        EXPECT_TRUE(result.InternalDictionary()->Empty());
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].first, LogType::Warning);
        // The warning gives the length of the text and the reason. For "bg==" it ends in "Text of
        // 4 characters: it holds no dictionary".
        EXPECT_EQ(log.Messages()[0].second, "Could not convert string to storage! Text of " +
                                                std::to_string(row.text.size()) + " characters: " + row.reason);
        EXPECT_EQ(log.Messages()[0].second.find(row.text), std::string::npos);
    }
}

TEST_F(StorageControllerTest, MigrateRunsTheForeverDeviceAndGameLists) {
    // Sets up data in the form that precedes the migrations: a false setting, and a Gold amount
    // lying directly in Undelivered. Afterwards the setting is true and the amount is found under
    // Currencies.
    StorageController::DeviceRoot().GetStorageDict("Settings").Set("AuthenticationAllowed", false);
    StorageController::ForeverRoot().GetStorageDict("ServerGifts").GetStorageDict("Undelivered").Set("Gold", kor::Decimal(3));
    StorageController::Migrate();
    EXPECT_TRUE(StorageController::DeviceRoot().GetStorageDict("Settings").Get("AuthenticationAllowed", false));
    StorageDictionary reward = StorageController::ForeverRoot().GetStorageDict("ServerGifts").GetStorageDict("Undelivered");
    EXPECT_EQ(reward.GetStorageDict("Currencies").Get("Gold", kor::Decimal(0)), kor::Decimal(3));
    EXPECT_TRUE(reward.GetList<StorageDictionary>("Buildings").empty());
    // The default of -1 makes a missing version fail the check. The three roots carry separate
    // version numbers: Forever and Device end at 1, Game at the migrator's latest.
    EXPECT_EQ(StorageController::ForeverRoot().Get("_migration_version_", -1), 1);
    EXPECT_EQ(StorageController::DeviceRoot().Get("_migration_version_", -1), 1);
    EXPECT_EQ(StorageController::GameRoot().Get("_migration_version_", -1), kor::Migrator::LatestGameMigrationVersion());
}

TEST(StorageControllerPath, IsTheStorageFolderOfThePersistentDataFolder) {
    engine::Application::SetPersistentDataPath("/tmp/kor5-data");
    EXPECT_EQ(StorageController::StoragePath(), "/tmp/kor5-data/Storage");
    // The path is static and outlives this test, so it is cleared to keep it from reaching tests
    // that run later in the same process.
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
