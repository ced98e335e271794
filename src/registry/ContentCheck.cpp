/*
 * Checks the configuration text and the island layouts and turns the first fault found into a
 * message with its place. CheckInstalledContent loads the text, runs CheckConfiguration and, if
 * that finds nothing, CheckLayouts; both answer with a reason or an empty string, and a reason
 * becomes a ContentError. The configuration is first split into a map of keys with their values
 * and line numbers, and the later steps work on that map alone. Required objects are looked for
 * before tile sizes, so a text cut short is reported as such.
 */
#include "registry/ContentCheck.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "economy/properties/IslandExtensions.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "foundation/config/TextTrim.h"
#include "islands/setup/IslandLayoutReader.h"
#include "registry/Properties.h"

namespace kor {

namespace {

// Where a fault is: "kor5.objects.properties, line 12: reason".
std::string At(std::size_t line, const std::string& reason) {
    return std::string(ContentCheck::ConfigurationResource) + ", line " + std::to_string(line) + ": " + reason;
}

// The column (from 1) of the first byte that makes the line no text, or 0.
std::size_t FirstBadByte(std::string_view line) {
    // Lines are split at the line feed, so a file with Windows line ends leaves a carriage return
    // here that would otherwise count as a bad byte.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string printable = engine::Log::Printable(line);
    if (printable == line) return 0;
    // The first place where the escaped form departs from the line.
    std::size_t at = 0;
    while (at < line.size() && at < printable.size() && line[at] == printable[at]) ++at;
    // For "ab", a control byte and "c", the two forms part at index 2, so the column is 3. Columns
    // count bytes, not characters.
    return at + 1;
}

// The line number is kept beside the value so that faults found after the parsing can still name
// their line.
struct Entry {
    std::string value;
    std::size_t line = 0;
};

// The tile kinds whose size the grid uses.
const std::set<std::string_view>& TileTypes() {
    static const std::set<std::string_view> types = {
        Properties::CommercialTypeValue,      Properties::CommunityTypeValue,     Properties::DecorationTypeValue,
        Properties::LandmarkTypeValue,        Properties::ResidentialTypeValue,   Properties::AirshipPlatformTypeValue,
        Properties::RoadTypeValue,            Properties::SceneryTypeValue,       Properties::ExpansionSignTypeValue,
        Properties::ExpansionChestTypeValue,
    };
    return types;
}

// The number must fill the whole text: "4" gives 4, while "4x", "4.5", "+4", an empty text and a
// value too large for int give none. "-2" is parsed, so the range is left to the caller.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string ContentCheck::CheckConfiguration(std::string_view text) {
    std::map<std::string, Entry, std::less<>> entries;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // The bound includes the size itself, so an empty text still counts as one line. After a
    // closing line feed there is one more pass over an empty line, which is skipped but counted;
    // without one, start moves past the size and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const std::size_t column = FirstBadByte(line); column != 0)
            return At(lineNumber, "not a line of text (a byte no text holds at column " + std::to_string(column) + ")");
        const std::string_view trimmed = TrimWhiteSpace(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const std::size_t equals = trimmed.find('=');
        // The end equals the text's size just when no line feed closes the line. This test has to
        // come before the general one, which would otherwise report a cut file as a malformed
        // line.
        if (equals == std::string_view::npos && end == text.size())
            return At(lineNumber, "the file ends in the middle of the line '" + std::string(trimmed.substr(0, 60)) +
                                      "': it is cut short");
        if (equals == std::string_view::npos)
            return At(lineNumber, "'" + std::string(trimmed.substr(0, 60)) + "' is no 'key = value' line");
        // The split is at the first equals sign, so a value may contain more of them. A key that
        // appears twice keeps its last value and that value's line.
        entries[std::string(TrimWhiteSpace(trimmed.substr(0, equals)))] =
            Entry{std::string(TrimWhiteSpace(trimmed.substr(equals + 1))), lineNumber};
    }
    // A missing object has no line of its own, so such faults point to the end of the text.
    const std::size_t lastLine = lineNumber;

