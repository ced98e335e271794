/*
 * Exercises the preference store against a real file in a temporary folder made for each test.
 * Setters change values in memory, `Save` writes them out, and naming the storage file again drops
 * the memory so that the next read comes from disk. Most tests follow that order: set, save,
 * reload, read. The store is static, so the fixture points it at the new folder first and detaches
 * it before the folder is deleted.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ProcessLocale.h"
#include "engine/platform/FaultyFileSystem.h"
#include "engine/platform/Preferences.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;

// Binary mode keeps line endings as they are, so comparisons are byte for byte. A file that cannot
// be opened reads as empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kor5-prefs-XXXXXX").string();
        // `mkdtemp` replaces the X characters in place, so it needs a writable buffer, and
        // `pattern` holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _file = (_folder / "data" / "preferences").string();  // the folder does not exist yet
        Preferences::SetStorageFile(_file);
    }
    void TearDown() override {
        Preferences::SetStorageFile("");
        fs::remove_all(_folder);
    }

    // Forgets what is in memory so that the next read loads the file again.
    void Reload() { Preferences::SetStorageFile(_file); }

    fs::path _folder;
    std::string _file;
};

TEST_F(PreferencesTest, ValuesSurviveARoundTripThroughTheFile) {
    // The file means the same on every device: a decimal-comma locale changes nothing.
    engine::test::ProcessLocale locale(engine::test::DecimalCommaLocale);
    ASSERT_TRUE(locale.Active()) << engine::test::DecimalCommaLocale << " is not installed (tools/setup generates it)";
    Preferences::SetInt("Level", -42);
    // 0.1 has no exact binary form, so the plain equality after the reload holds only if enough
    // digits were written.
    Preferences::SetFloat("Volume", 0.1f);
    // The file holds one `key=value` entry per line, so an equals sign, a backslash or a line
    // break inside a value or key must be escaped to come back unchanged.
    Preferences::SetString("Name", "a=b\\c\nd\r\xE4\xB8\xAD");
    Preferences::SetString("Empty", "");
    Preferences::SetInt("odd=key\nwith\\breaks", 7);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(fs::exists(_file + ".tmp"));

    Reload();
    EXPECT_EQ(Preferences::GetInt("Level"), -42);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.1f) << "floats read back exactly";
    EXPECT_EQ(Preferences::GetString("Name"), "a=b\\c\nd\r\xE4\xB8\xAD");
    EXPECT_TRUE(Preferences::HasKey("Empty"));
    // A stored empty string is a value, not a missing key, so the default is not used.
    EXPECT_EQ(Preferences::GetString("Empty", "default"), "");
    EXPECT_EQ(Preferences::GetInt("odd=key\nwith\\breaks"), 7);
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Preferences::SetInt("Count", 3);
    Preferences::SetString("Text", "5");
    EXPECT_EQ(Preferences::GetInt("Absent", 9), 9);
    // Types are not converted: the integer 3 is not returned as 3.0, nor is the text "5" read as a
    // number.
    EXPECT_EQ(Preferences::GetFloat("Count", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetInt("Text", -1), -1);
    EXPECT_EQ(Preferences::GetString("Count", "none"), "none");
    Preferences::SetFloat("Count", 2.5f);  // a new type replaces the old value
    EXPECT_EQ(Preferences::GetFloat("Count"), 2.5f);
    EXPECT_EQ(Preferences::GetInt("Count"), 0);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFile) {
    Preferences::SetInt("Keep", 1);
    Preferences::SetInt("Drop", 2);
    Preferences::DeleteKey("Drop");
    // Deleting a key that does not exist has no effect and does not hinder the save.
    Preferences::DeleteKey("NeverThere");
    ASSERT_TRUE(Preferences::Save());
    Reload();
    EXPECT_TRUE(Preferences::HasKey("Keep"));
    EXPECT_FALSE(Preferences::HasKey("Drop"));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("Keep"));
    ASSERT_TRUE(Preferences::Save());
    Reload();
    EXPECT_FALSE(Preferences::HasKey("Keep"));
    EXPECT_EQ(ReadText(_file), "");
}

TEST_F(PreferencesTest, UnsavedChangesAreNotInTheFile) {
    Preferences::SetInt("Saved", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("Unsaved", 2);
    Reload();
    EXPECT_TRUE(Preferences::HasKey("Saved"));
    EXPECT_FALSE(Preferences::HasKey("Unsaved"));
}

TEST_F(PreferencesTest, AFailedSaveLeavesThePreviousFileWhole) {
    Preferences::SetString("Name", "old");
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadText(_file);

    // Each round fails one stage of the save: writing, flushing, or moving the temporary file into
    // place.
    for (engine::FileStep step : {engine::FileStep::Write, engine::FileStep::Flush, engine::FileStep::Move}) {
        engine::FaultyFileSystem faulty;
        faulty.FailAlways(step, ENOSPC);
        // Setting the storage file forgets unsaved values, so this must come before the new name
        // is set.
        Preferences::SetStorageFile(_file, faulty);
        Preferences::SetString("Name", "new");
        EXPECT_FALSE(Preferences::Save()) << static_cast<int>(step);
        EXPECT_EQ(ReadText(_file), before) << static_cast<int>(step);
        EXPECT_FALSE(fs::exists(_file + ".tmp")) << "the partial temporary file is removed";

        faulty.Clear();
        EXPECT_TRUE(Preferences::Save()) << "the change stayed pending and is written once the disk has room";
        Reload();
        EXPECT_EQ(Preferences::GetString("Name"), "new");
        // Puts the old value back on disk, so the next round again starts from the contents in
        // `before`.
        Preferences::SetString("Name", "old");
        ASSERT_TRUE(Preferences::Save());
    }
}

TEST_F(PreferencesTest, UnreadableLinesAreSkipped) {
    fs::create_directories(fs::path(_file).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on file
    // before the reload. The bad lines have no entry form, an unknown type letter, a value that is
    // no number, and a backslash with nothing after it to escape. `Ratio` follows three of them
    // and must still load.
    std::ofstream(_file, std::ios::binary) << "i Good=5\ngarbage\nx Bad=1\ni NotANumber=abc\nf Ratio=0.25\ns Dangling=tail\\\n";
    Reload();
    EXPECT_EQ(Preferences::GetInt("Good"), 5);
    EXPECT_EQ(Preferences::GetFloat("Ratio"), 0.25f);
    EXPECT_FALSE(Preferences::HasKey("Bad"));
    EXPECT_FALSE(Preferences::HasKey("NotANumber"));
    EXPECT_FALSE(Preferences::HasKey("Dangling"));
}

TEST_F(PreferencesTest, WithoutAStorageFileNothingIsSaved) {
    Preferences::SetStorageFile("");
    Preferences::SetInt("Level", 1);
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
    // The value stays usable in memory, but the save reports failure instead of pretending to
    // succeed.
    EXPECT_FALSE(Preferences::Save());
}

}  // namespace
