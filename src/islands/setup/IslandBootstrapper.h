// The root of one open island: it builds the island's components and wires them in a fixed order,
// each finding the ones it needs already set up. The order it ran is kept (BootstrapOrder), so the
// sequence can be checked and logged. While the island is shown its screen name ("island_Island01")
// is the bottom of the screen-view stack. A visited island of another player is built the same way,
// read-only, by ReadOnlyIslandBootstrapper.
//
// The build is a list of small pieces of work (the steps, each row of the ground, each stored tile):
// Initialize runs them all at once, Begin and Continue run them as far as a frame's budget allows, so
// that opening a large island behind the island transition keeps every frame short.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/notifications/INotificationSources.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/GridTileContext.h"
#include "islands/weather/WeatherState.h"

namespace engine {
class Camera;
class FrameBudget;
class GameObject;
}

namespace kor {

class BuilderBase;
class ExpansionCostManager;
class GridTileProperties;
class IslandCameraOperator;
class IServerProperties;
class IslandInput;
class IslandsManager;
class WorldMap;
class IsometricGrid;
class IsometricIsland;
class KorExpansions;
class KorIslandState;
class OverlayManager;
class RoadAgentSpawner;
class SpriteLibrary;
class WeatherManager;
class WeatherView;

class IslandBootstrapper : public engine::Component {
public:
    // The background pictures' order on the ground's layer: under every cell's picture.
    static constexpr int BackgroundSortingOrder = -1;
    static constexpr const char* IslandStateStorageKey = "IslandState";
    static constexpr const char* IsometricGridStorageKey = "IsometricGrid";
    static constexpr const char* ExpansionsStorageKey = "Expansions";
    static constexpr const char* SceneryManagerStorageKey = "SceneryManager";
    static constexpr const char* WeatherManagerStorageKey = "WeatherManager";
    static constexpr const char* AirshipPlatformManagerStorageKey = "AirshipPlatformManager";

    // What the island is wired with; the managers are not owned and outlive the island.
    struct Services {
        GridTileContext tiles;
        ExpansionCostManager* expansionCostManager = nullptr;
        // The pictures of the ground drawn cell by cell (none: no ground is drawn).
        SpriteLibrary* sprites = nullptr;
        // The interface layer over the island (none: no prices are shown).
        OverlayManager* overlayManager = nullptr;
        // Every scenery item of the configuration.
        std::vector<const GridTileProperties*> scenery;
        // The island's weather kinds, in their stored order.
        std::vector<WeatherState::Definition> weatherKinds;
        // Adds the build mode to the island's root object (the buildings' Builder, given by the
        // start-up); none: the island gets the plain BuilderBase, which places nothing.
        std::function<BuilderBase&(engine::GameObject& root)> addBuilder;
        // The airship's platforms of the configuration, and where the airship is (none: no platform).
        std::vector<const GridTileProperties*> airshipPlatforms;
        IslandsManager* islandsManager = nullptr;
        WorldMap* worldMap = nullptr;
        // The web service's pulled properties (the update check); none: no check.
        IServerProperties* webService = nullptr;
        // Where the island registers as a notification source while it is loaded (not owned).
        INotificationSources* notificationSources = nullptr;
        // Called once a visited island is built, with its grid, its id and the visited player (the
        // visiting currency's balloons); may be empty.
        std::function<void(IsometricGrid& grid, IslandId island, const std::string& visitingUserId,
                           engine::GameObject& root)>
            readOnlyIslandBuilt;
    };

    IslandBootstrapper();
    ~IslandBootstrapper() override;

    // Builds the island from its layout on the island storage (the game root's sub-dictionary of
    // the island) in the fixed order.
    void Initialize(const IslandSetup& islandSetup, StorageDictionary islandStorage, const Services& services);
    // The same build, left to Continue.
    void Begin(const IslandSetup& islandSetup, StorageDictionary islandStorage, const Services& services);
    // Builds on while the budget leaves time in this frame (none: to the end), at least one piece of
    // work a call, so every call moves it on. True once the island is built.
    bool Continue(const engine::FrameBudget* budget);
    bool Built() const { return _built; }

    const std::vector<std::string>& BootstrapOrder() const { return _bootstrapOrder; }
    bool ReadOnly() const { return _readOnly; }
    // The layout the island was built from (none before Initialize or Begin).
    const IslandSetup* Setup() const { return _islandSetup.get(); }
    const std::string& ScreenViewName() const { return _screenViewName; }
    kor::IsometricIsland* IsometricIsland() const { return _isometricIsland; }
    IsometricGrid* Grid() const { return _isometricGrid; }
    KorExpansions* Expansions() const { return _expansions; }
    IslandInput* Input() const { return _islandInput; }
    IslandCameraOperator* CameraOperator() const { return _cameraOperator; }
    engine::Camera* Camera() const { return _camera; }
    kor::WeatherManager* WeatherManager() const { return _weatherManager; }
    kor::RoadAgentSpawner* RoadAgentSpawner() const { return _roadAgentSpawner; }
    BuilderBase* Builder() const { return _builder; }
    // None without sprites.
    kor::WeatherView* WeatherView() const { return _weatherView; }

protected:
    // The fixed order; a read-only island (another player's) gets read-only overlay, state and grid,
    // and no statistics, scenery or land prices of its own.
    void Build(const IslandSetup& islandSetup, StorageDictionary islandStorage, const Services& services,
               bool readOnly);
    // The build of the fixed order, made ready for Continue.
    void Start(const IslandSetup& islandSetup, StorageDictionary islandStorage, const Services& services,
               bool readOnly);
    void OnDestroy() override;

private:
    void Step(const char* name) { _bootstrapOrder.emplace_back(name); }
    engine::Routine BuildSteps(StorageDictionary islandStorage, Services services);
    // The budget of the running Continue is spent.
    bool OutOfTime() const;

    std::unique_ptr<IslandSetup> _islandSetup;
    std::vector<std::string> _bootstrapOrder;
    bool _readOnly = false;
    engine::Routine _building;  // the build under way, until it ends
    const engine::FrameBudget* _budget = nullptr;  // the running Continue's (not owned)
    bool _built = false;
    std::string _screenViewName;
    // The island's totals: the one owner, for as long as the island lives; the island's tiles and
    // buildings hold it without owning it.
    std::unique_ptr<KorIslandState> _islandState;
    // Components of this object and its children (owned by their objects).
    kor::IsometricIsland* _isometricIsland = nullptr;
    IsometricGrid* _isometricGrid = nullptr;
    KorExpansions* _expansions = nullptr;
    IslandInput* _islandInput = nullptr;
    IslandCameraOperator* _cameraOperator = nullptr;
    engine::Camera* _camera = nullptr;
    kor::WeatherManager* _weatherManager = nullptr;
    kor::RoadAgentSpawner* _roadAgentSpawner = nullptr;
    BuilderBase* _builder = nullptr;
    kor::WeatherView* _weatherView = nullptr;
};

}  // namespace kor
