// Writes the test save of the buildings play script: it takes a data folder in which a new game was
// saved (the one tests/play/start.play leaves) and puts buildings on the first island, one in each
// stage of a building's life, with their timers on the game clock of the next scripted run (which
// starts at 2025-01-01 00:00 UTC, as every play run does). Usage: kor5-playsave DATA_DIR
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/storage/StorageController.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/Decimal.h"

namespace {

using kor::StorageDictionary;

struct Placed {
    const char* key;
    std::int32_t u, v;        // the anchor: the footprint's largest cell
    std::int32_t sizeU, sizeV;
    std::int32_t state;       // the building's life state
    std::int32_t level;
    double constructionStart; // game seconds
    double constructionEnd;   // game seconds; 0: none
    double upgradeEnd;        // game seconds; 0: none
};

StorageDictionary Process(double start, double end, std::int32_t reason) {
    StorageDictionary process;
    process.Set("StartTime", start);
    process.Set("EndTime", end);
    process.Set("Speedupped", false);
    process.Set("Cancelled", false);
    process.Set("SpeedupCurrenciesSpentReason", reason);
    return process;
}

bool Overlaps(const StorageDictionary& entry, const Placed& building) {
    const StorageDictionary index = entry.GetStorageDict("Index");
    const std::int32_t u = index.Get<std::int32_t>("U", -1), v = index.Get<std::int32_t>("V", -1);
    // Stored tiles here are scenery of one cell.
    return u > building.u - building.sizeU && u <= building.u && v > building.v - building.sizeV && v <= building.v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kor5-playsave DATA_DIR\n");
        return 2;
    }
    kor::StorageController::Initialize(std::string(argv[1]) + "/Storage");
    const StorageDictionary& game = kor::StorageController::GameRoot();
    if (!game.Contains("Island01")) {
        std::fprintf(stderr, "kor5-playsave: no game with a first island in %s\n", argv[1]);
        return 1;
    }
    // The game clock reads 0 when the scripted run starts.
    const StorageDictionary gameClock = game.GetStorageDict("Timing").GetStorageDict("GameGroup");
    gameClock.Set("BaseTime", static_cast<std::int64_t>(0));
    gameClock.Set("StartTicks", kor::DateTime(2025, 1, 1, 0, 0, 0, kor::DateTimeKind::Utc).Ticks());
    gameClock.Set("Scale", 1.0);

    // Just started and 15 minutes to go (its scaffolding rising), five minutes in with ten to go (its
    // shell up), being upgraded for an hour, and finished at level 2.
    const std::vector<Placed> buildings{
        {"commercialBakery", 21, 13, 2, 2, 1, 0, 0, 900, 0},
        {"commercialMarket", 26, 17, 3, 2, 1, 0, -300, 600, 0},
        {"residentialTownhouse", 25, 13, 2, 2, 3, 1, 0, 0, 3600},
        {"residentialCottage", 21, 17, 2, 2, 3, 2, 0, 0, 0},
    };
    const StorageDictionary grid = game.GetStorageDict("Island01").GetStorageDict("IsometricGrid");
    std::vector<std::string> remove;
    for (const auto& entry : *grid.InternalDictionary()) {
        const kor::StorageMapPtr* map = entry.Value.TryGet<kor::StorageMapPtr>();
        if (map == nullptr || *map == nullptr) continue;
        for (const Placed& building : buildings)
            if (Overlaps(StorageDictionary(*map), building)) remove.emplace_back(entry.Key());
    }
    for (const std::string& key : remove) grid.Remove(key);

    StorageDictionary cranes = game.GetStorageDict("CraneManager");
    StorageDictionary jobs = cranes.GetStorageDict("Buildings");
    int number = 0;
    for (const Placed& building : buildings) {
        const std::string identifier = "00000000-0000-4000-8000-00000000000" + std::to_string(++number);
        StorageDictionary tile;
        tile.Set("Mirrored", false);
        tile.Set("UniqueIdentifier", identifier);
        tile.Set("State", building.state);
        tile.Set("HasRoad", false);
        tile.Set("BoostedPercentage", static_cast<std::int32_t>(0));
        tile.Set("level", building.level);
        tile.Set("WasBuiltWithCash", true);
        double holdsUntil = 0;
        if (building.constructionEnd > 0) {
            tile.Set("ConstructionUpspeedableProcess",
                     Process(building.constructionStart, building.constructionEnd, 2));  // SpeedupBuild
            holdsUntil = building.constructionEnd;
        }
        if (building.upgradeEnd > 0) {
            tile.Set("UpgradeUpspeedableProcess", Process(0, building.upgradeEnd, 1));  // SpeedupUpgrade
            holdsUntil = building.upgradeEnd;
        }
        if (holdsUntil > 0) {
            StorageDictionary job;
            job.Set("UniqueIdentifier", identifier);
            job.Set("FinishTime", holdsUntil);
            job.Set("craneCount", building.constructionEnd > 0 ? 2 : 1);
            jobs.Set(identifier, job);
        }
        StorageDictionary index;
        index.Set("U", building.u);
        index.Set("V", building.v);
        StorageDictionary entry;
        entry.Set("Index", index);
        entry.Set("Mirrored", false);
        entry.Set("PrefabName", building.key);
        entry.Set("GridTile", tile);
        grid.Set("(" + std::to_string(building.u) + "," + std::to_string(building.v) + ")", entry);
    }
    cranes.Set("craneCount", static_cast<std::int32_t>(5));
    // Gold enough to speed a construction up.
    game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("Gold", kor::Decimal(200));
    if (!kor::StorageController::Save()) {
        std::fprintf(stderr, "kor5-playsave: the save could not be written\n");
        return 1;
    }
    std::printf("kor5-playsave: %zu buildings on Island01, %zu scenery tiles moved out of their way\n",
                buildings.size(), remove.size());
    return 0;
}
