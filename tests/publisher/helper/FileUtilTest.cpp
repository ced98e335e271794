// The helper library's file helpers on a temporary folder, and its MD5 digests of texts, bytes and
// files.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/testing/RecordingLog.h"
#include "publisher/helper/FileUtil.h"
#include "publisher/helper/MD5.h"
#include "publisher/helper/logger.h"

namespace {

using kor::SDKHelp::FileUtil;
namespace fs = std::filesystem;

// Each test starts with an empty folder of its own, builds its files there through CreateFile and
// reads the outcome back through the other helpers. The process id in the folder name keeps test
// processes that run side by side apart. Failures show up in different ways, so the tests check
// each one: an empty optional, a false result, an exception, or an error line caught by _log.
class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("kor5-fileutil-" + std::to_string(::getpid()));
        // A run that ended before TearDown can leave a folder under the same process id; its files
        // would upset the list and existence checks.
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }
    std::string At(const std::string& relative) const { return (_root / relative).string(); }

    fs::path _root;
    engine::testing::RecordingLog _log;
};

TEST_F(FileUtilTest, NameHelpers) {
    struct Case {
        std::string_view input;
        std::string formatted;
        std::string withoutExtension;
        std::string oneUpper;
    };
    // Backslashes become slashes in FormatPath alone; the other two leave them as they are.
    // RemoveExtension cuts at the last dot, so archive.tar.gz keeps its .tar. ToOneUpper raises
    // just the first character, which leaves a path that starts with C unchanged.
    const std::array<Case, 5> cases = {{
        {"", "", "", ""},
        {"a", "a", "a", "A"},
        {R"(C:\games\kor5\save.dat)", "C:/games/kor5/save.dat", R"(C:\games\kor5\save)", R"(C:\games\kor5\save.dat)"},
        {"archive.tar.gz", "archive.tar.gz", "archive.tar", "Archive.tar.gz"},
        {"noextension", "noextension", "noextension", "Noextension"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input));
        EXPECT_EQ(FileUtil::FormatPath(c.input), c.formatted);
        EXPECT_EQ(FileUtil::RemoveExtension(c.input), c.withoutExtension);
        EXPECT_EQ(FileUtil::ToOneUpper(c.input), c.oneUpper);
    }
    EXPECT_EQ(FileUtil::GetFileName("/a/b/c.png"), "c.png");
    EXPECT_EQ(FileUtil::GetFileNameWithoutExtension("/a/b/c.png"), "c");
    EXPECT_EQ(FileUtil::GetFilePath("/a/b/c.png"), "/a/b");
    EXPECT_FALSE(FileUtil::FileExist(""));
    EXPECT_FALSE(FileUtil::PathExist(""));
}

TEST_F(FileUtilTest, FilesAreWrittenReadAndTheirFailuresLoggedAsNothing) {
    // The folders deep and er do not exist yet; CreateFile has to make them.
    FileUtil::CreateFile(At("deep/er/text.txt"), "第一行\nline", FileUtil::Encoding::Utf8WithByteOrderMark);
    // The sizes count bytes: three Chinese characters of 3 bytes, a line break and 4 letters make
    // 14, and the byte order mark brings the file to 17. Reading must give back the 14 without the
    // mark.
    EXPECT_EQ(fs::file_size(At("deep/er/text.txt")), 3u + std::string("第一行\nline").size());
    EXPECT_EQ(FileUtil::GetFileString(At("deep/er/text.txt")), "第一行\nline");
    // The new text has 7 bytes against 17 in the file, so any remainder of the old content would
    // show in the next read.
    FileUtil::CreateFile(At("deep/er/text.txt"), "shorter");
    EXPECT_EQ(FileUtil::GetFileString(At("deep/er/text.txt")), "shorter");

    // The empty entry stands in the middle so that the check on folder two proves it does not end
    // the loop.
    const std::array<std::string, 3> folders = {At("one"), "", At("two")};
    FileUtil::CreateFile("copy.txt", "x", folders);
    EXPECT_TRUE(FileUtil::FileExist(At("one/copy.txt")));
    EXPECT_TRUE(FileUtil::FileExist(At("two/copy.txt")));
    FileUtil::DeleteFile("copy.txt", folders);
    EXPECT_FALSE(FileUtil::FileExist(At("one/copy.txt")));

    EXPECT_FALSE(FileUtil::GetFileBuffer(At("missing.bin")).has_value());
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "GetFileBuffer is error : File is not found : "));
    EXPECT_FALSE(FileUtil::GetFileString(At("missing.txt")).has_value());
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "GetFileString is error : "));
    EXPECT_FALSE(FileUtil::CreateDirectory(""));
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "CreateDirectory is error : "));
    // A file where a folder must go cannot be written over.
    FileUtil::CreateFile(At("deep/er/text.txt/inside.txt"), "x");
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "CreateFile is error : "));
}

