/*
 * Puts a landmark's name and picture on a store tile and keeps its owned mark current. Showing the
 * tile attaches a handler to the warehouse's added event and refreshes the mark at once; hiding,
 * rebinding or destroying it detaches the handler. The _listening flag ties these paths together,
 * so the handler is on the event at most once.
 */
#include "store/shop/LandmarkIAPShopItem.h"

#include <memory>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/image/BuildingImage.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/statistics/GameStats.h"
#include "presentation/MaterialType.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {
constexpr float ImageWidth = 200;
}  // namespace

LandmarkIAPShopItem::~LandmarkIAPShopItem() { StopListening(); }

void LandmarkIAPShopItem::Initialize(const GameStats& gameStats, BuildingWarehouseManager& warehouseManager,
                                     PopupManager& popupManager, const BuildingProperties& buildingProperties,
                                     const QuenStoreProduct& product, ProductAction onClick) {
    // Has to run while _warehouse still points at the former manager; after the assignment below,
    // the handler would be taken off the wrong event.
    StopListening();
    _gameStats = &gameStats;
    _warehouse = &warehouseManager;
    _popupManager = &popupManager;
    _building = &buildingProperties;
    if (_parts.Name != nullptr) _parts.Name->SetText(buildingProperties.LocalizedName()->Translate());
    if (_parts.Image != nullptr) _parts.Image->Initialize(buildingProperties, MaterialType::UIClip, ImageWidth);
    IAPShopItem::Initialize(product, std::move(onClick), true);
}

void LandmarkIAPShopItem::SetVisible(bool visible) {
    IAPShopItem::SetVisible(visible);
    if (visible && _warehouse != nullptr) {
        if (!_listening) _warehouse->WarehouseBuildingAddedEvent += _addedHandler;
        _listening = true;
        // Buildings added while the tile was hidden were not heard, so the mark is worked out anew
        // at each showing.
        RefreshCheckmark();
    } else {
        StopListening();
    }
}

bool LandmarkIAPShopItem::Owned() const {
    if (_building == nullptr) return false;
    // One copy in either place is enough: none counted by the statistics and one in the warehouse
    // still gives true.
    return (_gameStats != nullptr && _gameStats->NumberOf(_building->BaseKey()) > 0) ||
           (_warehouse != nullptr && _warehouse->GetBuildingCount(_building->BaseKey()) > 0);
}

void LandmarkIAPShopItem::RefreshCheckmark() {
    if (_parts.OwnedCheckmark != nullptr) _parts.OwnedCheckmark->SetActive(Owned());
}

void LandmarkIAPShopItem::OnWarehouseBuildingAdded(const BuildingProperties& building) {
    if (_building != nullptr && building.BaseKey() == _building->BaseKey()) RefreshCheckmark();
}

void LandmarkIAPShopItem::OnQuestionMarkClicked() {
    if (_popupManager == nullptr || _building == nullptr) return;
    _popupManager->RequestPopup(std::make_shared<BuildingPopupRequest>(*_building, BuildingPopupContent::LandmarkPreview));
}

void LandmarkIAPShopItem::StopListening() {
    if (_listening && _warehouse != nullptr) _warehouse->WarehouseBuildingAddedEvent -= _addedHandler;
    _listening = false;
}

void LandmarkIAPShopItem::OnDestroy() {
    StopListening();
    IAPShopItem::OnDestroy();
}

}  // namespace kor
