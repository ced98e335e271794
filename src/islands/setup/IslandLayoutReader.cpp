/*
 * Turns the text of an island layout into an IslandSetup, or refuses it with the number of a line.
 * Parse walks the text once, collecting header values into locals and then cells row by row;
 * checks that need several values together wait until the whole text is read. The small helpers
 * split and convert words and end in Fail when one does not fit. Load wraps Parse for one island's
 * resource and turns a format error into a log entry and nullopt, and LoadAll gathers the islands
 * that load.
 */
#include "islands/setup/IslandLayoutReader.h"

#include <charconv>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "economy/properties/IslandExtensions.h"
#include "islands/weather/IslandWeather.h"

namespace kor {

namespace {

// Being noreturn, it lets callers use a value right after its check, with no else branch. Load
// catches this exception type and no other.
[[noreturn]] void Fail(std::size_t line, const std::string& message) {
    // The line may quote the file's own bytes: they are shown escaped.
    throw IslandLayoutFormatException("Island layout line " + std::to_string(line) + ": " + engine::Log::Printable(message));
}

// Dropping '\r' lets files with Windows line ends read the same; otherwise a row of cells would
// count one letter too many. The result is a view into the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Runs of blanks separate words like a single one and give no empty words, so an empty value
// yields an empty list. The words are views into the parsed text and must be copied to be kept.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

// from_chars stops at the first character it can't use, so the end is compared too: "12x" is
// refused, not read as 12. A number too large for 32 bits sets the error; a leading '+' is
// refused, a '-' is not.
std::int32_t Integer(std::size_t line, std::string_view word) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) Fail(line, "'" + std::string(word) + "' is no integer");
    return value;
}

// from_chars also accepts "inf" and "nan", hence the finite test; a NaN would slip through the
// later range comparisons of the bounds.
float Real(std::size_t line, std::string_view word) {
    float value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        Fail(line, "'" + std::string(word) + "' is no number");
    return value;
}

// The count must match exactly, so the caller can index the words up to it without another test.
void Count(std::size_t line, const std::vector<std::string_view>& words, std::size_t count, const char* key) {
    if (words.size() != count)
        Fail(line, std::string(key) + " takes " + std::to_string(count) + " values, not " + std::to_string(words.size()));
}

// A dot is not among the allowed characters, so a name carries no file extension: "sea/part_1"
// passes and "part.png" does not.
bool IsResourceName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/')) return false;
    return true;
}

}  // namespace

// The single table of letters: SurfaceFromLetter searches it, so a new surface needs its letter
// here and nowhere else, and that letter must differ from the others.
char IslandLayoutReader::SurfaceLetter(SurfaceType type) {
    switch (type) {
        case SurfaceType::None: return '.';
        case SurfaceType::Grass: return 'G';
        case SurfaceType::Beach: return 'B';
        case SurfaceType::Water: return 'W';
        case SurfaceType::Sand: return 'S';
        case SurfaceType::Rock: return 'R';
        case SurfaceType::Mud: return 'M';
        case SurfaceType::Snow: return 'N';
        case SurfaceType::AnyTypeOfLand: break;
    }
    return '?';
}

std::optional<SurfaceType> IslandLayoutReader::SurfaceFromLetter(char letter) {
    for (const EnumMember& member : EnumNames<SurfaceType>::Members) {
        const auto type = static_cast<SurfaceType>(member.Value);
        // AnyTypeOfLand has no letter of its own; without this exclusion a '?' in the cells would
        // be read as that surface.
        if (type != SurfaceType::AnyTypeOfLand && SurfaceLetter(type) == letter) return type;
    }
    return std::nullopt;
}

