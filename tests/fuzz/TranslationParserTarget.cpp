// Translation texts ("key = value" lines with \\, \n and \t escapes) are read by the same loader
// whatever their origin: whatever the bytes, reading never fails, every key comes out trimmed and
// on one line, printing the table back as lines (values escaped) and reading it again gives the same
// table, and every value works as the format of a translatable text.
//
// The input reaches the loader the way a shipped translation does: as a text asset, here in a
// temporary content folder of this process.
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

#include "engine/core/Resources.h"
#include "fuzz/FuzzFailure.h"
#include "fuzz/FuzzTarget.h"
#include "presentation/localization/Localization.h"

namespace kor::fuzz {

namespace {

constexpr std::string_view AssetName = "fuzz_translations";

// The temporary content folder that holds the one text asset; removed at exit.
class TranslationAsset {
public:
    TranslationAsset() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kor5-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw FuzzFailure("cannot create a temporary content folder");
        _folder = pattern;
    }
    ~TranslationAsset() {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    TranslationAsset(const TranslationAsset&) = delete;
    TranslationAsset& operator=(const TranslationAsset&) = delete;

    // Reads the text through the translation loader as the asset's content.
    Localization::TranslationTable Read(std::string_view text) const {
        {
            std::ofstream out(_folder / (std::string(AssetName) + ".txt"), std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out) throw FuzzFailure("cannot write the translation asset");
        }
        const std::filesystem::path previous = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(_folder);
        Localization::TranslationTable table;
        Localization::ReadTranslations(AssetName, table);
        engine::Resources::SetContentRoot(previous);
        return table;
    }

private:
    std::filesystem::path _folder;
};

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
    static const TranslationAsset asset;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const Localization::TranslationTable table = asset.Read(text);

    // An empty first line keeps a key that starts with a byte-order mark from losing it.
    std::string printed = "\n";
    for (const auto& [key, value] : table) {
        Require(key.find_first_of("\r\n=") == std::string::npos, "a key holds a line end or '='");
        Require(key.empty() || (!IsBlank(key.front()) && !IsBlank(key.back())), "a key kept white space at an end");
        printed += key + " = " + Escape(value) + "\n";
    }
    Require(asset.Read(printed) == table, "the printed table reads back as another table");

    // Every value is the format of a translatable text; filling it never fails.
    const std::vector<ILocalizedStringPtr> args{Localization::Literal("a"), Localization::Literal("b")};
    for (const auto& entry : table) (void)Localization::Format(entry.second, args)->Translate();
}

}  // namespace kor::fuzz
