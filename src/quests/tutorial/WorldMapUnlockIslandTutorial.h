// Leads the player to unlock the third island and to go there: the tutorial makes the unlock free and
// the airship's flight last 5 seconds. It follows the island-selected overlay (through its view), the
// airship, the islands and the world map's visibility; it is done once the player opens the island.
// Its steps are not saved: after a restart it begins again, or is done at once when the island is
// unlocked and the airship is not hovering at it. It begins only once the airship can fly to the
// island (a connection leads there from where the airship stands).
#pragma once

#include <cstdint>

#include "economy/properties/IslandId.h"
#include "islands/worldmap/AirshipState.h"
#include "quests/tutorial/Tutorial.h"

namespace kor {

class WorldMapUnlockIslandTutorial final : public Tutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        ClickIsland = 1,
        PressUnlockIsland = 2,
        WaitForUnlock = 3,
        WaitForVisit = 4,
        ReturnToWorldMap = 5,
    };

    static constexpr IslandId UnlockIsland = IslandId::Island03;
    static constexpr double OverrideTravelDuration = 5;
    static constexpr std::int32_t OverrideCashCost = 0;
    static constexpr std::int32_t OverrideGoldCost = 0;

    // The islands manager and the world map (with its airship) are needed for the tutorial to run;
    // without them it never begins. None is owned.
    WorldMapUnlockIslandTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                 IslandsManager* islandsManager, PopupManager* popupManager, WorldMap* worldMap);
    ~WorldMapUnlockIslandTutorial() override;

    TutorialType GetTutorialType() const override { return TutorialType::WorldMapUnlockIsland; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    void Begin() override;
    void Release() override;

    bool IsIslandUnlocked() const;
    TutorialState State() const { return _state; }
    // Accepted only where CanChangeState allows; then stored and reported.
    void SetState(TutorialState state);
    bool CanChangeState(TutorialState newState) const;

    // The view: the island-selected overlay of the island opened or closed.
    void OverlayToggled(bool active);

private:
    void OnIslandUnlocked(IslandId islandId);
    void OnIslandChanged(IslandId islandId, bool isVisiting);
    void OnAirshipStateChanged(AirshipState::State previousState, AirshipState::State newState);
    void OnWorldMapVisibilityChanged(bool visible);

    AirshipState* _airship = nullptr;  // not owned: the world map's
    TutorialState _state = TutorialState::None;
    bool _subscribed = false;
};

}  // namespace kor
