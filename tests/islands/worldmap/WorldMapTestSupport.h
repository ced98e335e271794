// Test support for the world map and the airship: an islands manager that only keeps the unlocked
// set and raises the island-changed event, the island connections of a configuration text, and a
// fixture with the game state (1000 cash, 10 gold), the game clock at 1000 s and the game's routine
// runner on the frame-stepping harness.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/time/Timing.h"
#include "islands/worldmap/IWorldMapIslands.h"
#include "islands/worldmap/IslandConnectionGraphProperties.h"

namespace kor::testing {

class FakeIslands : public IWorldMapIslands {
public:
    bool IsUnlocked(IslandId islandId) const override { return Unlocked.contains(islandId); }
    void UnlockIsland(IslandId islandId) override {
        Unlocked.insert(islandId);
        UnlockCalls.push_back(islandId);
    }
    void OpenIsland(IslandId islandId) override {
        Opened.push_back(islandId);
        _changed.Invoke(islandId, false);
    }
    Event<void(IslandId islandId, bool isVisiting)>& IslandChangedEvent() override { return _changed; }
    // Another player's island of that id is shown.
    void Visit(IslandId islandId) { _changed.Invoke(islandId, true); }

    std::set<IslandId> Unlocked{IslandId::Island01};
    std::vector<IslandId> UnlockCalls;
    std::vector<IslandId> Opened;

private:
    Event<void(IslandId, bool)> _changed;
};

// "c1.type=islandConnection\nc1.from=0\nc1.to=1\nc1.travelDurationSeconds=3600\n" and so on.
class ConnectionsConfig {
public:
    explicit ConnectionsConfig(std::string_view text)
        : _dict(ConfigurationText{text}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))) {
        std::vector<const IslandConnectionProperties*> list;
        for (const auto& key : _dict.GetBaseKeysByKeyValue("type", IslandConnectionProperties::TypeName)) {
            _connections.push_back(std::make_unique<IslandConnectionProperties>(_dict, key));
            list.push_back(_connections.back().get());
        }
        _graph = std::make_unique<IslandConnectionGraphProperties>(list);
    }
    static std::string Connection(const std::string& key, int from, int to, int seconds) {
        return key + ".type=islandConnection\n" + key + ".from=" + std::to_string(from) + "\n" + key +
               ".to=" + std::to_string(to) + "\n" + key + ".travelDurationSeconds=" + std::to_string(seconds) + "\n";
    }
    const IslandConnectionGraphProperties& Graph() const { return *_graph; }

private:
    CombinedPropertiesDictionary _dict;
    std::vector<std::unique_ptr<IslandConnectionProperties>> _connections;
    std::unique_ptr<IslandConnectionGraphProperties> _graph;
};

// Sets the stored game clock so it reads `seconds` now (and runs on with the frames).
inline void SetStoredGameTime(double seconds) {
    Timing::TimeGroup group;
    group.BaseTime = static_cast<std::int64_t>(seconds * 1e7);
    group.StartTicks = AntiCheatDateTime::UtcNow().Ticks();
    group.Scale = 1.0;
    StorageController::GameRoot().GetStorageDict("Timing").Set(Timing::GameGroupKey, group);
}

class WorldMapFixture : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        StartGameState();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        SetGameTime(1000.0);
    }
    void TearDown() override {
        _timing.reset();
        GameStateTest::TearDown();
    }

    void SetGameTime(double seconds) { SetStoredGameTime(seconds); }
    // Runs one frame that lasts until the game clock reads `seconds`, then one more frame of no time
    // (a routine that stops waiting in a frame continues in the next).
    void FrameUntil(double seconds) {
        const double dt = seconds - GameClock().GameTime();
        if (dt > 0) Harness().Step(1, static_cast<float>(dt));
        Harness().Step(1, 0.0f);
    }

    static StorageDictionary WorldMapStorage() { return StorageController::GameRoot().GetStorageDict("WorldMap"); }
    static StorageDictionary AirshipStorage() { return WorldMapStorage().GetStorageDict("Airship"); }

    const Timing& GameClock() const { return *_timing; }
    FakeIslands& Islands() { return _islands; }

private:
    std::unique_ptr<Timing> _timing;
    FakeIslands _islands;
};

}  // namespace kor::testing
