// The servers' SQLite wrapper: schema versions per component, whole-or-nothing transactions, values
// bound as parameters, and a file that keeps its rows across a reopening.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "devserver/storage/SqliteDatabase.h"

namespace {

using kor::devserver::SqliteDatabase;
using kor::devserver::SqliteError;
using kor::devserver::SqliteTransaction;

// Checks that the SQLite wrapper counts migrations per component, undoes transactions that are not
// committed, and returns bound values unchanged even after the file is reopened. Most of the work
// needs no file and runs in memory; the reopening test gets an emptied folder from FreshFolder,
// named with the process id. Rows are read by calling Step until it returns false; columns count
// from 0, bound parameters from 1.
std::filesystem::path FreshFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("kor5-sqlite-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(SqliteDatabaseTest, EachComponentMigratesOnItsOwnAndAFailedStepKeepsTheLastGoodVersion) {
    auto database = SqliteDatabase::Open(std::string(SqliteDatabase::InMemory));
    // The version is the number of steps done, so two steps give version 2.
    database->Migrate("first", {"CREATE TABLE a (x TEXT)", "ALTER TABLE a ADD COLUMN y INTEGER"});
    database->Migrate("second", {"CREATE TABLE b (z TEXT)"});
    EXPECT_EQ(database->SchemaVersion("first"), 2);
    EXPECT_EQ(database->SchemaVersion("second"), 1);
    EXPECT_EQ(database->SchemaVersion("third"), 0);

    // Running the same steps again does nothing (a restarted server).
    database->Migrate("first", {"CREATE TABLE a (x TEXT)", "ALTER TABLE a ADD COLUMN y INTEGER"});
    // Had the steps run again, CREATE TABLE a would have failed because the table exists.
    EXPECT_EQ(database->SchemaVersion("first"), 2);

    // A third step that fails leaves version 2 and no half of the step behind.
    EXPECT_THROW(database->Migrate("first", {"CREATE TABLE a (x TEXT)", "ALTER TABLE a ADD COLUMN y INTEGER",
                                             "CREATE TABLE c (w TEXT); CREATE TABLE a (again TEXT)"}),
                 SqliteError);
    EXPECT_EQ(database->SchemaVersion("first"), 2);
    // Table c was created before the step's second statement failed, so this error proves it was
    // rolled back.
    EXPECT_THROW(database->Execute("SELECT * FROM c"), SqliteError);
}

TEST(SqliteDatabaseTest, ATransactionNotCommittedLeavesNothing) {
    auto database = SqliteDatabase::Open(std::string(SqliteDatabase::InMemory));
    database->Execute("CREATE TABLE t (v TEXT)");
    {
        SqliteTransaction transaction(*database);
        // The scope ends without Commit, and the transaction's destructor undoes the insert.
        database->Prepare("INSERT INTO t (v) VALUES (?1)").Bind(1, "lost").Run();
    }
    {
        SqliteTransaction transaction(*database);
        database->Prepare("INSERT INTO t (v) VALUES (?1)").Bind(1, "kept").Run();
        transaction.Commit();
    }
    auto rows = database->Prepare("SELECT v FROM t");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Text(0), "kept");
    EXPECT_FALSE(rows.Step());
}

TEST(SqliteDatabaseTest, BoundTextIsStoredAsItIsAndAFileKeepsItAcrossAReopening) {
    const auto folder = FreshFolder("reopen");
    const std::string path = (folder / "servers.sqlite").string();
    // Quotes, a statement end and a NUL byte: all data, never SQL.
    const std::string hostile = std::string("x'); DROP TABLE t; --\"") + '\0' + "tail";
    {
        // The scope closes the database before it is opened again below.
        auto database = SqliteDatabase::Open(path);
        database->Migrate("test", {"CREATE TABLE t (v TEXT)"});
        database->Prepare("INSERT INTO t (v) VALUES (?1)").Bind(1, hostile).Run();
        database->Prepare("INSERT INTO t (v) VALUES (?1)").BindNull(1).Run();
    }
    auto database = SqliteDatabase::Open(path);
    EXPECT_EQ(database->SchemaVersion("test"), 1);
    auto rows = database->Prepare("SELECT v FROM t ORDER BY rowid");
    ASSERT_TRUE(rows.Step());
    // std::string compares by length, so text cut off at the NUL byte would fail here.
    EXPECT_EQ(rows.Text(0), hostile);
    ASSERT_TRUE(rows.Step());
    // NULL comes back as no value, not as empty text.
    EXPECT_FALSE(rows.OptionalText(0).has_value());
    std::filesystem::remove_all(folder);
}

TEST(SqliteDatabaseTest, AFolderThatCannotHoldTheFileFailsToOpen) {
    // SQLite creates a missing file but not a missing folder.
    EXPECT_THROW(SqliteDatabase::Open("/nonexistent-folder-of-kor5/servers.sqlite"), SqliteError);
}

}  // namespace
