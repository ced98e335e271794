/*
 * Drives one chest popup from opening to closing. Open takes the rewards out of the request, and
 * ShowContent builds the chest, the opening view and the overview from them; after that, events
 * from the chest move the popup on to the landmark or the overview through ToggleContent.
 * Initialize may come after Open, in which case the content is built a second time with the
 * services. The chest's event handlers and the frame-rate request are taken on while showing and
 * must be given back, which Closed and OnDestroy both do.
 */
#include "events/chests/TreasureChestPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/chests/TreasureChestManager.h"
#include "events/chests/TreasureChestPopupContentOverview.h"
#include "events/chests/TreasureChestPopupLandmarkView.h"
#include "events/chests/TreasureChestPopupOpeningView.h"
#include "events/chests/TreasureChestPopupRequest.h"
#include "events/chests/TreasureChestRenderer.h"
#include "events/chests/TreasureChestRewards.h"
#include "events/chests/TreasureChestView.h"
#include "events/rewards/RewardItemData.h"
#include "foundation/utilities/FPSLimiter.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

// Parts are held as handles, and the methods below fetch the pointer again and test it for null
// before using it, so the popup runs with parts that were never set.
void TreasureChestPopup::SetParts(const Parts& parts) {
    _chestImage = engine::Handle<engine::Image>(parts.ChestImage);
    _renderer = engine::Handle<TreasureChestRenderer>(parts.Renderer);
    _opening = engine::Handle<TreasureChestPopupOpeningView>(parts.Opening);
    _landmark = engine::Handle<TreasureChestPopupLandmarkView>(parts.Landmark);
    _overview = engine::Handle<TreasureChestPopupContentOverview>(parts.Overview);
    _landmarkBackground = engine::Handle<engine::GameObject>(parts.LandmarkBackground);
    _landmarkBackgroundTweener = engine::Handle<tweening::Tweener>(parts.LandmarkBackgroundTweener);
    _closeButton = engine::Handle<engine::GameObject>(parts.CloseButton);
}

void TreasureChestPopup::Initialize(const Services& services) {
    _services = services;
    if (_services.Clocks != nullptr) {
        if (TreasureChestPopupOpeningView* opening = _opening.Get()) opening->Initialize(*_services.Clocks);
        if (TreasureChestPopupLandmarkView* landmark = _landmark.Get()) landmark->Initialize(*_services.Clocks);
    }
    if (engine::Image* image = _chestImage.Get()) image->SetEnabled(true);
    ShowRenderTexture();
    // A content the manager showed before the game's parts came (a content left over from the last
    // session) is shown again with them.
    if (IsOpen() && _rewards) ShowContent();
}

void TreasureChestPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    // The same popup object can serve several requests, so the mark left by the last close is
    // cleared here; otherwise the new content could not be given.
    _consumed = false;
    // The flag keeps pushes and pops paired: opening again without a close in between adds no
    // second request, and ReleaseFrameRate removes the one that was pushed.
    if (!_unlimitedFrames && FPSLimiter::IsAvailable()) {
        FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        _unlimitedFrames = true;
    }
    _rewards = GetRequest<TreasureChestPopupRequest>()->Rewards();
    ShowContent();
}

void TreasureChestPopup::ShowRenderTexture() {
    engine::Image* image = _chestImage.Get();
    TreasureChestRenderer* renderer = _renderer.Get();
    engine::RenderTexture* texture = renderer != nullptr ? renderer->RenderTexture() : nullptr;
    engine::RectTransform* rect = image != nullptr ? image->GetRectTransform() : nullptr;
    if (texture == nullptr || rect == nullptr) return;
    // The middle of the texture at its own pixels (the camera draws at the screen's): the picture
    // is copied as it was drawn, never scaled, and a scene unit is as large on every screen.
    const engine::Canvas* canvas = image->GetCanvas();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // Canvas units times the scale factor give screen pixels, limited to the texture size. A rect
    // of 800 by 600 at scale 1.5 asks for 1200 by 900; from a texture of 1920 by 1080 the shown
    // part then starts at 360, 90. Rounding and flooring keep the edges on whole pixels.
    const float width = std::min(static_cast<float>(texture->Width()), std::round(rect->SizeDelta().x * scale));
    const float height = std::min(static_cast<float>(texture->Height()), std::round(rect->SizeDelta().y * scale));
    const engine::Rect shown{std::floor((static_cast<float>(texture->Width()) - width) / 2),
                             std::floor((static_cast<float>(texture->Height()) - height) / 2), width, height};
    // A new sprite is made only if the texture or the shown part changed. The popup owns it and
    // the image gets a bare pointer, so _chestSprite has to be kept while the image shows it.
    if (!_chestSprite || !(_chestSprite->TextureRect() == shown) || _chestSprite->GetTexture() != texture)
        _chestSprite = engine::Sprite::Create(texture, shown);
    image->SetSprite(_chestSprite.get());
}

