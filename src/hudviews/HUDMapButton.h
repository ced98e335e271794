// The heads-up display's map button: a tap closes the island and zooms its camera out while the
// world map takes over; its badge tells of a newly unlocked island until the map is next shown.
// The badge is not stored: a restart starts without it.
#pragma once

#include <string_view>

#include "economy/state/StateValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "islands/setup/IslandsManagerView.h"
#include "presentation/hud/HUDRegionElement.h"

namespace kor {

class GameStats;
class IslandsManager;
class WorldMap;

class HUDMapButton final : public HUDRegionElement {
public:
    // How far the island's camera zooms out, and over how many seconds, as the map opens.
    static constexpr float ZoomOutSize = 1000.0f;
    static constexpr float ZoomOutSeconds = 1.2f;

    HUDMapButton() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; the badge may be absent: then the button follows nothing). The islands
    // view, when given, holds the tap back while an island change runs.
    void SetBadge(engine::GameObject* badge) { _badge = badge; }
    void SetIslandsView(IslandsManagerView* view) { _islandsView = view; }

    // All not owned; the game outlives the scene.
    void Initialize(GameStats& gameStats, WorldMap& worldMap, IslandsManager& islandsManager);
    void OnMapClicked();
    bool BadgeShown() const;

protected:
    void OnDestroy() override;

private:
    void OnStatsChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue);
    void OnWorldMapVisibilityChanged(bool visible);
    void Unsubscribe();

    engine::Handle<engine::GameObject> _badge;
    engine::Handle<IslandsManagerView> _islandsView;
    GameStats* _gameStats = nullptr;            // not owned
    WorldMap* _worldMap = nullptr;              // not owned
    IslandsManager* _islandsManager = nullptr;  // not owned
};

}  // namespace kor
