// Every translation key the game's code names is in all three translation texts, and the three texts
// hold the same keys with non-empty translations. Keys are found in the sources where they are
// written out: Key("..."), PluralKey("...", n) and LocalizedText static keys (keys built at run time,
// such as "surfacetype_" and a name, are checked by their owners' tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "localization/Localization.h"

namespace kor {
namespace {

std::set<std::string> KeysNamedInSources(const std::filesystem::path& root) {
    // Localization::Key("a"), PluralKey("a", ...), AddComponent<LocalizedText>("a"), LocalizedText("a").
    // The factories' own folder defines them and is skipped.
    // A key built at run time ("prefix_" + name) is no key of its own and is not matched.
    static const std::regex pattern(R"re((?:\bKey|\bPluralKey|LocalizedText>|\bLocalizedText)\(\s*"([^"\\]+)"\s*[,)])re");
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        if (entry.path().parent_path().filename() == "localization" &&
            entry.path().parent_path().parent_path().filename() == "presentation")
            continue;
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            // Only lines that can hold a key go through the (slow) expression.
            if (line.find("Key(\"") == std::string::npos && line.find("LocalizedText") == std::string::npos) continue;
            for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it)
                keys.insert((*it)[1].str());
        }
    }
    return keys;
}

TEST(TranslationKeys, EveryKeyOfTheCodeIsInEveryTranslationText) {
    const std::set<std::string> keys = KeysNamedInSources(std::filesystem::path(KOR5_SOURCE_DIR) / "src");
    // The scan itself must see the keys of the built views.
    ASSERT_TRUE(keys.contains("play"));
    ASSERT_TRUE(keys.contains("confirm_exit.title"));
    for (const auto* culture : Localization::AvailableCultures()) {
        Localization::TranslationTable table;
        Localization::ReadTranslations(culture->TextAssetName(), table);
        for (const std::string& key : keys) {
            // A key with a plural form may be given as key$n only.
            const bool found = table.contains(key) || table.contains(key + "$n");
            EXPECT_TRUE(found) << "\"" << key << "\" is missing from " << culture->TextAssetName();
            if (found && table.contains(key)) {
                EXPECT_FALSE(table.at(key).empty()) << key << " in " << culture->Identifier();
            }
        }
    }
}

TEST(TranslationKeys, TheThreeTextsHoldTheSameKeys) {
    std::vector<std::set<std::string>> keySets;
    for (const auto* culture : Localization::AvailableCultures()) {
        Localization::TranslationTable table;
        Localization::ReadTranslations(culture->TextAssetName(), table);
        std::set<std::string> keys;
        for (const auto& [key, value] : table) {
            keys.insert(key);
            EXPECT_FALSE(value.empty()) << key << " in " << culture->Identifier();
        }
        keySets.push_back(std::move(keys));
    }
    for (std::size_t i = 0; i < keySets.size(); ++i) {
        for (std::size_t j = 0; j < keySets.size(); ++j) {
            for (const std::string& key : keySets[i]) {
                EXPECT_TRUE(keySets[j].contains(key))
                    << "\"" << key << "\" is in " << Localization::AvailableCultures()[i]->Identifier()
                    << " but not in " << Localization::AvailableCultures()[j]->Identifier();
            }
        }
    }
}

}  // namespace
}  // namespace kor
