/*
 * Fills and animates the panel that lists a chest's whole content. Initialize clears the former
 * content, keeps the new one and fills either the wooden layout, a plain currency list, or the
 * other layout with landmark, buildings, special currencies and totals. SetActive then shows the
 * panel and chooses the state of the double and continue buttons, and the end of the open tween
 * starts the totals counting up. When the content reports a watched video, a coroutine doubles the
 * listed amounts on screen. Deinitialize empties the panel and is also the first step of
 * Initialize.
 */
#include "events/chests/TreasureChestPopupContentOverview.h"

#include <algorithm>

#include "analytics/IVideoAdPlacement.h"
#include "buildings/image/BuildingImage.h"
#include "currency/Currencies.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "events/chests/TreasureChestRewards.h"
#include "events/chests/TreasureChestView.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/hud/AnimatedCurrencyView.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

// Wraps the building in an otherwise empty reward item so that the chest view's own landmark rule
// decides here too; a second rule could make the opening and the overview disagree.
bool IsLandmarkBuilding(const BuildingProperties* building) {
    RewardItemData item;
    item.Building = building;
    return TreasureChestView::IsLandmark(item);
}

}  // namespace

// The panel needs no per-frame calls: its movement comes from tweeners and the doubling coroutine.
TreasureChestPopupContentOverview::TreasureChestPopupContentOverview() { SetReceivesFrameCalls(false); }

void TreasureChestPopupContentOverview::SetParts(Parts parts) {
    // The handler leaves the old tweener before the parts are replaced; afterwards the pointer is
    // lost and that tweener would go on calling OnOpenFinished.
    if (_parts.OpenTweener != nullptr) _parts.OpenTweener->FinishedPlaying -= _openHandler;
    _parts = std::move(parts);
    if (_parts.OpenTweener != nullptr) _parts.OpenTweener->FinishedPlaying += _openHandler;
}

void TreasureChestPopupContentOverview::Initialize(std::shared_ptr<TreasureChestRewards> content,
                                                   IVideoAdPlacement* videoPlacement) {
    Deinitialize();
    _content = std::move(content);
    _video = videoPlacement;
    // SetActive and DoublingRoutine only turn the badge on, so this is where a badge from the
    // previous chest goes away.
    SetShown(_parts.DoubledBadge, false);
    if (!_content) return;
    _content->VideoWatchedForDoubleRewardEvent += _videoHandler;
    _listening = true;
    const bool wooden = _content->ChestType() == TreasureChestType::Wooden;
    SetShown(_parts.WoodenGroup, wooden);
    SetShown(_parts.OtherGroup, !wooden);
    if (wooden) {
        FillWooden();
    } else {
        FillOther();
    }
}

void TreasureChestPopupContentOverview::FillWooden() {
    List(_parts.WoodenLayout, _content->Reward().GetCurrencies(), WoodenFontSize);
}