TEST_F(FileUtilTest, FolderListsCopiesMovesAndDeletionsFollowThePattern) {
    // b.png is made before a.png, so the order of creation cannot pass for the sorted order.
    for (const char* name : {"b.png", "a.png", "c.txt", "sub/z.png", "sub/inner/y.png", "sub/x.txt"}) {
        FileUtil::CreateFile(At(std::string("tree/") + name), "bytes");
    }
    // The last two arguments ask for subfolders and for sorting. A folder's own files come before
    // those of its subfolders: sub/z.png precedes sub/inner/y.png, which a plain sort of the paths
    // would turn round.
    const std::vector<std::string> sorted = FileUtil::GetFileList(At("tree"), "*.png", true, true);
    EXPECT_EQ(sorted, (std::vector<std::string>{At("tree/a.png"), At("tree/b.png"), At("tree/sub/z.png"),
                                                At("tree/sub/inner/y.png")}));
    // Without subfolders sub/x.txt stays out, although its name fits the pattern too.
    EXPECT_EQ(FileUtil::GetFileList(At("tree"), "?.txt", false, true), std::vector<std::string>{At("tree/c.txt")});
    EXPECT_TRUE(FileUtil::GetFileList(At("nowhere"), "*", true).empty());

    FileUtil::CopyFolder(At("tree"), At("copy"), "*.png");
    EXPECT_TRUE(FileUtil::FileExist(At("copy/sub/inner/y.png")));
    EXPECT_FALSE(FileUtil::FileExist(At("copy/c.txt")));
    // This also prepares the deletion below: with c.txt and sub/x.txt gone, the tree holds nothing
    // but .png files and can become empty.
    FileUtil::MoveFolder(At("tree"), At("moved"), "*.txt");
    EXPECT_TRUE(FileUtil::FileExist(At("moved/sub/x.txt")));
    EXPECT_FALSE(FileUtil::FileExist(At("tree/sub/x.txt")));
    EXPECT_TRUE(FileUtil::PathExist(At("tree/sub")));  // source folders stay

    FileUtil::DeleteFiles(At("tree"), "*.png", true);
    EXPECT_FALSE(FileUtil::PathExist(At("tree")));  // left empty, so deleted with its subfolders

    FileUtil::CopyFile(At("copy/a.png"), At("single/a.png"), false);
    // The target exists from the line before and overwriting is off. Unlike CreateFile, which logs
    // its failure, CopyFile lets the exception reach the caller.
    EXPECT_THROW(FileUtil::CopyFile(At("copy/b.png"), At("single/a.png"), false), fs::filesystem_error);
    FileUtil::MoveFile(At("copy/b.png"), At("single/a.png"), true);
    EXPECT_FALSE(FileUtil::FileExist(At("copy/b.png")));
}

TEST_F(FileUtilTest, Md5DigestsOfTextsBytesFilesAndStreams) {
    EXPECT_EQ(FileUtil::GetMD5FromString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FileUtil::GetMD5FromString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(kor::SDKHelp::MD5::GetMd5String(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // An empty optional passes through as an empty optional, so the result of GetFileBuffer for a
    // missing file can be handed on without a check.
    EXPECT_FALSE(FileUtil::GetMD5FromBuffer(std::nullopt).has_value());
    EXPECT_FALSE(FileUtil::GetMD5FromFile(At("missing.bin")).has_value());
    FileUtil::CreateFile(At("abc.txt"), "abc");
    EXPECT_EQ(FileUtil::GetMD5FromFile(At("abc.txt")), "900150983cd24fb0d6963f7d28e17f72");

    // The hash-algorithm shape: blocks, then the final block; a stream; a range.
    kor::SDKHelp::MD5 md5;
    const std::string text = "message digest";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // The 14 bytes are fed as two halves, given as offset and count. The final block must come
    // before Hash is read, as it completes the digest.
    EXPECT_EQ(md5.TransformBlock(bytes, 0, 7), 7u);
    md5.TransformFinalBlock(bytes, 7, 7);
    std::string hex;
    for (std::uint8_t byte : md5.Hash()) {
        static constexpr char Digits[] = "0123456789abcdef";
        // The high four bits go first, so the byte 0xf9 gives "f9".
        hex += Digits[byte >> 4];
        hex += Digits[byte & 15];
    }
    EXPECT_EQ(hex, "f96b697d7cb7938d525a2f31aaf161d0");
    std::istringstream stream(text);
    // The same object is used again after its final block; equal digests here and below show that
    // no state of an earlier computation leaks into the next.
    const std::vector<std::uint8_t> streamed = md5.ComputeHash(stream);
    EXPECT_EQ(streamed, md5.ComputeHash(bytes));
    // Offset 8 and count 6 select the word "digest".
    EXPECT_EQ(md5.ComputeHash(bytes, 8, 6), md5.ComputeHash(std::span<const std::uint8_t>(bytes.subspan(8, 6))));
    // 10 + 10 runs past the 14 bytes, and the range is refused instead of being shortened.
    EXPECT_THROW(md5.ComputeHash(bytes, 10, 10), std::out_of_range);
    // The size is in bits: 128 bits are the 16 bytes, or 32 hex digits, of the digests above.
    EXPECT_EQ(kor::SDKHelp::MD5::HashSize, 128);
}

}  // namespace
