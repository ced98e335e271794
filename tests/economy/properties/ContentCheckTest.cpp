// The look over the installed content on hostile copies of content/: each damage is refused with the
// file, the line and the reason, and the shipped content passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/Resources.h"
#include "foundation/storage/StorageTestSupport.h"
#include "registry/ContentCheck.h"

namespace kor {
namespace {

namespace fs = std::filesystem;

// Binary mode hands over the bytes as they lie on disk, without line-end translation, so a damaged
// copy differs from the shipped file only by the damage put in. A file that cannot be opened
// yields an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The line (from 1) on which `needle` first stands.
std::size_t LineOf(const std::string& text, const std::string& needle) {
    const std::size_t at = text.find(needle);
    return at == std::string::npos ? 0 : static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
}
// Text that ends with a line break counts the empty line after it too: "a\nb\n" gives 3. That is
// the line on which text appended to such a cut would stand.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// A copy of content/ whose every entry links to the shipped one, but for the files written anew.
class HostileContent {
public:
    HostileContent() {
        for (const auto& entry : fs::directory_iterator(KOR5_CONTENT_DIR)) {
            if (entry.path().filename() == "islands") continue;
            fs::create_symlink(entry.path(), Path() / entry.path().filename());
        }
        // This must be a real folder with links inside. Were it itself a link, Write would remove
        // and replace the shipped layouts through it.
        fs::create_directory(Path() / "islands");
        for (const auto& entry : fs::directory_iterator(fs::path(KOR5_CONTENT_DIR) / "islands"))
            fs::create_symlink(entry.path(), Path() / "islands" / entry.path().filename());
    }
    void Write(const std::string& file, const std::string& text) {
        // Removing takes away the link, not its target. Without this step the stream below would
        // follow the link and overwrite the shipped file.
        fs::remove(Path() / file);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the check reads it.
        std::ofstream(Path() / file, std::ios::binary) << text;
    }
    fs::path Path() const { return fs::path(_root.Path()); }

private:
    testing::TempFolder _root;
};

// The message of the refusal, or none when the content passes.
std::optional<std::string> Refusal(const HostileContent& content) {
    // The root is shared by the whole process, so it points at the copy only for the check and is
    // set back to an empty path below.
    engine::Resources::SetContentRoot(content.Path());
    std::optional<std::string> message;
    try {
        ContentCheck::CheckInstalledContent();
    } catch (const ContentError& error) {
        // The text is copied into a string because the error object ends with this handler.
        message = error.what();
    }
    engine::Resources::SetContentRoot({});
    return message;
}

TEST(ContentCheckTest, TheShippedContentPasses) {
    // Nothing is written over here, which also shows that the links themselves cause no refusal;
    // in the damaged cases the refusal then comes from the damage.
    HostileContent content;
    EXPECT_EQ(Refusal(content), std::nullopt);
}

TEST(ContentCheckTest, DamagedContentIsRefusedNamingTheFileTheLineAndTheReason) {
    const std::string config = ReadFile(fs::path(KOR5_CONTENT_DIR) / "kor5.objects.properties");
    const std::string island01 = ReadFile(fs::path(KOR5_CONTENT_DIR) / "islands" / "Island01.txt");
    const std::string island02 = ReadFile(fs::path(KOR5_CONTENT_DIR) / "islands" / "Island02.txt");
    // Cut at the end of a line, and in the middle of one.
    // Cut at the end of a line before the last island's object, which the game cannot run without
    // (a cut at the middle no longer misses one since the configuration grew).
    const std::string half = config.substr(0, config.find("islandTundra.type"));
    // The cut falls where a key begins, so the "connec" appended in its case becomes a last line
    // of its own without a line break.
    const std::string cut = config.substr(0, config.find("connection01to02.type"));
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
    // The text is taken by value, so the shipped original stays as it was, and only the first
    // match changes. If `from` is missing, replace throws std::out_of_range, so a case cannot run
    // on undamaged text unnoticed.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The size stands on the third line, which is the line the refusal must name, ahead of the
    // million cells that follow.
    std::string huge = "island = Island02\nbaseHappiness = 0\nsize = 1024 1024\nbounds = 0 0 0 99999 99999 0\n"
                       "airship = 5 5\ncells\n";
    for (int v = 0; v < 1024; ++v) huge += std::string(1024, 'G') + "\n";
    // Both sides are negated because -2 times -2 is 4 again: a look at the area alone would not
    // notice. The refusal is expected at blocksX.
    const std::string cottage = replaced(replaced(config, "residentialCottage.blocksX = 2", "residentialCottage.blocksX = -2"),
                                         "residentialCottage.blocksY = 2", "residentialCottage.blocksY = -2");
    // The inserted line starts with an escape sequence that clears a terminal, followed by two
    // bytes that never occur in UTF-8.
    const std::string stray = replaced(config, "BuySign.type", "\x1B[2J\xFF\xFE\nBuySign.type");

    struct Case {
        const char* what;
        const char* file;
        std::string text;
        // A fragment the message must contain, not the whole message. Line numbers are computed
        // from the texts where they depend on the shipped files, so edits to those files do not
        // break the cases.
        std::string expected;
    } cases[] = {
        {"a configuration cut in half", "kor5.objects.properties", half,
         "kor5.objects.properties, line " + std::to_string(LineCount(half)) + ": the configuration ends without"},
        {"a configuration cut within a line", "kor5.objects.properties", cut + "connec",
         "kor5.objects.properties, line " + std::to_string(LineCount(cut)) + ": the file ends in the middle of the line 'connec': it is cut short"},
        {"a configuration of binary garbage", "kor5.objects.properties", garbage,
         "kor5.objects.properties, line 1: not a line of text"},
        {"a line of raw bytes", "kor5.objects.properties", stray,
         "kor5.objects.properties, line " + std::to_string(LineOf(stray, "\x1B")) + ": not a line of text (a byte no text holds at column 1)"},
        {"a building of -2 by -2 cells", "kor5.objects.properties", cottage,
         "kor5.objects.properties, line " + std::to_string(LineOf(cottage, "residentialCottage.blocksX")) +
             ": 'residentialCottage.blocksX = -2': a tile's size is a whole number of 1 to 8 cells"},
        {"a building too large for a block", "kor5.objects.properties",
         replaced(config, "communitySchool.blocksX = 3", "communitySchool.blocksX = 9"), "'communitySchool.blocksX = 9'"},
        {"a line that is no entry", "kor5.objects.properties", replaced(config, "BuySign.type", "just words\nBuySign.type"),
         "'just words' is no 'key = value' line"},
        {"an airship platform reaching off the grid", "islands/Island01.txt", replaced(island01, "airship = 18 10", "airship = 1 10"),
         "islands/Island01.txt, line " + std::to_string(LineOf(island01, "airship =")) + ": the airship platform at (1,10) reaches outside the grid"},
        {"a layout of 1024 by 1024 cells", "islands/Island02.txt", huge, "islands/Island02.txt, line 3: a grid side must be 1 to 128"},
        {"a layout of another island", "islands/Island02.txt", island01, "islands/Island02.txt: it is the layout of Island01"},
        {"a layout cut short", "islands/Island02.txt", island02.substr(0, island02.size() / 2), "islands/Island02.txt, line "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh copy, so one damage cannot cause the refusal of the next.
        HostileContent content;
        content.Write(c.file, c.text);
        const std::optional<std::string> refusal = Refusal(content);
        // This must be an ASSERT, since the lines below dereference the refusal; a case that
        // passes the check therefore ends the whole test.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_NE(refusal->find(c.expected), std::string::npos) << *refusal;
        // Whatever the damage, the message must also tell the player to reinstall.
        EXPECT_NE(refusal->find("reinstall"), std::string::npos);
        // No byte of the file reaches the message raw.
        EXPECT_EQ(refusal->find('\x1B'), std::string::npos);
        EXPECT_EQ(refusal->find('\0'), std::string::npos);
    }
}

}  // namespace
}  // namespace kor
