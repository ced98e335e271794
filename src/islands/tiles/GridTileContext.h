// The collaborators the grid hands to every tile it creates, so that tile kinds reach the game's
// managers without looking them up. Every pointer is non-owning and may be null where a kind does not
// need it (a visited island, a test); the managers outlive the island scene.
#pragma once

#include <functional>

namespace kor {

class BuildingWarehouseManager;
class CraneManager;
class GameState;
class GameStats;
class KorIslandState;
class Multipliers;
class OverlayManager;
class ITileConfiguration;
class IReadOnlyTileBehaviour;
class PopupManager;
class RoutineRunner;
class Timing;

struct GridTileContext {
    // The configuration of the tile kinds (the grid restores tiles only with it).
    ITileConfiguration* configuration = nullptr;
    BuildingWarehouseManager* buildingWarehouseManager = nullptr;
    GameStats* gameStats = nullptr;
    GameState* gameState = nullptr;
    PopupManager* popupManager = nullptr;
    const Multipliers* multipliers = nullptr;
    Timing* timing = nullptr;
    RoutineRunner* routineRunner = nullptr;
    KorIslandState* islandState = nullptr;
    // The cranes that constructions and upgrades hold (buildings).
    CraneManager* craneManager = nullptr;
    // The layer of overlays and plings over the island.
    OverlayManager* overlayManager = nullptr;
    // Uploads the save to the publisher's server (that layer sits above the islands); may be empty.
    std::function<void()> saveUpload = nullptr;
    // Gives another player's building copies their kind and views (none: they only look alike).
    IReadOnlyTileBehaviour* readOnlyBehaviour = nullptr;
};

}  // namespace kor