// Reads _rewards without a null test, so it must be set first. Can run twice for one content, so
// it also undoes what an earlier run left behind.
void TreasureChestPopup::ShowContent() {
    ShowRenderTexture();
    std::vector<RewardItemData> items;
    // Without all three services the item list stays empty; Initialize repeats this method for a
    // popup that is already open.
    if (_services.State != nullptr && _services.Stats != nullptr && _services.Warehouse != nullptr)
        items = RewardItemData::FromReward(_rewards->Reward(), *_services.State, *_services.Stats, *_services.Warehouse);
    // Must come before _chest is replaced, because Unsubscribe finds the old chest through that
    // handle.
    Unsubscribe();
    TreasureChestView* chest = nullptr;
    if (TreasureChestRenderer* renderer = _renderer.Get()) chest = renderer->Initialize(_rewards->ChestType(), std::move(items));
    _chest = engine::Handle<TreasureChestView>(chest);
    if (chest != nullptr) {
        chest->TreasureChestClosedEvent += _closedHandler;
        chest->TreasureChestLeftEvent += _leftHandler;
        chest->TreasureChestLandmarkOpenedEvent += _landmarkHandler;
        // Focus is applied here as well as in OnFocusChanged, so a chest made while another popup
        // is in front starts inactive.
        chest->SetActive(IsInFocus());
        if (TreasureChestPopupOpeningView* opening = _opening.Get()) opening->Initialize(*chest);
    }
    if (TreasureChestPopupContentOverview* overview = _overview.Get()) overview->Initialize(_rewards, _services.Video);
    // Without a chest to open (its kind has no picture) the content is shown at once.
    ToggleContent(chest != nullptr ? Content::Opening : Content::Overview);
    // Takes back what OnChestClosed and OnLandmarkOpened did for an earlier content: the
    // background goes and the chest image returns.
    if (tweening::Tweener* background = _landmarkBackgroundTweener.Get()) background->StopAndReset(false);
    if (engine::GameObject* background = _landmarkBackground.Get()) background->SetActive(false);
    if (engine::Image* image = _chestImage.Get()) image->SetEnabled(true);
}

// Sets all three views on each call, not just the new one, so one content is active whatever was
// shown before.
void TreasureChestPopup::ToggleContent(Content content) {
    _content = content;
    if (TreasureChestPopupOpeningView* opening = _opening.Get()) opening->SetActive(content == Content::Opening);
    if (TreasureChestPopupLandmarkView* landmark = _landmark.Get()) landmark->SetActive(content == Content::Landmark);
    if (TreasureChestPopupContentOverview* overview = _overview.Get()) overview->SetActive(content == Content::Overview);
    if (engine::GameObject* close = _closeButton.Get()) close->SetActive(content == Content::Overview);
}

void TreasureChestPopup::ShowRewards() { ToggleContent(Content::Overview); }

void TreasureChestPopup::OnCloseClicked() {
    // Given once: a second tap while the popup shrinks away finds it consumed.
    if (_consumed || !_rewards) return;
    // Set before the base close and the reward call, so a click arriving during either is turned
    // away by the test above.
    _consumed = true;
    Popup::OnCloseClicked();
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::QuestComplete);
    if (_services.Manager != nullptr) _services.Manager->ConsumeRewards(_rewards);
}

// Only a landmark brings up the background. The content stays as it is, since the switch to the
// landmark view waits for OnLandmarkOpened.
void TreasureChestPopup::OnChestClosed(bool landmark) {
    if (!landmark) return;
    if (engine::GameObject* background = _landmarkBackground.Get()) background->SetActive(true);
    if (tweening::Tweener* tweener = _landmarkBackgroundTweener.Get()) tweener->PlayIfStopped();
}

void TreasureChestPopup::OnLandmarkOpened(const BuildingProperties& building) {
    // Stays hidden through the overview that follows; ShowContent turns it on again for the next
    // content.
    if (engine::Image* image = _chestImage.Get()) image->SetEnabled(false);
    // The callback captures this popup, so the landmark view must not call it after the popup is
    // gone.
    if (TreasureChestPopupLandmarkView* landmark = _landmark.Get())
        landmark->Initialize(building, [this] { ShowRewards(); });
    ToggleContent(Content::Landmark);
}

void TreasureChestPopup::OnChestLeft() { ToggleContent(Content::Overview); }

TreasureChestView* TreasureChestPopup::Chest() const { return _chest.Get(); }

bool TreasureChestPopup::LandmarkBackgroundShown() const {
    const engine::GameObject* background = _landmarkBackground.Get();
    return background != nullptr && background->ActiveSelf();
}

// Handlers come off before the renderer tears the chest down, so nothing the chest raises on the
// way reaches a closing popup. With _rewards cleared, a later Initialize or close click finds
// nothing to show or give.
void TreasureChestPopup::Closed() {
    ReleaseFrameRate();
    Unsubscribe();
    if (TreasureChestRenderer* renderer = _renderer.Get()) renderer->Deinitialize();
    if (TreasureChestPopupOpeningView* opening = _opening.Get()) opening->Deinitialize();
    if (TreasureChestPopupContentOverview* overview = _overview.Get()) overview->Deinitialize();
    _rewards.reset();
    Popup::Closed();
}

void TreasureChestPopup::OnFocusChanged() {
    Popup::OnFocusChanged();
    if (TreasureChestView* chest = _chest.Get()) chest->SetActive(IsInFocus());
}

// Covers a popup destroyed without Closed. After a normal close both calls find nothing left to
// do: the chest handle is null and the frame-rate flag false.
void TreasureChestPopup::OnDestroy() {
    Unsubscribe();
    ReleaseFrameRate();
    Popup::OnDestroy();
}

void TreasureChestPopup::Unsubscribe() {
    if (TreasureChestView* chest = _chest.Get()) {
        chest->TreasureChestClosedEvent -= _closedHandler;
        chest->TreasureChestLeftEvent -= _leftHandler;
        chest->TreasureChestLandmarkOpenedEvent -= _landmarkHandler;
    }
    _chest = nullptr;
}

// The request is identified by this pointer, the same one Open pushed. The flag is cleared even if
// the limiter is already gone.
void TreasureChestPopup::ReleaseFrameRate() {
    if (_unlimitedFrames && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _unlimitedFrames = false;
}

}  // namespace kor
