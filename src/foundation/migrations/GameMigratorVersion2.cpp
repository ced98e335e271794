/*
 * Rebuilds surface statistics by walking the unlocked expansion blocks cell by cell and looking up
 * each cell's surface in the layout parameters. The save supplies only which blocks are unlocked;
 * block positions and surfaces come from the layouts. GameStats is written after all counting is
 * done, so a block outside its grid throws before the save has been changed.
 */
#include "foundation/migrations/GameMigratorVersion2.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/utilities/EnumNames.h"
#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

// Cells along each side of a block, so one block covers 64 cells.
constexpr std::int32_t BlockSize = 8;

// These names become keys in the save, so renaming an enum member would change what this step
// writes.
std::string SurfaceName(SurfaceType type) {
    return enum_names::Format(EnumNames<SurfaceType>::Members, EnumNames<SurfaceType>::IsFlags,
                              static_cast<std::int64_t>(type));
}

}  // namespace

void GameMigratorVersion2::Migrate(StorageMap& storageRoot) const {
    std::optional<GameMigratorVersion2Parameters> parameters = GameMigratorVersion2Parameters::Load();
    if (!parameters) throw std::runtime_error(std::string(MissingParametersMessage));
    Migrate(storageRoot, *parameters);
}

void GameMigratorVersion2::Migrate(StorageMap& storageRoot, const GameMigratorVersion2Parameters& parameters) {
    StorageMap* gameStats = RawStorage::Dictionary(storageRoot, "GameStats");
    // Counts that already exist are kept, and the other statistics are then left alone as well.
    if (gameStats == nullptr || gameStats->Contains("UnlockedSurfaceTypeCounts")) return;

    // In the order in which the surfaces were first counted.
    std::vector<std::pair<SurfaceType, std::int32_t>> counts;
    std::int64_t total = 0;
    for (const GameMigratorVersion2Parameters::IslandLayout& layout : parameters.IslandSetups()) {
        StorageMap* island = RawStorage::Dictionary(storageRoot, layout.IslandName());
        StorageMap* expansions = island != nullptr ? RawStorage::Dictionary(*island, "Expansions") : nullptr;
        if (expansions == nullptr) continue;
        for (const GameMigratorVersion2Parameters::BlockIndex& block : layout.Expansions()) {
            // Looked up by the layout's block index, so a stored block that the layout does not
            // list is not counted.
            StorageMap* stored = RawStorage::Dictionary(*expansions, RawStorage::IndexKey(block.U, block.V));
            const bool* unlocked = stored != nullptr ? RawStorage::Bool(*stored, "Unlocked") : nullptr;
            // A missing flag counts as locked.
            if (unlocked == nullptr || !*unlocked) continue;
            // 64-bit cell coordinates: a block index near the integer limits must fail as outside
            // the grid, not wrap around into it.
            const std::int64_t firstU = std::int64_t{block.U} * BlockSize;
            // Block (2,1) covers x 16 to 23 and y 8 to 15.
            const std::int64_t firstV = std::int64_t{block.V} * BlockSize;
            for (std::int64_t x = firstU; x < firstU + BlockSize; ++x) {
                for (std::int64_t y = firstV; y < firstV + BlockSize; ++y) {
                    if (x < 0 || y < 0 || x >= layout.Width() || y >= layout.Height())
                        throw std::out_of_range("Expansion block " + RawStorage::IndexKey(block.U, block.V) +
                                                " lies outside the grid of " + layout.IslandName() + ".");
                    // The casts lose nothing: the check above has confined both coordinates to the
                    // grid, whose sides are 32-bit.
                    SurfaceType surface = layout.SurfaceAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
                    if (surface == SurfaceType::None) continue;
                    // A linear search keeps the order of first appearance, which a sorted map
                    // would lose, and the list has at most one entry per surface type.
                    auto counted = counts.begin();
                    while (counted != counts.end() && counted->first != surface) ++counted;
                    if (counted == counts.end()) counts.emplace_back(surface, 1);
                    else ++counted->second;
                    ++total;
                }
            }
        }
    }

    auto countsByName = std::make_shared<StorageMap>();
    for (const auto& [surface, count] : counts) countsByName->Set(SurfaceName(surface), StorageValue(count));
    gameStats->Set("UnlockedSurfaceTypeCounts", StorageValue(std::move(countsByName)));

    // A layout can hold at most 1024 x 1024 cells and there are nine islands: the total fits.
    const auto counted = static_cast<std::int32_t>(total);
    // Only ever raised: a stored 300 stays when 256 cells are counted, while a stored or missing
    // lower value becomes 256.
    if (RawStorage::IntOrZero(*gameStats, "NumberOfUnlockedElements") < counted)
        gameStats->Set("NumberOfUnlockedElements", StorageValue(counted));
    gameStats->Remove("NumberOfUnlockedLandElements");
}

}  // namespace kor
