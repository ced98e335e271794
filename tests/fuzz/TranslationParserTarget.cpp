// Translation texts ("key = value" lines with \\, \n and \t escapes) are read by the same loader
// whatever their origin: whatever the bytes, reading never fails, every key comes out trimmed and
// on one line, printing the table back as lines (values escaped) and reading it again gives the same
// table, and every value works as the format of a translatable text.
//
// The input reaches the loader the way a shipped translation does: as a text asset, here in a
// temporary content folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/platform/Resources.h"
#include "fuzz/FuzzFailure.h"
#include "fuzz/FuzzTarget.h"
#include "localization/Localization.h"

namespace kor::fuzz {

namespace {

constexpr std::string_view AssetName = "fuzz_translations";

// Reads the text through the translation loader as the content of a text asset, in a content
// folder of its own that exists only during the read (in memory where /dev/shm exists), so that no
// folder is left behind when a later step of the target fails.
Localization::TranslationTable ReadAsAsset(std::string_view text) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "kor5-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw FuzzFailure("cannot create a temporary content folder");
    const std::filesystem::path folder = pattern;
    {
        std::ofstream out(folder / (std::string(AssetName) + ".txt"), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::filesystem::path previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(folder);
    Localization::TranslationTable table;
    Localization::ReadTranslations(AssetName, table);
    engine::Resources::SetContentRoot(previous);
    std::filesystem::remove_all(folder, error);
    return table;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Escape(std::string_view value) {
    std::string escaped;
    for (char c : value) {
        if (c == '\\') escaped += "\\\\";
        else if (c == '\n') escaped += "\\n";
        else if (c == '\t') escaped += "\\t";
        else escaped += c;
    }
    return escaped;
}

}  // namespace

void RunTranslationParser(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const Localization::TranslationTable table = ReadAsAsset(text);

    // An empty first line keeps a key that starts with a byte-order mark from losing it.
    std::string printed = "\n";
    for (const auto& [key, value] : table) {
        Require(key.find_first_of("\r\n=") == std::string::npos, "a key holds a line end or '='");
        Require(key.empty() || (!IsBlank(key.front()) && !IsBlank(key.back())), "a key kept white space at an end");
        printed += key + " = " + Escape(value) + "\n";
    }
    Require(ReadAsAsset(printed) == table, "the printed table reads back as another table");

    // Every value is the format of a translatable text; filling it never fails.
    const std::vector<ILocalizedStringPtr> args{Localization::Literal("a"), Localization::Literal("b")};
    for (const auto& entry : table) (void)Localization::Format(entry.second, args)->Translate();
}

}  // namespace kor::fuzz
