// The heads-up display's warehouse button: opens the warehouse popup and wears a badge with the
// number of buildings waiting in the warehouse. The number glides to its new value when a building
// is stored or taken out, so the player sees it change; a first-time badge (shown by the warehouse
// tutorial) takes the count badge's place while it shows.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "presentation/hud/CurrencyAnimationTarget.h"
#include "presentation/hud/ICurrencyAnimationTarget.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class PopupManager;

// It is also where the flying "Building" icon of a stored building lands. The count itself follows the
// warehouse's events, so it is right even when no icon could fly (no animator, the display hidden).
class HUDWarehouseButton : public engine::Component, public ICurrencyAnimationTarget {
public:
    // How long (animation seconds) the count takes to reach a new value.
    static constexpr float CountTweenSeconds = 0.5f;

    // Scene side (not owned; any may be null).
    void SetCountBadge(engine::GameObject* badge, engine::Text* label) {
        _countBadge = badge;
        _countLabel = label;
    }
    void SetFirstTimeBadge(engine::GameObject* badge) { _firstTimeBadgeRoot = badge; }
    // Where the "Building" icons land; registered with the currency animator by Initialize, as the
    // animator wakes with the game scene after the button was built.
    void SetCurrencyAnimationTarget(CurrencyAnimationTarget* target) { _currencyAnimationTarget = target; }

    // Shows the warehouse's count at once and follows its changes. Both outlive this call until
    // Release (the owner of the warehouse releases the button before it destroys the warehouse).
    void Initialize(PopupManager& popupManager, BuildingWarehouseManager& warehouse);
    // Stops following the warehouse.
    void Release();

    void OnClicked();
    void SetFirstTimeBadgeShown(bool shown);
    // The count as shown now (between two values while it glides).
    float CurrentValue() const { return _currentValue; }
    float EndValue() const { return _endValue; }
    bool CountBadgeShown() const;
    // The flying icons that arrived here since the start (each is one stored building).
    std::int32_t ArrivedIcons() const { return _arrivedIcons; }

    void FlyingCurrencyStartedPlaying() override {}
    void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnWarehouseBuildingAdded(const BuildingProperties& properties);
    void OnWarehouseBuildingRemoved(std::int32_t oldCount, std::int32_t newCount);
    void TweenTo(float endValue);
    void UpdateValue(float value);
    void UpdateCountBadge();

    engine::GameObject* _countBadge = nullptr;          // not owned
    engine::Text* _countLabel = nullptr;                // not owned
    engine::GameObject* _firstTimeBadgeRoot = nullptr;  // not owned
    PopupManager* _popupManager = nullptr;              // not owned
    BuildingWarehouseManager* _warehouse = nullptr;     // not owned; null once released
    float _currentValue = 0;
    float _endValue = 0;
    float _tweenFrom = 0;
    float _tweenElapsed = 0;
    bool _tweening = false;
    std::int32_t _arrivedIcons = 0;
    engine::Handle<CurrencyAnimationTarget> _currencyAnimationTarget;
};

}  // namespace kor
