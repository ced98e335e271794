/*
 * Checks how asset names are resolved to files below a content root and read as text or bytes.
 * Each test gets its own temporary folder, with the root pointing at a subfolder and one file
 * lying outside it. The root is static state, so it is set before each test and cleared
 * afterwards. The last test also changes the process environment and puts it back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// The view carries its length, so zero bytes are written too. The temporary stream closes at the
// end of the statement, which makes the file complete on return.
void WriteFile(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A content folder inside a temporary folder that also holds a file outside the content folder.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string then holds the real name.
        std::string pattern = (fs::temp_directory_path() / "kor5-resources-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _content = _folder / "content";
        WriteFile(_folder / "secret.txt", "outside");
        WriteFile(_content / "greeting.txt", "hello");
        WriteFile(_content / "greeting.json", "{}");
        WriteFile(_content / "kor5.objects.properties", "a=1");
        WriteFile(_content / "localization" / "English.txt", "\xEF\xBB\xBFkey=text");
        // The explicit length is needed because the content starts with a zero byte, where a plain
        // C string would end.
        WriteFile(_content / "data.bytes", std::string("\0\1\xFF", 3));
        fs::create_directories(_content / "folder");
        Resources::SetContentRoot(_content);
    }
    void TearDown() override {
        // Without this, later tests would keep a root that the next line deletes.
        Resources::SetContentRoot({});
        fs::remove_all(_folder);
    }

    fs::path _folder;
    fs::path _content;
};

TEST_F(ResourcesTest, FindsAssetsWithOrWithoutTheirExtension) {
    EXPECT_EQ(Resources::LoadText("greeting.json"), "{}") << "the path as given comes first";
    EXPECT_EQ(Resources::LoadText("greeting"), "hello") << ".txt is tried before .json";
    EXPECT_EQ(Resources::LoadText("kor5.objects"), "a=1");
    EXPECT_EQ(Resources::LoadText("localization/English"), "key=text") << "without the byte-order mark";
    EXPECT_EQ(Resources::Find("data"), _content / "data.bytes");
}

TEST_F(ResourcesTest, BytesAreReturnedExactly) {
    EXPECT_EQ(Resources::LoadBytes("data"), (std::vector<std::uint8_t>{0, 1, 255}));
    auto withMark = Resources::LoadBytes("localization/English");
    ASSERT_TRUE(withMark);
    // Three bytes of mark plus the eight of "key=text".
    EXPECT_EQ(withMark->size(), 11u) << "binary reads keep the byte-order mark";
}

TEST_F(ResourcesTest, MissingAssetsAndFoldersAreNoAsset) {
    EXPECT_EQ(Resources::LoadText("nothing"), std::nullopt);
    EXPECT_EQ(Resources::LoadBytes("localization/Farsi"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("folder"), std::nullopt);
}

TEST_F(ResourcesTest, PathsLeavingTheContentFolderAreRefused) {
    const std::string absolute = (_folder / "secret.txt").string();
    // The last entry needs its length of 10, or it would end at the zero byte and become the valid
    // name "greeting".
    for (std::string path : {std::string("../secret"), std::string("../secret.txt"), std::string("localization/../../secret"),
                             std::string("..\\secret"), std::string(".."), absolute, std::string(""),
                             std::string("greeting\0x", 10)}) {
        EXPECT_FALSE(Resources::IsValidPath(path)) << path;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(Resources::LoadBytes(path), std::nullopt) << path;
    }
    EXPECT_TRUE(Resources::IsValidPath("localization/English"));
    // Two dots inside a name are not a step to the parent folder.
    EXPECT_TRUE(Resources::IsValidPath("a..b/c"));
}

TEST_F(ResourcesTest, RootComesFromTheSetterThenTheEnvironmentThenTheBuild) {
    EXPECT_EQ(Resources::ContentRoot(), _content);
    Resources::SetContentRoot({});
    const char* before = std::getenv("KOR5_CONTENT_DIR");
    // Copied, because changing the environment may invalidate the pointer from getenv.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    ::unsetenv("KOR5_CONTENT_DIR");
    // Outside quotes this name is a macro set by the build, not the environment variable.
    EXPECT_EQ(Resources::ContentRoot(), fs::path(KOR5_CONTENT_DIR));
    auto settings = Resources::LoadText("settings");
    ASSERT_TRUE(settings) << "the game's own content folder holds settings.properties";
    EXPECT_NE(settings->find("GameServer.Host"), std::string::npos);

    ::setenv("KOR5_CONTENT_DIR", _content.c_str(), 1);
    // No setter was called in between, so the variable is read afresh and not remembered from the
    // earlier lookup.
    EXPECT_EQ(Resources::ContentRoot(), _content);
    EXPECT_EQ(Resources::LoadText("greeting"), "hello");
    if (saved) ::setenv("KOR5_CONTENT_DIR", saved->c_str(), 1);
    else ::unsetenv("KOR5_CONTENT_DIR");
}

}  // namespace
