/*
 * Turns a JSON text resource into validated island layouts and answers which surface a cell has.
 * Load fetches the text and passes it to Parse, which checks each island setup and builds an
 * IslandLayout from it. Any defect in the data ends in Malformed, whose message carries the
 * resource path and the place in the document, so no partly read result is returned. A missing
 * resource is reported differently, as an empty optional.
 */
#include "foundation/migrations/GameMigratorVersion2Parameters.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

#include "engine/platform/Resources.h"
#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

using Json = nlohmann::json;

// A letter's position is its enum value, from '.' as 0 to 'N' as 7. Both conversions below rely on
// this, so reordering the letters or the enum would change the meaning of existing layouts.
constexpr std::string_view SurfaceLetters = ".GBWSRMN";  // by SurfaceType value 0..7

// Marked noreturn because callers go on to use the value they have just checked, with no return
// after the call.
[[noreturn]] void Malformed(const std::string& what) {
    throw std::invalid_argument(std::string(GameMigratorVersion2Parameters::ResourcePath) + ": " + what);
}

// The reference points into the parsed document and is valid only while that document lives. The
// text in where is the path used in error messages.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) Malformed(where + " has no \"" + key + "\"");
    return *found;
}

// Both limits are inclusive. Callers must keep them within the 32-bit range, as the result is
// narrowed at the end, and the maximum must not be negative because it is also compared as
// unsigned.
std::int32_t IntMember(const Json& object, const char* key, const std::string& where, std::int64_t minimum,
                       std::int64_t maximum) {
    const Json& value = Member(object, key, where);
    if (!value.is_number_integer()) Malformed(where + "." + key + " is not an integer");
    std::int64_t number = value.get<std::int64_t>();
    // Large unsigned numbers need their own test: 18446744073709551615 read as a signed 64-bit
    // value is -1, which would pass the range check for a block index.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(maximum))
        Malformed(where + "." + key + " is out of range");
    if (number < minimum || number > maximum) Malformed(where + "." + key + " is out of range");
    return static_cast<std::int32_t>(number);
}

// Uses the same key list by which the migration steps find islands in a save, so an accepted name
// is one they can look up.
bool IsIslandName(const std::string& name) {
    for (std::string_view key : RawStorage::IslandKeys)
        if (name == key) return true;
    return false;
}

// Validates each part before reading it, in an order that matters: the size comes first because
// the tile rows are checked against it.
GameMigratorVersion2Parameters::IslandLayout ParseLayout(const Json& setup, const std::string& where) {
    if (!setup.is_object()) Malformed(where + " is not an object");
    const Json& island = Member(setup, "_island", where);
    if (!island.is_string() || !IsIslandName(island.get<std::string>()))
        Malformed(where + "._island is not an island identifier (Island01 to Island09)");

    const Json& size = Member(setup, "_size", where);
    if (!size.is_object()) Malformed(where + "._size is not an object");
    // The upper limit on both sides also bounds the number of cells, on which the counting step
    // relies when it narrows its total to 32 bits.
    const std::int32_t width = IntMember(size, "u", where + "._size", 1, GameMigratorVersion2Parameters::MaxGridSide);
    const std::int32_t height = IntMember(size, "v", where + "._size", 1, GameMigratorVersion2Parameters::MaxGridSide);

    const Json& tiles = Member(setup, "_tiles", where);
    if (!tiles.is_array() || tiles.size() != static_cast<std::size_t>(height))
        Malformed(where + "._tiles must hold " + std::to_string(height) + " rows");
    // Filled row by row, v outside and u inside, which is the order SurfaceAt assumes when it
    // computes an index.
    std::vector<SurfaceType> cells;
    cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t v = 0; v < tiles.size(); ++v) {
        const std::string rowWhere = where + "._tiles[" + std::to_string(v) + "]";
        if (!tiles[v].is_string()) Malformed(rowWhere + " is not a text");
        const std::string& row = tiles[v].get_ref<const std::string&>();
        // Each cell is one char, so a row's byte length must equal the width.
        if (row.size() != static_cast<std::size_t>(width))
            Malformed(rowWhere + " must hold " + std::to_string(width) + " cells");
        for (char letter : row) {
            std::optional<SurfaceType> surface = GameMigratorVersion2Parameters::SurfaceFromLetter(letter);
            if (!surface) Malformed(rowWhere + " holds the unknown surface '" + std::string(1, letter) + "'");
            cells.push_back(*surface);
        }
    }

    const Json& expansions = Member(setup, "_expansions", where);
    if (!expansions.is_array()) Malformed(where + "._expansions is not an array");
    std::vector<GameMigratorVersion2Parameters::BlockIndex> blocks;
    blocks.reserve(expansions.size());
    // Block indices are not checked for duplicates here; each entry is kept in document order.
    for (std::size_t i = 0; i < expansions.size(); ++i) {
        const std::string blockWhere = where + "._expansions[" + std::to_string(i) + "]";
        if (!expansions[i].is_object()) Malformed(blockWhere + " is not an object");
        const Json& index = Member(expansions[i], "_index", blockWhere);
        if (!index.is_object()) Malformed(blockWhere + "._index is not an object");
        // Any integer index is data; one that lies outside the grid fails when the step reads it.
        blocks.push_back({IntMember(index, "u", blockWhere + "._index", INT32_MIN, INT32_MAX),
                          IntMember(index, "v", blockWhere + "._index", INT32_MIN, INT32_MAX)});
    }
    return GameMigratorVersion2Parameters::IslandLayout(island.get<std::string>(), width, height, std::move(cells),
                                                         std::move(blocks));
}

}  // namespace

