// The chest popup: the player taps the rendered chest open item by item, a landmark is presented on
// its own, and an overview lists the whole content; closing gives it, exactly once, through the
// chest manager. Its three contents show one at a time (Opening, Landmark, Overview); the close
// button stands on the overview. While open it holds an unlimited frame-rate request, and while
// another popup lies over it the chest takes no taps and its animation is silent.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "foundation/messaging/Callback.h"
#include "presentation/popups/Popup.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class GameState;
class GameStats;
class IVideoAdPlacement;
class Timing;
class TreasureChestManager;
class TreasureChestPopupContentOverview;
class TreasureChestPopupLandmarkView;
class TreasureChestPopupOpeningView;
class TreasureChestRenderer;
class TreasureChestRewards;
class TreasureChestView;
namespace tweening {
class Tweener;
}

class TreasureChestPopup final : public Popup {
public:
    static constexpr const char* ScreenName = "treasure_chest";

    enum class Content { Opening = 0, Landmark = 1, Overview = 2 };

    struct Parts {
        engine::Image* ChestImage = nullptr;  // shows the renderer's texture
        TreasureChestRenderer* Renderer = nullptr;
        TreasureChestPopupOpeningView* Opening = nullptr;
        TreasureChestPopupLandmarkView* Landmark = nullptr;
        TreasureChestPopupContentOverview* Overview = nullptr;
        engine::GameObject* LandmarkBackground = nullptr;
        tweening::Tweener* LandmarkBackgroundTweener = nullptr;
        engine::GameObject* CloseButton = nullptr;  // shown with the overview
    };

    // The game's parts it works with (not owned; all outlive the scene; the video may be null).
    struct Services {
        TreasureChestManager* Manager = nullptr;
        GameState* State = nullptr;
        GameStats* Stats = nullptr;
        BuildingWarehouseManager* Warehouse = nullptr;
        IVideoAdPlacement* Video = nullptr;
        kor::Timing* Clocks = nullptr;
    };

    // The popup in code on the popup canvas, with its small scene.
    static TreasureChestPopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned).
    void SetParts(const Parts& parts);
    using Popup::Initialize;
    // Shows the renderer's texture in the chest image.
    void Initialize(const Services& services);

    std::string AnalyticsScreenName() const override { return ScreenName; }
    void Open(PopupRequestPtr request) override;
    // Gives the content once; a second close while the popup closes does nothing.
    void OnCloseClicked() override;
    void ToggleContent(Content content);
    void ShowRewards();

    Content CurrentContent() const { return _content; }
    TreasureChestView* Chest() const;
    TreasureChestRenderer* Renderer() const { return _renderer.Get(); }
    TreasureChestPopupOpeningView* OpeningView() const { return _opening.Get(); }
    TreasureChestPopupLandmarkView* LandmarkView() const { return _landmark.Get(); }
    TreasureChestPopupContentOverview* Overview() const { return _overview.Get(); }
    bool LandmarkBackgroundShown() const;
    bool HoldsUnlimitedFrameRate() const { return _unlimitedFrames; }
    const std::shared_ptr<TreasureChestRewards>& ShownContent() const { return _rewards; }

protected:
    void Closed() override;
    void OnFocusChanged() override;
    void OnDestroy() override;

private:
    // The chest image shows the middle of the renderer's texture, one to one.
    void ShowRenderTexture();
    // The chest, the opening and the overview of the content shown.
    void ShowContent();
    void OnChestClosed(bool landmark);
    void OnChestLeft();
    void OnLandmarkOpened(const BuildingProperties& building);
    void Unsubscribe();
    void ReleaseFrameRate();

    engine::Handle<engine::Image> _chestImage;
    std::unique_ptr<engine::Sprite> _chestSprite;
    engine::Handle<TreasureChestRenderer> _renderer;
    engine::Handle<TreasureChestPopupOpeningView> _opening;
    engine::Handle<TreasureChestPopupLandmarkView> _landmark;
    engine::Handle<TreasureChestPopupContentOverview> _overview;
    engine::Handle<engine::GameObject> _landmarkBackground, _closeButton;
    engine::Handle<tweening::Tweener> _landmarkBackgroundTweener;
    engine::Handle<TreasureChestView> _chest;
    Services _services;
    std::shared_ptr<TreasureChestRewards> _rewards;
    Content _content = Content::Opening;
    bool _unlimitedFrames = false;
    bool _consumed = false;

    Callback<void(bool)> _closedHandler{Callback<void(bool)>::Bind(this, &TreasureChestPopup::OnChestClosed)};
    Callback<void()> _leftHandler{Callback<void()>::Bind(this, &TreasureChestPopup::OnChestLeft)};
    Callback<void(const BuildingProperties&)> _landmarkHandler{
        Callback<void(const BuildingProperties&)>::Bind(this, &TreasureChestPopup::OnLandmarkOpened)};
};

}  // namespace kor
