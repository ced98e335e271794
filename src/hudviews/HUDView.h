// The main heads-up display: wires its counters and bars to the game's managers, opens the popups
// of its buttons, and hides regions while the world map is shown or an island cinematic plays
// (everything for a cinematic; for the map all but the level, the balances, the city bars, the
// settings button, the visiting info and the flying start deal). It never stands in a region's list
// of requesters more than once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "presentation/hud/HUDRegionType.h"
#include "presentation/hud/HUDToggleButton.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "hudviews/HUDCurrencyBar.h"
#include "hudviews/HUDGameStateCityProgressBars.h"
#include "hudviews/HUDBrightcoButton.h"
#include "hudviews/HUDLevelView.h"
#include "hudviews/HUDMinigamesButton.h"
#include "hudviews/HUDQuestButtons.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

class ArcadeManager;
class FriendsManager;
class GameState;
class IsometricIsland;
class QuestsManager;
class WorldMap;

class HUDView final : public engine::Component {
public:
    // What the world map leaves standing: Quests, the shop, roads, map, minigames, leaderboard,
    // social, magnifying glass, upgrades, key deals and warehouse buttons hide.
    static constexpr HUDRegionType WorldMapHiddenRegions = static_cast<HUDRegionType>(31736);

    HUDView() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; any may be null where the scene has no such widget).
    void SetRegionUpdater(HUDRegionUpdater* updater) { _hudRegionUpdater = updater; }
    void SetLevelView(HUDLevelView* levelView) { _levelView = levelView; }
    void SetCurrencyBars(HUDCurrencyBar* goldBar, HUDCurrencyBar* cashBar, HUDCurrencyBar* tokenBar = nullptr) {
        _goldCurrencyBar = goldBar;
        _cashCurrencyBar = cashBar;
        _tokenCurrencyBar = tokenBar;
    }
    void SetCityProgressBars(HUDGameStateCityProgressBars* bars) { _cityProgressBars = bars; }
    void SetQuestButtons(HUDQuestButtons* questButtons) { _questButtons = questButtons; }
    void SetMinigamesButton(HUDMinigamesButton* button) { _minigamesButton = button; }
    void SetSocialMenuButton(HUDBrightcoButton* button) { _socialMenuButton = button; }
    void SetToggles(HUDToggleButton* magnifyingGlass, HUDToggleButton* upgrades) {
        _magnifyingGlassToggle = magnifyingGlass;
        _upgradesToggle = upgrades;
    }

    // Called once by the game scene's bootstrapper (all not owned; the game outlives the scene; the
    // world map may be null: then it counts as hidden; without the arcade the minigames button
    // stays uninitialised; without the quests the quest buttons show no quest).
    void Initialize(GameState& gameState, PopupManager& popupManager, WorldMap* worldMap,
                    const ArcadeManager* arcadeManager = nullptr, QuestsManager* questsManager = nullptr,
                    FriendsManager* friendsManager = nullptr);

    // Follows the cinematic of each island as it loads (the loaded island's own event).
    void OnIslandLoaded(IsometricIsland* island);
    void OnIslandCinematicPlayingChanged(bool playing);
    void UpdateVisibility(bool worldMapVisible, bool islandCinematicPlaying);
    bool IsHidingHud() const { return _isHidingHud; }

    void OnSettingsClicked();
    // Opens the leaderboards with neither tab chosen.
    void OnLeaderboardsClicked();
    // Hides the island's buildings or shows them again (the build mode's tiles-hidden switch).
    void OnMagnifyingGlassClicked();
    // Shows every building's level over it or takes the levels away.
    void OnShowUpgradesClicked();

protected:
    void OnDestroy() override;

private:
    void OnWorldMapVisibilityChanged(bool visible) { UpdateVisibility(visible, IslandCinematicPlaying()); }
    bool WorldMapVisible() const;
    // The followed island's cinematic state; false when no island is loaded.
    bool IslandCinematicPlaying() const;
    void StopFollowingIsland();
    void OnTilesHiddenChanged(bool hidden);
    void OnToggleLevelIcon(bool active);

    engine::Handle<HUDRegionUpdater> _hudRegionUpdater;
    engine::Handle<HUDLevelView> _levelView;
    engine::Handle<HUDCurrencyBar> _goldCurrencyBar;
    engine::Handle<HUDCurrencyBar> _cashCurrencyBar;
    engine::Handle<HUDCurrencyBar> _tokenCurrencyBar;
    engine::Handle<HUDGameStateCityProgressBars> _cityProgressBars;
    engine::Handle<HUDQuestButtons> _questButtons;
    engine::Handle<HUDMinigamesButton> _minigamesButton;
    engine::Handle<HUDBrightcoButton> _socialMenuButton;
    engine::Handle<HUDToggleButton> _magnifyingGlassToggle;
    engine::Handle<HUDToggleButton> _upgradesToggle;
    bool _followsToggles = false;
    PopupManager* _popupManager = nullptr;  // not owned
    WorldMap* _worldMap = nullptr;          // not owned
    engine::Handle<IsometricIsland> _subscribedIsland;
    bool _isHidingHud = false;
};

}  // namespace kor