GameMigratorVersion2Parameters::IslandLayout::IslandLayout(std::string islandName, std::int32_t width,
                                                           std::int32_t height, std::vector<SurfaceType> cells,
                                                           std::vector<BlockIndex> expansions)
    : _islandName(std::move(islandName)),
      _width(width),
      _height(height),
      _cells(std::move(cells)),
      _expansions(std::move(expansions)) {
    // Tests _cells because the parameter has already been moved from. The sides are tested first,
    // so a negative one never reaches the conversion to size_t.
    if (width < 1 || height < 1 || _cells.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("An island layout needs width * height cells.");
}

SurfaceType GameMigratorVersion2Parameters::IslandLayout::SurfaceAt(std::int32_t u, std::int32_t v) const {
    if (u < 0 || u >= _width || v < 0 || v >= _height)
        throw std::out_of_range("Cell (" + std::to_string(u) + "," + std::to_string(v) + ") lies outside the " +
                                std::to_string(_width) + " x " + std::to_string(_height) + " grid of " + _islandName +
                                ".");
    // Rows are stored one after another: in a grid 10 wide, cell (3,2) is at 3 + 2 * 10 = 23.
    return _cells[static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * static_cast<std::size_t>(_width)];
}

GameMigratorVersion2Parameters::GameMigratorVersion2Parameters(std::vector<IslandLayout> islandSetups)
    : _islandSetups(std::move(islandSetups)) {}

std::optional<GameMigratorVersion2Parameters> GameMigratorVersion2Parameters::Load(std::string_view resourcePath) {
    std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    // Only an absent resource gives nullopt; text that exists but is malformed throws from Parse.
    if (!text) return std::nullopt;
    return Parse(*text);
}

GameMigratorVersion2Parameters GameMigratorVersion2Parameters::Parse(std::string_view json) {
    // With exceptions off, a syntax error yields a discarded value, so it is reported through
    // Malformed like every other defect instead of as the library's own exception.
    Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) Malformed("not valid JSON");
    if (!root.is_object()) Malformed("the top level is not an object");
    const Json& setups = Member(root, "_islandSetups", "the top level");
    if (!setups.is_array()) Malformed("_islandSetups is not an array");
    std::vector<IslandLayout> layouts;
    layouts.reserve(setups.size());
    for (std::size_t i = 0; i < setups.size(); ++i) {
        const std::string where = "_islandSetups[" + std::to_string(i) + "]";
        IslandLayout layout = ParseLayout(setups[i], where);
        // A repeated island would have its unlocked cells counted twice. The check comes before
        // the move below because it still needs the layout's name.
        for (const IslandLayout& earlier : layouts)
            if (earlier.IslandName() == layout.IslandName()) Malformed(where + " repeats " + layout.IslandName());
        layouts.push_back(std::move(layout));
    }
    return GameMigratorVersion2Parameters(std::move(layouts));
}

char GameMigratorVersion2Parameters::SurfaceLetter(SurfaceType type) {
    auto value = static_cast<std::int32_t>(type);
    // The '?' for a value without a letter is not in the table, so SurfaceFromLetter does not
    // accept it back.
    return value >= 0 && value < static_cast<std::int32_t>(SurfaceLetters.size()) ? SurfaceLetters[value] : '?';
}

// Case matters, and an unknown letter gives nullopt, leaving the caller to report where it was
// found.
std::optional<SurfaceType> GameMigratorVersion2Parameters::SurfaceFromLetter(char letter) {
    std::size_t position = SurfaceLetters.find(letter);
    if (position == std::string_view::npos) return std::nullopt;
    return static_cast<SurfaceType>(position);
}

}  // namespace kor
