/*
 * Answers two economy events, a spend and a speed-up, with one fixed effect each, played through
 * the audio manager if there is one. Initialize binds the handlers; Unsubscribe removes them and
 * clears the pointers, so it can run again, or on destruction without an earlier Initialize.
 */
#include "presentation/audio/EconomySounds.h"

#include "presentation/audio/AudioManager.h"

namespace kor {

namespace {

void Play(Clip clip) {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip, false, 1.0f, 0.0f);
}

}  // namespace

void EconomySounds::Initialize(CurrenciesSpentEvent& currenciesSpent, ProcessSpedUpEvent& processSpedUp) {
    // Handlers left on the former events would keep playing sounds for them.
    Unsubscribe();
    _currenciesSpent = &currenciesSpent;
    _processSpedUp = &processSpedUp;
    _currenciesSpent->Add(CurrenciesSpentEventHandler::Bind(this, &EconomySounds::OnCurrenciesSpent));
    _processSpedUp->Add(ProcessSpedUpEventHandler::Bind(this, &EconomySounds::OnProcessSpedUp));
}

void EconomySounds::Unsubscribe() {
    if (_currenciesSpent != nullptr)
        _currenciesSpent->Remove(CurrenciesSpentEventHandler::Bind(this, &EconomySounds::OnCurrenciesSpent));
    if (_processSpedUp != nullptr)
        _processSpedUp->Remove(ProcessSpedUpEventHandler::Bind(this, &EconomySounds::OnProcessSpedUp));
    _currenciesSpent = nullptr;
    _processSpedUp = nullptr;
}

void EconomySounds::OnDestroy() { Unsubscribe(); }

// Amount and reason are ignored: each event gives one request, however much was spent.
void EconomySounds::OnCurrenciesSpent(const Currencies&, CurrenciesSpentReason) { Play(Clip::CoinsCashSpent); }

void EconomySounds::OnProcessSpedUp() { Play(Clip::Speedup); }

}  // namespace kor