    const auto type = [&](std::string_view baseKey) -> const Entry* {
        const auto found = entries.find(std::string(baseKey) + "." + std::string(Properties::TypeKey));
        return found == entries.end() ? nullptr : &found->second;
    };
    // The objects the game cannot run without; missing ones mean the text ends too early.
    std::vector<std::pair<std::string, std::string_view>> required = {
        {std::string(Properties::ExpansionSignPropertiesBaseKey), Properties::ExpansionSignTypeValue},
        {std::string(Properties::ExpansionChestPropertiesBaseKey), Properties::ExpansionChestTypeValue},
    };
    // These two are needed under a fixed base key and with the right type; another object of the
    // same type elsewhere does not count.
    for (const auto& [baseKey, wanted] : required) {
        const Entry* found = type(baseKey);
        if (found == nullptr)
            return At(lastLine, "the configuration ends without the object '" + baseKey + "' (type " + std::string(wanted) +
                                    "): it is incomplete or cut short");
        if (found->value != wanted)
            return At(found->line, "'" + baseKey + "' is of type '" + found->value + "', not " + std::string(wanted));
    }
    std::set<std::string, std::less<>> presentTypes;
    std::set<std::string, std::less<>> islandIds;
    for (const auto& [key, entry] : entries) {
        if (!key.ends_with(".type")) continue;
        presentTypes.insert(entry.value);
        if (entry.value != Properties::IslandTypeValue) continue;
        // Five characters are the length of ".type": "a.type" becomes "a" and then "a.id". An
        // island object without an id is passed over here, and its island is reported as missing
        // below.
        const auto id = entries.find(key.substr(0, key.size() - 5) + ".id");
        if (id != entries.end()) islandIds.insert(id->second.value);
    }
    // Every island of the map has its object (its "id" the island's number).
    for (IslandId island : IslandExtensions::AllIslandIds) {
        // The ids are compared as text, so for island number 2 the id must read "2"; "02" would
        // not match.
        if (!islandIds.contains(std::to_string(static_cast<int>(island))))
            return At(lastLine, "the configuration ends without the island object of " + ToString(island) +
                                    ": it is incomplete or cut short");
    }
    // For these types one object under whatever base key is enough.
    for (std::string_view wanted : {Properties::AirshipPlatformTypeValue, Properties::RoadTypeValue, Properties::LevelTypeValue,
                                    Properties::StartBalanceTypeValue}) {
        if (!presentTypes.contains(wanted))
            return At(lastLine, "the configuration ends without any object of type " + std::string(wanted) +
                                    ": it is incomplete or cut short");
    }

    // The map is sorted by key, so with several bad tiles the one reported is the first by name,
    // not by line.
    for (const auto& [key, entry] : entries) {
        if (!key.ends_with(".type") || !TileTypes().contains(entry.value)) continue;
        const std::string baseKey = key.substr(0, key.size() - 5);
        for (const char* side : {"blocksX", "blocksY"}) {
            const auto found = entries.find(baseKey + "." + side);
            if (found == entries.end())
                return At(entry.line, "the tile '" + baseKey + "' has no " + side);
            const std::optional<int> cells = WholeNumber(found->second.value);
            // The test for an empty result comes first, as the comparisons after it read the
            // value.
            if (!cells || *cells < 1 || *cells > MaxTileSide)
                return At(found->second.line, "'" + baseKey + "." + side + " = " + found->second.value +
                                                  "': a tile's size is a whole number of 1 to " +
                                                  std::to_string(MaxTileSide) + " cells");
        }
    }
    return {};
}

std::string ContentCheck::CheckLayouts() {
    for (IslandId island : IslandExtensions::AllIslandIds) {
        const std::string path = std::string(IslandLayoutReader::ResourceFolder) + "/" + ToString(island);
        const std::string file = path + ".txt";
        std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) return file + ": the layout is missing";
        // Just the reader's format exception is turned into a reason; an exception of another type
        // leaves this function.
        try {
            const IslandSetup layout = IslandLayoutReader::Parse(*text);
            // A layout can be well formed and still lie under another island's name, so the island
            // it declares is compared with the one asked for.
            if (layout.IslandId() != island) return file + ": it is the layout of " + layout.IslandName();
        } catch (const IslandLayoutFormatException& error) {
            // "Island layout line 7: reason" -> "islands/Island02.txt, line 7: reason".
            std::string what = error.what();
            constexpr std::string_view Prefix = "Island layout ";
            // A message without the prefix is kept whole.
            if (what.starts_with(Prefix)) what.erase(0, Prefix.size());
            return file + ", " + what;
        }
    }
    return {};
}

void ContentCheck::CheckInstalledContent() {
    std::string reason;
    // When the text cannot be loaded the reason stays empty, so the layouts are still checked.
    if (std::optional<std::string> text = engine::Resources::LoadText(ConfigurationResource)) reason = CheckConfiguration(*text);
    if (reason.empty()) reason = CheckLayouts();
    if (reason.empty()) return;
    throw ContentError("The game's content is damaged: " + reason + ". The game cannot start; please reinstall it.");
}

}  // namespace kor
