// The sounds of the economy, as a view of the game state: the coins of every spend and the speed-up
// sound of every timed process finished early, paid or free. The game state raises the events and
// knows nothing of sound; the game scene connects its events here (this library lies below the
// economy, so the events are named by their own signatures, as the game state declares them).
// Sounds play through the audio manager, so the sound-effects setting applies. Main thread only.
#pragma once

#include "currency/Currencies.h"
#include "currency/CurrenciesSpentReason.h"
#include "engine/core/Component.h"
#include "foundation/messaging/Event.h"

namespace kor {

class EconomySounds final : public engine::Component {
public:
    using CurrenciesSpentEvent = Event<void(const Currencies& spent, CurrenciesSpentReason reason)>;
    using CurrenciesSpentEventHandler = Callback<void(const Currencies& spent, CurrenciesSpentReason reason)>;
    using ProcessSpedUpEvent = Event<void()>;
    using ProcessSpedUpEventHandler = Callback<void()>;

    EconomySounds() { SetReceivesFrameCalls(false); }

    // Follows the two events until destroyed (they are not owned and must outlive this view; the
    // game outlives its scene). A second call replaces the first.
    void Initialize(CurrenciesSpentEvent& currenciesSpent, ProcessSpedUpEvent& processSpedUp);

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    // CoinsCashSpent, and Speedup: not one at a time, full volume, no delay.
    void OnCurrenciesSpent(const Currencies& spent, CurrenciesSpentReason reason);
    void OnProcessSpedUp();

    CurrenciesSpentEvent* _currenciesSpent = nullptr;  // not owned
    ProcessSpedUpEvent* _processSpedUp = nullptr;      // not owned
};

}  // namespace kor
