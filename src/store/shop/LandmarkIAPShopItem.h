// A landmark sold in the store: its picture and name, the store price, and a checkmark while the
// player owns one (placed on an island or in the warehouse). The question mark opens the landmark's
// preview in the building popup.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/messaging/Callback.h"
#include "store/shop/IAPShopItem.h"

namespace kor {

class BuildingImage;
class BuildingProperties;
class BuildingWarehouseManager;
class GameStats;
class PopupManager;

class LandmarkIAPShopItem final : public IAPShopItem {
public:
    struct Parts {
        engine::Text* Name = nullptr;
        BuildingImage* Image = nullptr;
        engine::GameObject* OwnedCheckmark = nullptr;
    };

    ~LandmarkIAPShopItem() override;

    void SetParts(Parts parts) { _parts = parts; }
    // None of the managers is owned; all outlive the item.
    void Initialize(const GameStats& gameStats, BuildingWarehouseManager& warehouseManager, PopupManager& popupManager,
                    const BuildingProperties& buildingProperties, const QuenStoreProduct& product, ProductAction onClick);
    void SetVisible(bool visible) override;
    void OnQuestionMarkClicked();

    bool Owned() const;
    bool CheckmarkShown() const { return _parts.OwnedCheckmark != nullptr && _parts.OwnedCheckmark->ActiveSelf(); }
    const BuildingProperties* Landmark() const { return _building; }

protected:
    void OnDestroy() override;

private:
    void RefreshCheckmark();
    void OnWarehouseBuildingAdded(const BuildingProperties& building);
    void StopListening();

    Parts _parts;
    const GameStats* _gameStats = nullptr;             // not owned
    BuildingWarehouseManager* _warehouse = nullptr;    // not owned
    PopupManager* _popupManager = nullptr;             // not owned
    const BuildingProperties* _building = nullptr;     // not owned: the configuration's
    bool _listening = false;
    Callback<void(const BuildingProperties&)> _addedHandler{
        Callback<void(const BuildingProperties&)>::Bind(this, &LandmarkIAPShopItem::OnWarehouseBuildingAdded)};
};

}  // namespace kor