// Works on a copy of the currencies and takes out each one that gets a place of its own, so the
// plain list holds just the rest. With 500 Gold on the stack and 20 of a currency without a
// special group, the list shows only the 20.
void TreasureChestPopupContentOverview::FillOther() {
    const Reward& reward = _content->Reward();
    Currencies copy = reward.GetCurrencies();
    // The first landmark is presented large; the other buildings stand in a row.
    auto landmark = std::find_if(reward.Buildings().begin(), reward.Buildings().end(), IsLandmarkBuilding);
    _landmark = landmark != reward.Buildings().end() ? *landmark : nullptr;
    SetShown(_parts.LandmarkGroup, _landmark != nullptr);
    if (_landmark != nullptr && _parts.LandmarkImage != nullptr)
        _parts.LandmarkImage->Initialize(*_landmark, MaterialType::UIClip, LandmarkImageWidth);
    // The stack is used only when no landmark is shown. With a landmark, Gold stays in the copy
    // for the steps below.
    const bool goldStack = _landmark == nullptr && _content->ChestType() == TreasureChestType::Gold &&
                           copy.GetValue("Gold") > Decimal::Zero;
    SetShown(_parts.GoldStack, goldStack);
    if (goldStack) {
        _goldStack = copy.GetValue("Gold");
        if (_parts.GoldStackAmount != nullptr) _parts.GoldStackAmount->SetLocalizedString(Localization::Integer(*_goldStack));
        copy.Remove("Gold");
    }
    std::vector<const BuildingProperties*> others(reward.Buildings().begin(), reward.Buildings().end());
    // Removes one entry only: if the same building is in the reward twice, the second stays in the
    // row. The find cannot miss, as the landmark came from this same list.
    if (_landmark != nullptr) others.erase(std::find(others.begin(), others.end(), _landmark));
    SetShown(_parts.BuildingGroup, !others.empty());
    if (_parts.BuildingParent != nullptr && _parts.BuildingPicture) {
        for (const BuildingProperties* building : others) {
            BuildingImage& image = _parts.BuildingPicture(*_parts.BuildingParent);
            image.Initialize(*building, MaterialType::UIClip, BuildingImageWidth);
            _buildingImages.emplace_back(&image);
        }
    }
    int specials = 0;
    for (const SpecialGroup& group : _parts.Specials) {
        const Decimal amount = copy.GetValue(group.Currency);
        // Groups are filled in the order of Specials up to the limit. A currency beyond the limit
        // stays in the copy and so appears in the plain list instead of being dropped.
        const bool shown = amount > Decimal::Zero && specials < MaxSpecialGroups;
        SetShown(group.Group, shown);
        if (!shown) continue;
        ++specials;
        if (group.Amount != nullptr) group.Amount->SetLocalizedString(Localization::Integer(amount));
        copy.Remove(group.Currency);
    }
    List(_parts.CurrenciesLayout, copy, OtherFontSize);
    _totalGold = _totalCash = _totalRare = Decimal::Zero;
    // The landmark counts too, as the loop runs over the reward's own list. Costs of 200 Gold, 300
    // Gold and 1000 Cash give totals of 500 and 1000 and a rare count of 2, since only buildings
    // priced in Gold add to it.
    for (const BuildingProperties* building : reward.Buildings()) {
        const Currency& cost = building->BaseConstructionCost();
        if (cost.Name() == "Gold") {
            _totalGold = _totalGold + cost.Value();
            _totalRare = _totalRare + Decimal(1);
        } else if (cost.Name() == "Cash") {
            _totalCash = _totalCash + cost.Value();
        }
    }
    for (auto [total, value] : {std::pair{&_parts.GoldValue, _totalGold}, std::pair{&_parts.CashValue, _totalCash},
                                std::pair{&_parts.RareBuildings, _totalRare}}) {
        SetShown(total->Group, value > Decimal::Zero);
        // Counters are put at 0 here; OnOpenFinished runs them up to the totals once the panel has
        // opened.
        if (total->Counter != nullptr) total->Counter->TweenTo(Decimal::Zero, Decimal::Zero, 0);
    }
    _countUp = _totalGold > Decimal::Zero || _totalCash > Decimal::Zero || _totalRare > Decimal::Zero;
    SetShown(_parts.BottomGroup, _countUp);
}

// Zero and negative amounts get no row. Each view made is remembered with its currency name, since
// the doubling and Deinitialize work through that list.
void TreasureChestPopupContentOverview::List(engine::GameObject* layout, const Currencies& currencies, int fontSize) {
    if (layout == nullptr || !_parts.CurrencyView) return;
    for (int i = 0; i < currencies.KeyCount(); ++i) {
        const Currency currency = currencies.GetCurrency(i);
        if (!(currency.Value() > Decimal::Zero)) continue;
        AnimatedCurrencyView& view = _parts.CurrencyView(*layout, fontSize);
        view.Initialize(currency);
        _currencyViews.push_back({currency.Name(), engine::Handle<AnimatedCurrencyView>(&view)});
    }
}

