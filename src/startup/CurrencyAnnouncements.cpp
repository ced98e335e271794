/*
 * Hooks two manager events to the CurrencyAnimator singleton. Initialize binds both handlers, each
 * handler looks the animator up anew when its event fires, and Release, run by OnDestroy and at
 * the start of Initialize, takes them off. An announcement that arrives while no animator is
 * available is dropped, not queued.
 */
#include "startup/CurrencyAnnouncements.h"

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/properties/BuildingProperties.h"
#include "presentation/hud/CurrencyAnimator.h"

namespace kor {

namespace {
using AddedHandler = Callback<void(const BuildingProperties&)>;
using CranesHandler = Callback<void(std::int32_t)>;
}  // namespace

void CurrencyAnnouncements::Initialize(BuildingWarehouseManager& warehouse, CraneManager& craneManager,
                                       BuildingSprite buildingSprite) {
    // Has to run before the pointers change, since it unsubscribes from the managers they still
    // name; otherwise a repeated call would leave the old handlers attached.
    Release();
    _warehouse = &warehouse;
    _craneManager = &craneManager;
    _buildingSprite = std::move(buildingSprite);
    _warehouse->WarehouseBuildingAddedEvent += AddedHandler::Bind(this, &CurrencyAnnouncements::OnWarehouseBuildingAdded);
    _craneManager->CraneCountChangedEvent += CranesHandler::Bind(this, &CurrencyAnnouncements::OnCraneCountChanged);
}

// The building's properties are its earn source: a view that shows it may register a start point.
void CurrencyAnnouncements::OnWarehouseBuildingAdded(const BuildingProperties& properties) {
    if (!CurrencyAnimator::IsAvailable()) return;
    // Without a lookup the picture is null, and the animator is still told of the building.
    const engine::Sprite* sprite = _buildingSprite ? _buildingSprite(properties.BaseKey()) : nullptr;
    CurrencyAnimator::Instance()->OnWarehouseBuildingAdded(&properties, sprite);
}

void CurrencyAnnouncements::OnCraneCountChanged(std::int32_t delta) {
    if (CurrencyAnimator::IsAvailable()) CurrencyAnimator::Instance()->OnCraneCountChanged(delta);
}

void CurrencyAnnouncements::Release() {
    if (_warehouse != nullptr)
        _warehouse->WarehouseBuildingAddedEvent -= AddedHandler::Bind(this, &CurrencyAnnouncements::OnWarehouseBuildingAdded);
    if (_craneManager != nullptr)
        _craneManager->CraneCountChangedEvent -= CranesHandler::Bind(this, &CurrencyAnnouncements::OnCraneCountChanged);
    // Cleared so that a second Release finds nothing to remove.
    _warehouse = nullptr;
    _craneManager = nullptr;
}

void CurrencyAnnouncements::OnDestroy() { Release(); }

}  // namespace kor