// Header lines may come in any order as long as the size precedes "cells", which ends the header.
// The optionals mark the values a layout must give; offset, weather, fishing, backgrounds and
// blocks may be absent. A repeated offset, bounds or airship line replaces the earlier one.
IslandSetup IslandLayoutReader::Parse(std::string_view text) {
    std::optional<IslandId> island;
    std::optional<std::int32_t> happiness;
    std::optional<GridSize> size;
    std::optional<IslandSetup::Bounds> bounds;
    std::optional<GridIndex> airship;
    std::size_t airshipLine = 0;
    engine::Vector2 offset;
    std::int32_t columns = 1;
    std::vector<std::string> background;
    std::vector<engine::Vector3> fishing;
    std::vector<WeatherState::Definition> weather;
    std::vector<IslandSetup::Expansion> blocks;
    std::set<std::pair<std::int32_t, std::int32_t>> seenBlocks;
    std::vector<SurfaceType> cells;
    std::int32_t rows = 0;
    bool inCells = false;

    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        // Steps over the line break; for a last line without one, start passes the end of the text
        // and the loop stops.
        start = end + 1;
        ++lineNumber;
        // From here on a line is a row or blank: a '#' comment or a key would fail as a bad row.
        // Blank lines don't count as rows.
        if (inCells) {
            if (line.empty()) continue;
            // size can be read unchecked, because "cells" is refused until a size has been given.
            if (rows >= size->v) Fail(lineNumber, "more than " + std::to_string(size->v) + " rows of cells");
            if (static_cast<std::int64_t>(line.size()) != size->u)
                Fail(lineNumber, "a row of cells has " + std::to_string(line.size()) + " letters, not " +
                                     std::to_string(size->u));
            for (char letter : line) {
                std::optional<SurfaceType> surface = SurfaceFromLetter(letter);
                if (!surface) Fail(lineNumber, std::string("'") + letter + "' is no surface letter");
                // Rows are appended in order of v, which gives the index u + v * size.u that
                // IslandSetup expects. With size 3 2, the third letter of the second row lands at
                // 2 + 1 * 3 = 5.
                cells.push_back(*surface);
            }
            ++rows;
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        if (line == "cells") {
            if (!size) Fail(lineNumber, "the cells come before the size");
            inCells = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) Fail(lineNumber, "no '=' in '" + std::string(line) + "'");
        const std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = line.substr(equals + 1);
        // A comment may also follow a value: "72 72 # note" leaves two words.
        if (std::size_t comment = value.find('#'); comment != std::string_view::npos) value = value.substr(0, comment);
        const std::vector<std::string_view> words = Words(value);
        if (key == "island") {
            Count(lineNumber, words, 1, "island");
            for (IslandId id : IslandExtensions::AllIslandIds)
                if (ToString(id) == words[0]) island = id;
            if (!island) Fail(lineNumber, "'" + std::string(words[0]) + "' is no island");
        } else if (key == "baseHappiness") {
            Count(lineNumber, words, 1, "baseHappiness");
            happiness = Integer(lineNumber, words[0]);
        } else if (key == "size") {
            Count(lineNumber, words, 2, "size");
            // A second size is refused rather than replacing the first, unlike most single values.
            if (size) Fail(lineNumber, "a second size");
            const std::int32_t u = Integer(lineNumber, words[0]), v = Integer(lineNumber, words[1]);
            if (u < 1 || v < 1 || u > MaxGridSide || v > MaxGridSide)
                Fail(lineNumber, "a grid side must be 1 to " + std::to_string(MaxGridSide));
            size = GridSize(u, v);
        } else if (key == "offset") {
            Count(lineNumber, words, 2, "offset");
            offset = {Real(lineNumber, words[0]), Real(lineNumber, words[1])};
        } else if (key == "bounds") {
            Count(lineNumber, words, 6, "bounds");
            bounds = IslandSetup::Bounds{{Real(lineNumber, words[0]), Real(lineNumber, words[1]), Real(lineNumber, words[2])},
                                         {Real(lineNumber, words[3]), Real(lineNumber, words[4]), Real(lineNumber, words[5])}};
        } else if (key == "airship") {
            Count(lineNumber, words, 2, "airship");
            airship = GridIndex(Integer(lineNumber, words[0]), Integer(lineNumber, words[1]));
            // The size may still be unknown, so the cell is checked after the loop; the line is
            // kept so that the error can name it.
            airshipLine = lineNumber;
        } else if (key == "weather") {
            Count(lineNumber, words, 4, "weather");
            const std::optional<WeatherLook> look = IslandWeather::LookOf(words[0]);
            if (!look) Fail(lineNumber, "'" + std::string(words[0]) + "' is no weather (Clear, Cloudy or Rain)");
            const double shortest = Real(lineNumber, words[1]), longest = Real(lineNumber, words[2]);
            const double weight = Real(lineNumber, words[3]);
            // Equal times are allowed, giving a fixed duration; 86400 seconds is one day.
            if (!(shortest > 0) || !(longest >= shortest) || longest > 86400)
                Fail(lineNumber, "a weather lasts from more than 0 to at most 86400 seconds, the shortest first");
            if (!(weight > 0) || weight > 1000) Fail(lineNumber, "a weather's weight is more than 0 and at most 1000");
            for (const WeatherState::Definition& kind : weather)
                if (kind.Name == words[0]) Fail(lineNumber, "the weather " + kind.Name + " comes twice");
            // The name is copied because the word is a view into the text. The fade time is not
            // part of the line; it is the same constant for every kind read here.
            weather.push_back({.Name = std::string(words[0]),
                               .MinDuration = static_cast<float>(shortest),
                               .MaxDuration = static_cast<float>(longest),
                               .Weight = static_cast<float>(weight),
                               .FadeDuration = IslandWeather::FadeSeconds,
                               .Look = *look});
        } else if (key == "fishing") {
            Count(lineNumber, words, 3, "fishing");
            // Tested before adding, so the 64th spot is still accepted.
            if (fishing.size() >= 64) Fail(lineNumber, "more than 64 fishing spots");
            fishing.push_back({Real(lineNumber, words[0]), Real(lineNumber, words[1]), Real(lineNumber, words[2])});
        } else if (key == "backgroundColumns") {
            Count(lineNumber, words, 1, "backgroundColumns");
            columns = Integer(lineNumber, words[0]);
            if (columns < 1 || columns > 64) Fail(lineNumber, "backgroundColumns must be 1 to 64");
        } else if (key == "background") {
            Count(lineNumber, words, 1, "background");
            if (!IsResourceName(words[0])) Fail(lineNumber, "'" + std::string(words[0]) + "' is no picture name");
            if (background.size() >= 4096) Fail(lineNumber, "more than 4096 background pictures");
            background.emplace_back(words[0]);
        } else if (key == "block") {
            if (words.size() < 2) Fail(lineNumber, "a block needs its U and V");
            IslandSetup::Expansion block;
            block.Index = GridIndex(Integer(lineNumber, words[0]), Integer(lineNumber, words[1]));
            // An Expansion starts with a chest and 8 scenery items by default; a block in the file
            // has neither unless its flags say so. "block = 2 1 chest scenery 5" gives block (2,
            // 1), a chest and five items, locked at first.
            block.HasExpansionChest = false;
            block.SceneryItemCount = 0;
            for (std::size_t i = 2; i < words.size(); ++i) {
                if (words[i] == "initial") block.InitiallyUnlocked = true;
                else if (words[i] == "auto") block.AutomaticallyUnlocked = true;
                else if (words[i] == "chest") block.HasExpansionChest = true;
                else if (words[i] == "scenery" && i + 1 < words.size()) {
                    // The count is consumed here by ++i so that the loop does not take it for a
                    // flag. A "scenery" without a number after it falls through to the error
                    // below.
                    block.SceneryItemCount = Integer(lineNumber, words[++i]);
                    if (block.SceneryItemCount < 0 || block.SceneryItemCount > 64)
                        Fail(lineNumber, "a block holds 0 to 64 scenery items");
                } else Fail(lineNumber, "'" + std::string(words[i]) + "' is no block flag");
            }
            // emplace reports false when the pair is already in the set, which finds duplicates
            // without searching the list.
            if (!seenBlocks.emplace(block.Index.u, block.Index.v).second)
                Fail(lineNumber, "the block " + block.Index.ToString() + " comes twice");
            // 128 / 8 is 16, so at most 256 blocks. This caps the list while reading, before the
            // blocks' positions are checked against the grid.
            if (blocks.size() >= static_cast<std::size_t>((MaxGridSide / BlockSize) * (MaxGridSide / BlockSize)))
                Fail(lineNumber, "too many blocks");
            blocks.push_back(block);
        } else {
            Fail(lineNumber, "'" + std::string(key) + "' is no layout key");
        }
    }

    // What is missing has no line of its own, so these errors name the last line read. The size is
    // tested before the rows because the row check reads it.
    if (!island) Fail(lineNumber, "no island");
    if (!happiness) Fail(lineNumber, "no baseHappiness");
    if (!size) Fail(lineNumber, "no size");
    if (!inCells || rows != size->v)
        Fail(lineNumber, std::to_string(rows) + " rows of cells, not " + std::to_string(size->v));
    if (!bounds) Fail(lineNumber, "no bounds");
    if (!airship) Fail(lineNumber, "no airship cell");
    if (airship->IsInvalid() || airship->u >= size->u || airship->v >= size->v)
        Fail(airshipLine, "the airship cell " + airship->ToString() + " lies outside the grid");
    // The anchor is the platform's highest cell in u and v: at (2, 2) it covers 0 to 2 both ways
    // and just fits, while (1, 5) would reach u = -1.
    if (airship->u < AirshipPlatformSide - 1 || airship->v < AirshipPlatformSide - 1)
        Fail(airshipLine, "the airship platform at " + airship->ToString() + " reaches outside the grid (its " +
                             std::to_string(AirshipPlatformSide) + " x " + std::to_string(AirshipPlatformSide) +
                             " cells end at the anchor)");
    for (const IslandSetup::Expansion& block : blocks) {
        // Widened to 64 bits so that a huge index can't overflow when multiplied by 8. The whole
        // block must fit: with size.u 72 the last block is u = 8, as 9 * 8 = 72; with 70 it would
        // be refused.
        const std::int64_t u = block.Index.u, v = block.Index.v;
        if (u < 0 || v < 0 || (u + 1) * BlockSize > size->u || (v + 1) * BlockSize > size->v)
            Fail(lineNumber, "the block " + block.Index.ToString() + " lies outside the grid " + size->ToString());
    }
    // The box the camera may show holds the whole grid: its corners are the diamond's four tips.
    const float left = -50.0f * static_cast<float>(size->v), right = 50.0f * static_cast<float>(size->u);
    const float top = 0, bottom = -25.0f * static_cast<float>(size->u + size->v);
    const IslandSetup::Bounds& box = *bounds;
    // The extents are half sizes, and touching the edge is enough. A 72 x 72 grid without offset
    // spans x -3600 to 3600 and y -3600 to 0, so centre (0, -1800) with extents (3600, 1800) just
    // fits. Depth is not checked.
    if (box.Center.x - box.Extents.x > left + offset.x || box.Center.x + box.Extents.x < right + offset.x ||
        box.Center.y + box.Extents.y < top + offset.y || box.Center.y - box.Extents.y > bottom + offset.y)
        Fail(lineNumber, "the bounds do not contain the grid");

    // The cells hold exactly size.u * size.v surfaces by now, so the constructor has nothing to
    // fill in.
    IslandSetup setup(*island, *happiness, *size, std::move(cells), std::move(blocks));
    setup.SetOffset(offset);
    setup.SetIslandBounds(*bounds);
    setup.SetAirshipIndex(*airship);
    setup.SetFishingLocations(std::move(fishing));
    setup.SetWeatherKinds(std::move(weather));
    setup.SetBackground(std::move(background), columns);
    return setup;
}

std::optional<IslandSetup> IslandLayoutReader::Load(IslandId island) {
    const std::string path = std::string(ResourceFolder) + "/" + ToString(island);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("No island layout " + path);
        return std::nullopt;
    }
    try {
        IslandSetup layout = Parse(*text);
        // Guards against a file stored under another island's name, which would parse without an
        // error.
        if (layout.IslandId() != island) {
            engine::Log::Error(path + " is the layout of " + layout.IslandName());
            return std::nullopt;
        }
        return layout;
    } catch (const IslandLayoutFormatException& error) {
        engine::Log::Error(path + ": " + error.what());
        return std::nullopt;
    }
}

std::vector<IslandSetup> IslandLayoutReader::LoadAll() {
    std::vector<IslandSetup> layouts;
    // An island that fails to load is left out, so a position in the result does not tell the
    // island; use the layout's IslandId.
    for (IslandId island : IslandExtensions::AllIslandIds)
        if (std::optional<IslandSetup> layout = Load(island)) layouts.push_back(*std::move(layout));
    return layouts;
}

}  // namespace kor
