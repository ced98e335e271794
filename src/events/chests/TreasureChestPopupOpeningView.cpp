/*
 * Follows one chest through its events: taps, opening, a reward flying out and closing each change
 * what is shown around it. Initialize with a chest subscribes the four handlers, and Unsubscribe
 * takes them off again before another chest, on Deinitialize and on destruction. The item handle
 * is the shared state: OnFlyStart sets it, and a tap after the cooldown or the continue click lets
 * the item vanish and clears it.
 */
#include "events/chests/TreasureChestPopupOpeningView.h"

#include "engine/core/GameObject.h"
#include "events/chests/TreasureChestSingleRewardItem.h"
#include "events/chests/TreasureChestView.h"
#include "presentation/popups/PopupHeader.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
bool Shown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o != nullptr && o->ActiveSelf();
}
}  // namespace

TreasureChestPopupOpeningView::TreasureChestPopupOpeningView() { SetReceivesFrameCalls(false); }

void TreasureChestPopupOpeningView::SetParts(Parts parts) {
    _parts = std::move(parts);
    _tapToOpen = engine::Handle<engine::GameObject>(_parts.TapToOpen);
    _continueButton = engine::Handle<engine::GameObject>(_parts.ContinueButton);
    _itemContainer = engine::Handle<engine::GameObject>(_parts.ItemContainer);
    _tapToOpenTweener = engine::Handle<tweening::Tweener>(_parts.TapToOpenTweener);
    _openingGroupTweener = engine::Handle<tweening::Tweener>(_parts.OpeningGroupTweener);
    _header = engine::Handle<PopupHeader>(_parts.Header);
}

void TreasureChestPopupOpeningView::Initialize(Timing& timing) {
    if (PopupHeader* header = _header.Get()) header->Initialize(timing);
}

// Drops the previous chest first, so the handlers sit on one chest at a time and calling this
// twice with the same chest doesn't subscribe them twice. The group tweener is reset because a
// landmark may have left it played to its end.
void TreasureChestPopupOpeningView::Initialize(TreasureChestView& chestView) {
    Unsubscribe();
    if (tweening::Tweener* group = _openingGroupTweener.Get()) group->StopAndReset(false);
    SetShown(_continueButton, false);
    SetShown(_tapToOpen, true);
    _chest = engine::Handle<TreasureChestView>(&chestView);
    chestView.TreasureChestTappedEvent += _tappedHandler;
    chestView.TreasureChestOpenedEvent += _openedHandler;
    chestView.TreasureChestRewardFlyStartEvent += _flyHandler;
    chestView.TreasureChestClosedEvent += _closedHandler;
}

// Does nothing when no chest is held or the chest is already gone. The handle is cleared last, as
// it is needed to reach the events.
void TreasureChestPopupOpeningView::Unsubscribe() {
    if (TreasureChestView* chest = _chest.Get()) {
        chest->TreasureChestTappedEvent -= _tappedHandler;
        chest->TreasureChestOpenedEvent -= _openedHandler;
        chest->TreasureChestRewardFlyStartEvent -= _flyHandler;
        chest->TreasureChestClosedEvent -= _closedHandler;
    }
    _chest = nullptr;
}

void TreasureChestPopupOpeningView::Deinitialize() {
    Unsubscribe();
    if (TreasureChestSingleRewardItem* item = _item.Get()) engine::Object::Destroy(item->GetGameObject());
    _item = nullptr;
}

void TreasureChestPopupOpeningView::SetActive(bool active) {
    GetGameObject().SetActive(active);
    if (PopupHeader* header = _header.Get()) {
        if (active) {
            header->Play();
        } else {
            header->Stop();
        }
    }
}

// A tap within the cooldown leaves the item in place but still replays the line's tween. The final
// tap takes the same path as the continue button.
void TreasureChestPopupOpeningView::OnTapped(bool afterCooldown, bool finalTap) {
    if (afterCooldown) VanishItem();
    if (tweening::Tweener* tap = _tapToOpenTweener.Get()) {
        tap->StopAndReset(false);
        tap->Play();
    }
    if (finalTap) OnContinueClicked();
}

void TreasureChestPopupOpeningView::OnOpened() { SetShown(_tapToOpen, false); }

// Without a container or an item template no item is created and the handle keeps its value.
void TreasureChestPopupOpeningView::OnFlyStart(const RewardItemData& item) {
    engine::GameObject* container = _itemContainer.Get();
    if (container == nullptr || !_parts.Item) return;
    TreasureChestSingleRewardItem& shown = _parts.Item(*container);
    shown.Initialize(item);
    _item = engine::Handle<TreasureChestSingleRewardItem>(&shown);
}

void TreasureChestPopupOpeningView::OnClosed(bool landmark) {
    if (landmark) {
        if (tweening::Tweener* group = _openingGroupTweener.Get()) group->PlayIfStopped();
    } else {
        SetShown(_continueButton, true);
    }
    SetShown(_tapToOpen, false);
}

void TreasureChestPopupOpeningView::OnContinueClicked() {
    VanishItem();
    if (TreasureChestView* chest = _chest.Get()) chest->Leave();
    SetShown(_continueButton, false);
}

// The handle is cleared as soon as the vanish starts, so SingleItem returns null while the item is
// still shrinking and a second call does nothing.
void TreasureChestPopupOpeningView::VanishItem() {
    if (TreasureChestSingleRewardItem* item = _item.Get()) item->Vanish();
    _item = nullptr;
}

bool TreasureChestPopupOpeningView::TapToOpenShown() const { return Shown(_tapToOpen); }
bool TreasureChestPopupOpeningView::ContinueShown() const { return Shown(_continueButton); }
TreasureChestSingleRewardItem* TreasureChestPopupOpeningView::SingleItem() const { return _item.Get(); }

void TreasureChestPopupOpeningView::OnDestroy() { Unsubscribe(); }

}  // namespace kor
