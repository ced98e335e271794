// The wheel of fortune: the reward set on the wheel now, a normal and a premium spin that pay their
// price and draw a partition, and the won reward that waits (across restarts) until it is collected,
// after which a new reward set is drawn from a random streak. Both spins draw alike: they differ in
// price only.
//
// Storage (its own sub-dictionary "WheelOfFortune" of the minigames manager): "CurrentRewards" (the
// reward set) and "PendingReward" (the won partition), each absent when there is none.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "currency/Currencies.h"
#include "events/wheel/WheelOfFortuneReward.h"
#include "events/wheel/WheelOfFortuneRewards.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class GameState;
class IWheelOfFortuneWebService;
class WheelOfFortuneProperties;

class WheelOfFortune {
public:
    static constexpr std::string_view CurrentRewardsKey = "CurrentRewards";
    static constexpr std::string_view PendingRewardKey = "PendingReward";

    using WheelSpunEventHandler = Callback<void(const Currencies& spent, const Currencies& earned, int index)>;

    // The game state, the web service and the configuration are not owned and outlive the wheel. A
    // stored reward set and pending reward come back as they were; without a stored set one is drawn.
    WheelOfFortune(StorageDictionary storage, const IWheelOfFortuneWebService& webService, GameState& gameState,
                   const WheelOfFortuneProperties& properties);

    const Currency& NormalCost() const;
    const Currency& PremiumCost() const;
    bool CanAffordNormalCost() const;

    // Pay the price and draw a partition, which then waits as the pending reward. Nothing happens
    // while a reward is pending or when the price cannot be paid (the spend may offer its top-up).
    void NormalSpin();
    void PremiumSpin();
    // Pays the pending reward (an empty one pays nothing), its currencies flying from earnSource (not
    // owned, may be null), and draws a new reward set. Nothing without a pending reward.
    void CollectReward(const void* earnSource);

    const std::optional<WheelOfFortuneRewards>& CurrentRewards() const { return _currentRewards; }
    const std::optional<WheelOfFortuneReward>& PendingReward() const { return _pendingReward; }

    // A spin was paid (spent) and drew the partition `index`, which gives `earned`.
    Event<void(const Currencies& spent, const Currencies& earned, int index)> WheelSpunEvent;

    StorageDictionary Serialize() const;

private:
    void Spin(const Currency& price);
    WheelOfFortuneRewards GetRandomRewards();

    StorageDictionary _storage;
    const IWheelOfFortuneWebService& _webService;
    GameState& _gameState;
    const WheelOfFortuneProperties& _properties;
    // The streaks' reward lists, each shuffled in place whenever it is drawn, so that the next draw of
    // the same streak starts from the order the last one left.
    std::vector<std::vector<Currencies>> _streakRewards;
    std::optional<WheelOfFortuneRewards> _currentRewards;
    std::optional<WheelOfFortuneReward> _pendingReward;
};

}  // namespace kor