// Three cases, tested in this order: already doubled, video ready, neither. Doubled comes first so
// that a ready video is not offered for a reward that has its double. Only wooden chests can reach
// the first two.
void TreasureChestPopupContentOverview::SetActive(bool active) {
    GetGameObject().SetActive(active);
    if (!active) return;
    if (_parts.OpenTweener != nullptr) _parts.OpenTweener->PlayIfStopped();
    const bool wooden = _content && _content->ChestType() == TreasureChestType::Wooden;
    if (wooden && _content->IsDoubled()) {
        SetShown(_parts.DoubleButton, false);
        SetShown(_parts.DoubledBadge, true);
        if (_parts.BadgeTweener != nullptr) _parts.BadgeTweener->PlayIfStopped();
        if (_parts.ContinueTweener != nullptr) _parts.ContinueTweener->PlayIfStopped();
        return;
    }
    if (wooden && _video != nullptr && _video->IsReady()) {
        SetShown(_parts.DoubleButton, true);
        if (_parts.DoubleButtonTweener != nullptr) _parts.DoubleButtonTweener->PlayIfStopped();
        // The continue tween rests while the offer's tween runs; OnVideoWatched or DoublingRoutine
        // starts it again after the video.
        if (_parts.ContinueTweener != nullptr) _parts.ContinueTweener->StopIfPlaying();
        return;
    }
    SetShown(_parts.DoubleButton, false);
    if (_parts.ContinueTweener != nullptr) _parts.ContinueTweener->PlayIfStopped();
    if (_parts.DoubleButtonTweener != nullptr) _parts.DoubleButtonTweener->StopIfPlaying();
}

void TreasureChestPopupContentOverview::OnOpenFinished(tweening::Tweener& tweener) {
    // A reversed run ends here too and must not start the counters. _countUp stays false for a
    // wooden chest, which has no totals.
    if (tweener.IsPlaybackReversed() || !_countUp) return;
    for (auto [total, value] : {std::pair{&_parts.GoldValue, _totalGold}, std::pair{&_parts.CashValue, _totalCash},
                                std::pair{&_parts.RareBuildings, _totalRare}}) {
        if (total->Counter != nullptr && value > Decimal::Zero) total->Counter->TweenTo(Decimal::Zero, value);
    }
}

void TreasureChestPopupContentOverview::OnWatchVideoForDoubleRewardClicked() {
    // Without a content or a video source, or once the content is doubled, a click does nothing.
    if (!_content || _video == nullptr || _content->IsDoubled()) return;
    _content->WatchVideoForDoubleReward(*_video);
}

void TreasureChestPopupContentOverview::OnVideoWatched(bool success) {
    StopListening();
    if (!success) {
        // The offer stays (a video may be ready again); the player may also go on without it.
        if (_parts.ContinueTweener != nullptr) _parts.ContinueTweener->PlayIfStopped();
        return;
    }
    // Kept so that Deinitialize can stop it: a routine still waiting would otherwise double the
    // rows of the next content, as it reads _currencyViews only after its waits.
    _doubling = StartCoroutine(DoublingRoutine());
}

// Shows the badge, waits for its tween and a pause, then doubles the rows. Only displayed numbers
// change here, a row of 250 going to 500; the content itself is not touched.
engine::Routine TreasureChestPopupContentOverview::DoublingRoutine() {
    SetShown(_parts.DoubleButton, false);
    SetShown(_parts.DoubledBadge, true);
    if (tweening::Tweener* badge = _parts.BadgeTweener) {
        // Reset first, so the badge plays from its start even if an earlier run left it part way
        // or finished.
        badge->StopAndReset(false);
        badge->Play();
        while (badge->IsPlaying()) co_yield engine::NextFrame();
    }
    co_yield engine::WaitForSeconds(DoublingPause);
    for (const Listed& listed : _currencyViews) {
        if (AnimatedCurrencyView* view = listed.View.Get()) view->UpdateValue(view->CurrentValue() * Decimal(2));
    }
    if (_parts.ContinueTweener != nullptr) _parts.ContinueTweener->PlayIfStopped();
}

