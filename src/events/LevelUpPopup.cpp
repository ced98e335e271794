/*
 * Opening stores the request's level and reward, fills the texts, the building row and the reward
 * items, then starts a coroutine that plays the tweeners and sets the row moving. The row's
 * finished event brings up the continue button. Closing pays the stored reward and may request a
 * one-time offer, and the closed step stops the animation and removes what the opening put up.
 * SetParts and Initialize come before Open, which works from the parts, buildings and services
 * they stored.
 */
#include "events/LevelUpPopup.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "events/IChannelRoleData.h"
#include "events/LevelUpPopupRequest.h"
#include "events/offers/OneTimeOfferManager.h"
#include "events/offers/OneTimeOfferPopupRequest.h"
#include "foundation/utilities/FPSLimiter.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {
using RowFinishedHandler = Callback<void()>;
}

void LevelUpPopup::SetParts(Parts parts) {
    _title = parts.Title;
    _subtitle = parts.Subtitle;
    _row = parts.Row;
    _buildingParent = parts.BuildingParent;
    _buildingTemplate = std::move(parts.Building);
    _rewardParent = parts.RewardParent;
    _rewardTemplate = std::move(parts.Reward);
    _continueButton = parts.ContinueButton;
    _headerTweener = parts.HeaderTweener;
    // Cleared first, so a repeated call replaces the list instead of extending it.
    _openTweeners.clear();
    for (tweening::Tweener* tweener : parts.OpenTweeners) _openTweeners.emplace_back(tweener);
    if (FastRewardsScrollRect* row = _row.Get())
        row->AnimationFinishedEvent.Add(RowFinishedHandler::Bind(this, &LevelUpPopup::OnRowAnimationFinished));
}

void LevelUpPopup::Initialize(GameState& gameState, std::vector<const BuildingProperties*> allBuildings,
                              IChannelRoleData* roleData, OneTimeOfferManager* oneTimeOffers) {
    _gameState = &gameState;
    _allBuildings = std::move(allBuildings);
    _roleData = roleData;
    _oneTimeOffers = oneTimeOffers;
}

void LevelUpPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    _enqueueOneTimeOffer = true;
    _offerPending = true;
    // The flag pairs one push with one pop: opening again before a release does not push a second
    // request.
    if (!_unlimitedFrames && FPSLimiter::IsAvailable()) {
        FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        _unlimitedFrames = true;
    }
    const std::shared_ptr<LevelUpPopupRequest> typed = GetRequest<LevelUpPopupRequest>();
    _level = typed->Level();
    // A copy of the request's reward; Close pays from this optional, and its being set is what
    // marks the reward as still owed.
    _pending = typed->Reward();
    // The user id serves as both role id and role name, and the level goes out as decimal text, so
    // level 12 is sent as "12".
    if (_roleData != nullptr) {
        const std::string user = _roleData->PublisherUserId();
        _roleData->SetRoleDate(user, user, std::to_string(_level), "1", "1", "");
    }
    std::vector<const BuildingProperties*> unlocked;
    // A building can list several unlock levels: one with levels 3 and 7 is picked at 3 and again
    // at 7, but not at 5. The row keeps the configuration order.
    for (const BuildingProperties* building : _allBuildings) {
        const std::vector<std::int32_t>& levels = building->UnlockLevels();
        if (std::find(levels.begin(), levels.end(), _level) != levels.end()) unlocked.push_back(building);
    }
    Fill(unlocked, *_pending);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayClip(Clip::LevelUp);
        audio->SetMusicVolume(0.2f, audio->GetClipLength(Clip::LevelUp));
    }
}

// Every part is optional here: a missing text, parent or template skips its own section, and the
// animation starts regardless.
void LevelUpPopup::Fill(const std::vector<const BuildingProperties*>& buildings, const Currencies& reward) {
    if (engine::Text* title = _title.Get())
        title->SetText(Localization::Format(Localization::Key("you_have_reached_level_exclamation"),
                                            {Localization::Integer(_level)})
                           ->Translate());
    if (engine::Text* subtitle = _subtitle.Get())
        subtitle->SetText(Localization::Key("you_have_unlocked_buildings")->Translate());
    FastRewardsScrollRect* row = _row.Get();
    if (engine::GameObject* parent = _buildingParent.Get(); parent != nullptr && _buildingTemplate && row != nullptr) {
        std::vector<RewardScrollRectItem*> items;
        for (const BuildingProperties* building : buildings) {
            LevelUpBuilding& item = _buildingTemplate(*parent);
            // Without a popup manager the item still joins the row, only without a building set on
            // it.
            if (PopupManager* popups = Manager()) item.Initialize(*popups, _level, *building);
            items.push_back(&item);
        }
        // Called with an empty list too, when the level unlocks no building.
        row->Initialize(items);
    }
    if (engine::GameObject* parent = _rewardParent.Get(); parent != nullptr && _rewardTemplate) {
        const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
        for (int i = 0; i < reward.KeyCount(); ++i) {
            const Currency currency = reward.GetCurrency(i);
            LevelUpRewardItem& item = _rewardTemplate(*parent);
            item.Initialize(sprites != nullptr ? sprites->GetCurrencySprite(currency, CurrencySpriteSize::Medium) : nullptr,
                            Localization::Integer(currency.Value()));
            // The handles are kept because Closed destroys these items one by one; the building
            // items are left to the row's Deinitialize.
            _rewardItems.emplace_back(&item);
        }
    }
    // A routine left from an earlier fill is stopped first, so two of them never drive the same
    // tweeners and button.
    if (_animation.IsRunning()) StopCoroutine(_animation);
    _animation = StartCoroutine(AnimationRoutine());
}

