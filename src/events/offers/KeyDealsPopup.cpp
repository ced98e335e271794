/*
 * Keeps an open popup in step with the deals manager and the game state. SetParts must come before
 * Initialize, which wires only the items already held, and Initialize before Open, which needs
 * both sources. Open fills everything once, then change events and a one-second coroutine update
 * it until Closed or OnDestroy ends both. Clicks only call the manager; the handlers themselves
 * change nothing on screen.
 */
#include "events/offers/KeyDealsPopup.h"

#include "economy/state/GameState.h"
#include "events/offers/KeyDealsManager.h"
#include "localization/Localization.h"

namespace kor {

void KeyDealsPopup::SetParts(const Parts& parts) {
    _items.clear();
    for (KeyDealItem* item : parts.Items) _items.emplace_back(item);
    _timer = parts.Timer;
    _refreshPrice = parts.RefreshPrice;
    _goldKeys = parts.GoldKeys;
    _silverKeys = parts.SilverKeys;
}

void KeyDealsPopup::Initialize(KeyDealsManager& manager, GameState& gameState) {
    _manager = &manager;
    _gameState = &gameState;
    for (const engine::Handle<KeyDealItem>& handle : _items)
        if (KeyDealItem* item = handle.Get())
            item->Initialize(gameState, [this](KeyDeal& deal) {
                if (_manager != nullptr) _manager->BuyKeyDeal(deal);
            });
}

void KeyDealsPopup::Open(PopupRequestPtr request) {
    Popup::Open(std::move(request));
    // Without a prior Initialize the base popup still opens, but nothing is filled, subscribed or
    // ticking.
    if (_manager == nullptr || _gameState == nullptr) return;
    if (engine::Text* price = _refreshPrice.Get()) price->SetText(std::to_string(KeyDealsManager::RefreshGoldPrice));
    RefreshKeys();
    // The flag keeps a second Open without a close between from binding the handlers twice.
    if (!_subscribed) {
        _gameState->ValueChangedEvent += Callback<void(std::string_view, const StateValue&, const StateValue&)>::Bind(
            this, &KeyDealsPopup::OnStateChanged);
        _manager->OnKeyDealsChangedEvent += Callback<void(const std::vector<KeyDeal*>&)>::Bind(
            this, &KeyDealsPopup::OnDealsChanged);
        _subscribed = true;
    }
    FillItems(_manager->KeyDeals());
    // A loop left from an earlier Open is stopped first, so two never write the timer at once.
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    _timerRoutine = StartCoroutine(TimerRoutine());
}

void KeyDealsPopup::FillItems(const std::vector<KeyDeal*>& deals) {
    // Runs over the cards, not the deals, so surplus cards are passed null: with 2 deals and 4
    // cards, cards 2 and 3 get nullptr.
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (KeyDealItem* item = _items[i].Get()) item->RefreshKeyDeal(i < deals.size() ? deals[i] : nullptr);
}

void KeyDealsPopup::RefreshKeys() {
    if (_gameState == nullptr) return;
    const Currencies balance = _gameState->Balance();
    // Fractions are cut, not rounded: a balance of 3.7 shows 3, never a key the player does not
    // fully hold.
    if (engine::Text* gold = _goldKeys.Get()) gold->SetText(Decimal::Truncate(balance.GetValue("GoldKey")).ToString());
    if (engine::Text* silver = _silverKeys.Get())
        silver->SetText(Decimal::Truncate(balance.GetValue("SilverKey")).ToString());
}

void KeyDealsPopup::UpdateTimer() {
    if (LocalizedText* timer = _timer.Get(); timer != nullptr && _manager != nullptr)
        timer->SetLocalizedString(Localization::FullTimeSpan(_manager->DealTimeRemaining(), false));
}

std::string KeyDealsPopup::TimerText() {
    LocalizedText* timer = _timer.Get();
    return timer != nullptr && timer->TextField() != nullptr ? timer->TextField()->GetText() : std::string();
}

engine::Routine KeyDealsPopup::TimerRoutine() {
    // Has no exit of its own and runs until StopCoroutine. Updating before the wait gives the
    // timer its text at once instead of a second later.
    while (true) {
        UpdateTimer();
        co_yield engine::WaitForSecondsRealtime(1.0f);
    }
}

void KeyDealsPopup::OnDealsChanged(const std::vector<KeyDeal*>& deals) { FillItems(deals); }

void KeyDealsPopup::OnStateChanged(std::string_view key, const StateValue&, const StateValue&) {
    if (key != GameState::EarnedBalanceKey && key != GameState::GiftedBalanceKey) return;
    RefreshKeys();
    for (const engine::Handle<KeyDealItem>& handle : _items)
        if (KeyDealItem* item = handle.Get()) item->RefreshPrice();
}

void KeyDealsPopup::OnRefreshClicked() {
    if (_manager != nullptr) _manager->BuyKeyDealsRefresh();
}

void KeyDealsPopup::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared first, so OnDestroy after Closed does nothing here. The pointers need no check, as
    // Open sets the flag only once both are known.
    _subscribed = false;
    _gameState->ValueChangedEvent -= Callback<void(std::string_view, const StateValue&, const StateValue&)>::Bind(
        this, &KeyDealsPopup::OnStateChanged);
    _manager->OnKeyDealsChangedEvent -= Callback<void(const std::vector<KeyDeal*>&)>::Bind(
        this, &KeyDealsPopup::OnDealsChanged);
}

void KeyDealsPopup::Closed() {
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    _timerRoutine = {};
    Unsubscribe();
    Popup::Closed();
}

void KeyDealsPopup::OnDestroy() {
    // Covers destruction without a close, when handlers bound to this object would otherwise stay
    // registered.
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    Unsubscribe();
    Popup::OnDestroy();
}

}  // namespace kor