// Can be called repeatedly, as the flag lets the handler be removed only once. It needs _content
// to reach the event, which is why Deinitialize calls it before the reset.
void TreasureChestPopupContentOverview::StopListening() {
    if (_content && _listening) _content->VideoWatchedForDoubleRewardEvent -= _videoHandler;
    _listening = false;
}

void TreasureChestPopupContentOverview::Deinitialize() {
    // Stopped before the rows are removed, because the routine works on them. On a panel that was
    // never filled, this and the loops below find nothing to do.
    if (_doubling.IsRunning()) StopCoroutine(_doubling);
    // Taken out of their rows before they go: a destroyed object stays a child until the frame ends,
    // and the rows place a new item after the children they hold, so a content shown again in the
    // same frame would start its rows after the old items, off the panel.
    const auto remove = [](engine::GameObject& item) {
        item.GetTransform().SetParent(nullptr, false);
        engine::Object::Destroy(item);
    };
    // Used below to tell a slot from the row itself: a picture placed directly in the row has the
    // row as its parent, one in a slot has it as its grandparent. Null without a building row, and
    // then the picture alone is removed.
    const engine::Transform* buildingRow = _parts.BuildingParent != nullptr ? &_parts.BuildingParent->GetTransform() : nullptr;
    for (const auto& image : _buildingImages) {
        BuildingImage* picture = image.Get();
        if (picture == nullptr) continue;
        // A picture that stands in a slot of its own in the row goes with its slot, or the empty
        // slots would keep taking the row's places from one chest to the next.
        engine::Transform* slot = picture->GetTransform().Parent();
        remove(slot != nullptr && buildingRow != nullptr && slot->Parent() == buildingRow ? slot->GetGameObject()
                                                                                           : picture->GetGameObject());
    }
    for (const Listed& listed : _currencyViews)
        if (AnimatedCurrencyView* v = listed.View.Get()) remove(v->GetGameObject());
    _buildingImages.clear();
    _currencyViews.clear();
    StopListening();
    _content.reset();
    _landmark = nullptr;
    _goldStack.reset();
    _totalGold = _totalCash = _totalRare = Decimal::Zero;
    _countUp = false;
}

std::vector<std::string> TreasureChestPopupContentOverview::SpecialGroupsShown() const {
    std::vector<std::string> shown;
    for (const SpecialGroup& group : _parts.Specials)
        if (Shown(group.Group)) shown.push_back(group.Currency);
    return shown;
}

// Reads the amounts from the live views, so after the doubling it gives the doubled numbers rather
// than those first listed. Views already gone are left out.
std::vector<Currency> TreasureChestPopupContentOverview::ListedCurrencies() const {
    std::vector<Currency> listed;
    for (const Listed& entry : _currencyViews)
        if (const AnimatedCurrencyView* view = entry.View.Get()) listed.emplace_back(entry.Currency, view->CurrentValue());
    return listed;
}

bool TreasureChestPopupContentOverview::BuildingGroupShown() const { return Shown(_parts.BuildingGroup); }
bool TreasureChestPopupContentOverview::BottomGroupShown() const { return Shown(_parts.BottomGroup); }
bool TreasureChestPopupContentOverview::DoubleButtonShown() const { return Shown(_parts.DoubleButton); }
bool TreasureChestPopupContentOverview::DoubledBadgeShown() const { return Shown(_parts.DoubledBadge); }

// The content is shared and the tweener belongs to the scene, so either may outlive this object;
// both handlers have to come off or they would call into a destroyed panel.
void TreasureChestPopupContentOverview::OnDestroy() {
    if (_parts.OpenTweener != nullptr) _parts.OpenTweener->FinishedPlaying -= _openHandler;
    StopListening();
}

}  // namespace kor
