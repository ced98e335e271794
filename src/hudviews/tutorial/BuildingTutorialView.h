// The common view of the tutorials that have the player build one building through the shop: the
// advisor and the pointer on the shop button, then the pointer on the right tab (the list held still
// meanwhile) and on the first building, nothing while the building popup and the placement run. It
// tells its tutorial what the shop and the island's builder do, and gives a newly placed building of
// the wanted kind a construction of a few seconds.
//
// It lies above the shop it points into; the tutorial it shows lies below, with the tutorial views.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"
#include "store/shop/ShopMenuTabs.h"

namespace engine {
class RectTransform;
}

namespace kor {

class Builder;
class BuildingTutorial;
class GridTile;
class IsometricGrid;
class ShopPopup;
enum class SurfaceType;

class BuildingTutorialView : public TutorialView {
public:
    // Seconds of construction a building placed during the tutorial gets.
    static constexpr double BuildDuration = 5.0;

    BuildingTutorialView();

    // The heads-up display's shop button (not owned), set with the scene.
    void SetShopButton(engine::RectTransform* shopButton) { _shopButton = shopButton; }

    bool CanShow() const override;
    void Deinitialize() override;
    // A building of the wanted kind stands on the island shown, in any state (one under construction
    // counts).
    bool HasBuiltBuildingOfType() const;

    // The first step's text and the shop tab that sells the wanted kind.
    virtual const char* Text() const = 0;
    virtual ShopMenuTabs ShopMenuTab() const = 0;

protected:
    virtual bool IsBuildingOfType(const GridTile& tile) const = 0;

    void Show() override;
    void OnPopupShown(Popup& popup) override;
    void OnPopupHidden(Popup& popup) override;
    void OnIslandChanged(IsometricIsland* isometricIsland) override;
    void Initialized() override;
    // The wait for the first item of the list to be laid out.
    void Update() override;

private:
    BuildingTutorial* Model() const;
    void FollowBuilder(Builder* builder);
    void OnStartBuilding(SurfaceType surfaceType);
    void OnStopBuilding();
    void OnBuildingBuilt(GridTile* tile, bool isNewBuilding);
    // A building bought in the shop is put on the grid by its purchase, not by the builder's drop.
    void OnGridTileAdded(GridTile* tile);
    void ShortenConstruction(GridTile* tile);
    void OnShopOpenCloseStopped(bool closing);
    void OnShopOpened();
    void OnTabChanged(ShopMenuTabs tab);
    void ForgetShop();
    void WaitForItems(bool waiting);

    engine::Handle<engine::RectTransform> _shopButton;
    engine::Handle<Builder> _subscribedToBuilder;
    engine::Handle<IsometricGrid> _subscribedGrid;
    engine::Handle<ShopPopup> _shopPopup;
    bool _followingShopOpening = false;
    bool _followingTabs = false;
    engine::Handle<engine::RectTransform> _waitedItem;
};

}  // namespace kor