// The sequence runs on two waits of 0.5 s: the open tweeners start after the first, the header and
// the row after the second, about 1 s after the start. Handles are looked up again after each
// wait, since a part may have been destroyed meanwhile.
engine::Routine LevelUpPopup::AnimationRoutine() {
    ShowContinue(false);
    for (const engine::Handle<tweening::Tweener>& tweener : _openTweeners)
        if (tweening::Tweener* alive = tweener.Get()) alive->StopAndReset(false);
    co_yield engine::WaitForSeconds(TweenerDelay);
    for (const engine::Handle<tweening::Tweener>& tweener : _openTweeners)
        if (tweening::Tweener* alive = tweener.Get()) alive->Play();
    co_yield engine::WaitForSeconds(TweenerDelay);
    if (tweening::Tweener* header = _headerTweener.Get()) header->Play();
    if (FastRewardsScrollRect* row = _row.Get()) {
        row->StartAnimation();
    } else {
        // With no row there is no finished event to wait for, so the button appears here;
        // otherwise the popup would stay without it.
        ShowContinue(true);
    }
}

void LevelUpPopup::OnRowAnimationFinished() {
    // The event can also arrive once the popup is no longer open, and must not bring the button
    // back then.
    if (IsOpen()) ShowContinue(true);
}

bool LevelUpPopup::IsContinueShown() const {
    const engine::GameObject* button = _continueButton.Get();
    return button != nullptr && button->ActiveSelf();
}

void LevelUpPopup::ShowContinue(bool shown) {
    if (engine::GameObject* button = _continueButton.Get()) button->SetActive(shown);
}

// Pays the reward, then asks for an offer, then lets the base class close. Both steps are guarded
// by state that Open sets and this method clears, so repeated calls reach only the base class.
void LevelUpPopup::Close(bool instant) {
    if (_pending) {
        // Forgotten first: a second close pays nothing.
        const Currencies reward = std::move(*_pending);
        // Moving the value out leaves the optional engaged, so this reset is what makes
        // HasPendingReward false. It comes before the payment, so a close triggered by the payment
        // finds nothing to pay.
        _pending.reset();
        if (_gameState != nullptr) _gameState->GiveLevelUpReward(reward);
    }
    if (_offerPending) {
        // Cleared before the lookup, whether or not an offer is found, so one opening asks at most
        // once.
        _offerPending = false;
        OneTimeOfferBase* offer = _oneTimeOffers != nullptr ? _oneTimeOffers->GetAvailableOffer(_level) : nullptr;
        if (PopupManager* popups = Manager(); offer != nullptr && popups != nullptr)
            popups->RequestPopup(std::make_shared<OneTimeOfferPopupRequest>(*offer, _enqueueOneTimeOffer));
    }
    Popup::Close(instant);
}

// An offer that follows a tap on continue opens at once instead of waiting in the queue.
void LevelUpPopup::OnContinueClicked() {
    // Set before the close starts, because Close passes this flag on to the offer's request.
    _enqueueOneTimeOffer = false;
    OnCloseClicked();
}

void LevelUpPopup::Closed() {
    ReleaseFrameRate();
    if (_animation.IsRunning()) StopCoroutine(_animation);
    _animation = {};
    // An item that is already gone gives a null handle and is skipped.
    for (const engine::Handle<LevelUpRewardItem>& item : _rewardItems)
        if (LevelUpRewardItem* alive = item.Get()) engine::Object::Destroy(alive->GetGameObject());
    _rewardItems.clear();
    if (FastRewardsScrollRect* row = _row.Get()) row->Deinitialize();
    if (tweening::Tweener* header = _headerTweener.Get()) header->StopAndReset(false);
    Popup::Closed();
}

// The frame rate is released here as well, for a popup destroyed without passing through Closed.
// The row's event must drop its handler too, as it is bound to this object.
void LevelUpPopup::OnDestroy() {
    ReleaseFrameRate();
    if (FastRewardsScrollRect* row = _row.Get())
        row->AnimationFinishedEvent.Remove(RowFinishedHandler::Bind(this, &LevelUpPopup::OnRowAnimationFinished));
    Popup::OnDestroy();
}

// Can be called repeatedly: only the first call after a push pops the request. The flag is dropped
// even when the limiter no longer exists.
void LevelUpPopup::ReleaseFrameRate() {
    if (_unlimitedFrames && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _unlimitedFrames = false;
}

}  // namespace kor
