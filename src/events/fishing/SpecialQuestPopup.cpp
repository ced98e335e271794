/*
 * Fills the popup from its request and follows the quest until it closes. Open writes the texts,
 * picks the waiting or running look and subscribes to the quest; Update then refreshes the time
 * left about once a second. Closing or destruction unsubscribes and forgets the quest.
 */
#include "events/fishing/SpecialQuestPopup.h"

#include "economy/state/GameState.h"
#include "engine/core/Time.h"
#include "events/fishing/SpecialQuestPopupRequest.h"
#include "foundation/values/TimeSpan.h"
#include "localization/Localization.h"
#include "presentation/UISpriteAssetCollection.h"
#include "quests/SpecialQuest.h"

namespace kor {

namespace {

// Keeps the translated text even without a label, so the text getters work with no scene attached.
// The text itself must not be null.
void Show(LocalizedText* label, const ILocalizedStringPtr& text, std::string& shown) {
    shown = text->Translate();
    if (label != nullptr) label->SetLocalizedString(text);
}

}  // namespace

void SpecialQuestPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const auto typed = GetRequest<SpecialQuestPopupRequest>();
    // A request of another type leaves the popup open without a quest: nothing is subscribed and a
    // start click does nothing.
    if (!typed) return;
    _analyticsScreenName = "special_quest_" + typed->AnalyticsScreenName();
    _quest = &typed->Quest();
    if (_parts.Title != nullptr) _parts.Title->SetLocalizedString(typed->Title());
    if (_parts.Icon != nullptr) {
        const UISpriteAssetCollection* sprites = UISpriteAssetCollection::Instance();
        _parts.Icon->SetSprite(sprites != nullptr ? sprites->GetSprite(typed->Icon()) : nullptr);
    }
    if (_parts.LocalizedTitle != nullptr) _parts.LocalizedTitle->SetLocalizedString(typed->LocalizedTitle());
    if (_parts.Row != nullptr) _parts.Row->Initialize(_quest->Quest());
    // Read once: they are not refreshed while the popup stays open.
    const Decimal rods = _gameState != nullptr ? _gameState->Balance().GetValue(GameState::FishingRodCurrency) : Decimal(0);
    Show(_parts.FishingRods, Localization::Integer(rods), _rodsText);
    const Currencies& cost = _quest->StartCost();
    // Only the first currency of the cost is shown, or 0 for an empty cost; the affordability
    // check below takes the whole cost.
    const Decimal first = cost.KeyCount() > 0 ? cost.GetCurrency(0).Value() : Decimal(0);
    Show(_parts.Cost, Localization::Integer(first), _costText);
    // Without a game state the rods read 0 and the start button stays disabled.
    _startInteractable = _gameState != nullptr && _gameState->CanAfford(cost);
    if (_parts.StartButton != nullptr) _parts.StartButton->SetInteractable(_startInteractable);
    ShowInactiveGroup(!_quest->IsActive());
    if (_quest->IsActive()) {
        StartTimer();
    } else {
        _timerRunning = false;
        Show(_parts.Timer, Localization::TimeSpan(TimeSpan::FromSeconds(_quest->DurationSeconds()), true), _timerText);
    }
    _quest->StartedEvent += _startedHandler;
    _quest->ExpiredEvent += _expiredHandler;
}

void SpecialQuestPopup::OnStartClicked() {
    if (_quest == nullptr) return;
    // A refused start leaves the popup open, with the quest still waiting.
    if (_quest->StartQuest()) OnCloseClicked();
}

void SpecialQuestPopup::StartTimer() {
    _timerRunning = true;
    // Starts a fresh second and shows the time at once, so the full duration shown before the
    // start doesn't linger until the first tick.
    _timerElapsed = 0;
    ShowTimeLeft();
}

void SpecialQuestPopup::ShowTimeLeft() {
    if (_quest == nullptr) return;
    const TimeSpan left = _quest->TimeLeft();
    if (left.TotalSeconds() > 0) {
        Show(_parts.Timer, Localization::TimeSpan(left, true), _timerText);
    } else {
        // Shows zero rather than a negative time and ends the ticking; closing is left to the
        // expiry handler.
        Show(_parts.Timer, Localization::TimeSpan(TimeSpan(), true), _timerText);
        _timerRunning = false;
    }
}

void SpecialQuestPopup::Update() {
    if (!IsOpen() || !_timerRunning) return;
    if ((_timerElapsed += engine::Time::UnscaledDeltaTime()) < 1.0) return;
    // Subtracting keeps the remainder: 0.9 s plus a frame of 0.25 s gives 1.15, and 0.15 carries
    // over to the next second.
    _timerElapsed -= 1.0;
    ShowTimeLeft();
}

void SpecialQuestPopup::ShowInactiveGroup(bool shown) {
    _inactiveShown = shown;
    if (_parts.InactiveGroup != nullptr) _parts.InactiveGroup->SetActive(shown);
}

void SpecialQuestPopup::OnQuestStarted() {
    ShowInactiveGroup(false);
    StartTimer();
}

void SpecialQuestPopup::OnQuestExpired() {
    if (IsOpen()) OnCloseClicked();
}

void SpecialQuestPopup::Unsubscribe() {
    if (_quest == nullptr) return;
    _quest->StartedEvent -= _startedHandler;
    _quest->ExpiredEvent -= _expiredHandler;
}

void SpecialQuestPopup::Closed() {
    _timerRunning = false;
    // Must run before the quest is forgotten, since it reaches the events through that pointer.
    Unsubscribe();
    if (_parts.Row != nullptr) _parts.Row->Deinitialize();
    _quest = nullptr;
    Popup::Closed();
}

void SpecialQuestPopup::OnDestroy() {
    // After a normal close the quest is already null and this does nothing; it matters when the
    // popup is destroyed while open.
    Unsubscribe();
    _quest = nullptr;
    Popup::OnDestroy();
}

}  // namespace kor
