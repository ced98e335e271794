// The heads-up display's warehouse button: opens the warehouse popup and wears a badge with the
// number of buildings waiting in the warehouse. The number glides to its new value when a building
// is stored or taken out, so the player sees it change; a first-time badge (shown by the warehouse
// tutorial) takes the count badge's place while it shows.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class PopupManager;

class HUDWarehouseButton : public engine::Component {
public:
    // How long (animation seconds) the count takes to reach a new value.
    static constexpr float CountTweenSeconds = 0.5f;

    // Scene side (not owned; any may be null).
    void SetCountBadge(engine::GameObject* badge, engine::Text* label) {
        _countBadge = badge;
        _countLabel = label;
    }
    void SetFirstTimeBadge(engine::GameObject* badge) { _firstTimeBadgeRoot = badge; }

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
};

}  // namespace kor
