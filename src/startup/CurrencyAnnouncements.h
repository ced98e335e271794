// Passes the announcements of the build mode and the cranes on to the currency animator: a building
// stored in the warehouse flies to the warehouse button with its own picture, and new cranes fly
// to the crane counter. The animator sits below the buildings and cannot hear them itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class CraneManager;

class CurrencyAnnouncements final : public engine::Component {
public:
    // The picture of a building by its base key, or none.
    using BuildingSprite = std::function<const engine::Sprite*(const std::string& baseKey)>;

    CurrencyAnnouncements() { SetReceivesFrameCalls(false); }

    // Follows both until this component goes (neither is owned: both are the game's and outlive the
    // scene).
    void Initialize(BuildingWarehouseManager& warehouse, CraneManager& craneManager, BuildingSprite buildingSprite);

protected:
    void OnDestroy() override;

private:
    void OnWarehouseBuildingAdded(const BuildingProperties& properties);
    void OnCraneCountChanged(std::int32_t delta);
    void Release();

    BuildingWarehouseManager* _warehouse = nullptr;  // not owned
    CraneManager* _craneManager = nullptr;           // not owned
    BuildingSprite _buildingSprite;
};

}  // namespace kor
