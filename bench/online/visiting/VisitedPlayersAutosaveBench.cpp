// The autosave's part on the main thread with 50 visited players in the cache of visited players
// (target under 3 ms): StorageController::SaveInBackground as the autosaver calls it, which lets the
// model, the device and every manager of the game write themselves into the save tree and encodes
// the tree into the save file's bytes; the file steps run on the save worker, outside the timed part
// (each iteration waits for them, untimed). The game is the full-island test save's player started
// by the model on the shipped content; each visited player has all nine shipped layouts built up
// (a working building on every pair of land cells but one for each player before it, then 120
// fountains) as the grid texts the upload sends (the save text of each island's grid), so that no
// two texts are the same (the save would store a repeated text once). Counters: the save file's bytes,
// the cache's texts in bytes, and the parts of one save measured alone: the cache's own
// serialisation, the main thread's encoding of the tree (the long texts left out for the worker),
// the worker's splicing of them back in, and for comparison the plain encoding of the whole tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "buildings/BenchCity.h"
#include "economy/properties/IslandExtensions.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageWriter.h"
#include "islands/setup/IslandLayoutReader.h"
#include "model/Model.h"
#include "online/visiting/IslandVisitingManager.h"
#include "online/visiting/IslandsVisitingData.h"

namespace {

using namespace kor;

constexpr int VisitedPlayers = 50;
constexpr int FountainsPerIsland = 120;

// A folder of its own for the save, removed at the end.
struct TemporaryFolder {
    std::filesystem::path path;
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kor5-autosave-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// The nine islands of one visited player as the upload sends them; returns the texts' bytes.
// `capacity`: how many buildings each layout holds.
std::size_t StoreVisitedPlayer(const StorageDictionary& cache, const std::vector<IslandSetup>& layouts,
                               const std::vector<int>& capacity, int player) {
    IslandsVisitingData data;
    data.UserId = "visited-player-" + std::to_string(player);
    data.DisplayName = "Visited " + std::to_string(player);
    data.Timestamp = DateTime(2024, 1, 1, DateTimeKind::Utc);
    data.Level = 30 + player % 10;
    data.LevelProgress = 0.5f;
    data.Happiness = 4000;
    data.Population = 20000;
    data.Housing = 21000;
    data.Employees = 15000;
    data.Jobs = 16000;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const IslandSetup& layout = layouts[i];
        StorageDictionary grid;
        bench::StoreCityOn(layout, grid, capacity[i] - player, FountainsPerIsland, player);
        std::string text = StorageController::StorageToString(grid);
        bytes += text.size();
        data.SetIslandData(layout.IslandId(), std::move(text));
    }
    cache.Set(data.UserId, data.Serialize());
    return bytes;
}

template <typename Work>
double Milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_AutosaveWithFiftyVisitedPlayersCached(benchmark::State& state) {
    TemporaryFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path storage = folder.path / "Storage";
    std::error_code copyError;
    std::filesystem::copy(std::filesystem::path(KOR5_SOURCE_DIR) / "tests/play/data/full-island/Storage", storage,
                          std::filesystem::copy_options::recursive, copyError);
    if (copyError) {
        state.SkipWithError("the full-island test save could not be copied");
        return;
    }
    // No server answers: the trusted clock and the web service fail at once and the game goes on.
    engine::Settings::LoadFromText("GameServer.Host=http://127.0.0.1:9\nWebService.Host=http://127.0.0.1:9/\n");
    std::vector<IslandSetup> layouts;
    for (IslandId island : IslandExtensions::AllIslandIds) {
        std::optional<IslandSetup> layout = IslandLayoutReader::Load(island);
        if (!layout) {
            state.SkipWithError("a shipped island layout did not load");
            return;
        }
        layouts.push_back(std::move(*layout));
    }
    std::vector<int> capacity;
    for (const IslandSetup& layout : layouts) capacity.push_back(bench::StoreCityOn(layout, StorageDictionary(), 1 << 20, 0).first);
    if (*std::min_element(capacity.begin(), capacity.end()) < VisitedPlayers) {
        state.SkipWithError("a layout holds too few buildings to make each player's city its own");
        return;
    }
    std::size_t cacheBytes = 0;
    double cacheSerializeMs = 0, encodeMs = 0, deferredEncodeMs = 0, spliceMs = 0;
    std::size_t saveBytes = 0;
    {
        engine::testing::Harness harness;
        StorageController::Initialize(storage.string());
        const StorageDictionary cache = StorageController::GameRoot()
                                            .GetStorageDict(GameComposition::IslandVisitingManagerStorageKey)
                                            .GetStorageDict(IslandVisitingManager::IslandCacheKey);
        for (int player = 0; player < VisitedPlayers; ++player) cacheBytes += StoreVisitedPlayer(cache, layouts, capacity, player);
        engine::HttpClient http;
        {
            Model model(&http);
            Game& game = model.StartGame();
            harness.Step(10, 1.0f / 30.0f);
            // The first save writes everything once, as the first autosave of a session does.
            StorageController::SaveInBackground();
            StorageController::WaitForSaves();
            for (auto _ : state) {
                if (!StorageController::SaveInBackground()) {
                    state.SkipWithError("the save was not handed to the worker");
                    break;
                }
                state.PauseTiming();
                StorageController::WaitForSaves();
                harness.Step(1, 1.0f / 30.0f);
                state.ResumeTiming();
            }
            // The parts alone, each the best of five.
            cacheSerializeMs = encodeMs = deferredEncodeMs = spliceMs = 1e9;
            for (int round = 0; round < 5; ++round) {
                std::vector<std::uint8_t> left;
                std::vector<StorageDeferredText> texts;
                deferredEncodeMs = std::min(deferredEncodeMs, Milliseconds([&left, &texts] {
                    StorageWriter writer(StorageWriter::LongTexts::Deferred);
                    writer.SerializeObject(StorageValue(StorageController::Engine().Root()));
                    left = writer.TakeData();
                    texts = writer.TakeDeferredTexts();
                }));
                spliceMs = std::min(spliceMs, Milliseconds([&left, &texts] {
                    benchmark::DoNotOptimize(StorageWriter::Splice(left, texts).size());
                }));
                cacheSerializeMs = std::min(cacheSerializeMs, Milliseconds([&game] { game.IslandVisitingManager().Serialize(); }));
                encodeMs = std::min(encodeMs, Milliseconds([&saveBytes] {
                    saveBytes = Storage::Encode(StorageController::Engine().Root()).size();
                }));
            }
            model.Release();
        }
        harness.Step();
        StorageController::Shutdown();
    }
    engine::Settings::Reload();
    state.counters["visited_players"] = VisitedPlayers;
    state.counters["cache_text_MB"] = static_cast<double>(cacheBytes) / 1e6;
    state.counters["save_MB"] = static_cast<double>(saveBytes) / 1e6;
    state.counters["cache_serialize_ms"] = cacheSerializeMs;
    state.counters["encode_ms"] = encodeMs;
    state.counters["deferred_encode_ms"] = deferredEncodeMs;
    state.counters["splice_ms"] = spliceMs;
}
BENCHMARK(BM_AutosaveWithFiftyVisitedPlayersCached)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
