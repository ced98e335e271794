// The heads-up display's warehouse button: opens the warehouse popup and wears a badge with the
// number of buildings waiting in the warehouse. A building put into the warehouse flies to the button
// as a "Building" icon, and the number rises when it lands (with a bump of the button); a building
// taken out lowers it at once. Either way the number rolls to its new value, so the player sees it
// change. The warehouse's own count is right all along; only the button's number waits for the
// icon. A first-time badge (shown by the warehouse tutorial) takes the count badge's place while it
// shows.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "foundation/values/Decimal.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/CountBadge.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace kor {

class BuildingWarehouseManager;
class HUDRegionUpdater;
class PopupManager;

class HUDWarehouseButton final : public HUDCurrencyTweenHelper {
public:
    // Builds the button at the bottom right of the heads-up display (in its own region when there
    // are regions), with its count and first-time badges; the stored buildings' icons fly to it.
    static HUDWarehouseButton& Create(engine::GameObject& hud, HUDRegionUpdater* regions);

    // Scene side (not owned; any may be null): the bump of an arrival, the count badge, the
    // first-time badge.
    void SetIconTweener(tweening::Tweener* iconTweener) { _iconTweener = iconTweener; }
    void SetCountBadge(const CountBadge& badge) { _countBadge = badge; }
    void SetFirstTimeBadge(engine::GameObject* badge) { _firstTimeBadgeRoot = badge; }

    // Registers where the building icons land, shows the warehouse's count at once and follows its
    // removals. Both must outlive the button or its Release (the game's warehouse outlives the scene;
    // the button releases itself when it goes).
    void Initialize(PopupManager& popupManager, BuildingWarehouseManager& warehouse);
    // Stops following the warehouse.
    void Release();

    void OnClicked();
    void SetFirstTimeBadgeShown(bool shown);
    // The count as shown now (between two values while it rolls) and the one it heads for.
    const Decimal& CurrentValue() const { return _currentValue; }
    const Decimal& EndValue() const { return _endValue; }
    // Whether the count badge shows: above half a building, unless the first-time badge shows.
    bool CountBadgeShown() const;

    // A landed building joins the count: rolled up when it flew, at once otherwise.
    void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) override;

protected:
    void UpdateValue(const Decimal& value) override;
    void OnDestroy() override;

private:
    void OnWarehouseBuildingRemoved(std::int32_t oldCount, std::int32_t newCount);
    void UpdateCountBadge();

    engine::Handle<tweening::Tweener> _iconTweener;
    CountBadge _countBadge;
    engine::GameObject* _firstTimeBadgeRoot = nullptr;  // not owned
    PopupManager* _popupManager = nullptr;              // not owned
    BuildingWarehouseManager* _warehouse = nullptr;     // not owned; null once released
    Decimal _currentValue;
    Decimal _endValue;
};

}  // namespace kor
