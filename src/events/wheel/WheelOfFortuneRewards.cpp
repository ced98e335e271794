/*
 * Prepares the reward of each partition, draws one of them and stores the set. The server's rules
 * are applied once, when the set is built from a streak, so a restored set keeps the amounts it
 * was saved with. Positions are kept throughout, since the drawn index has to point at the same
 * partition on the disc.
 */
#include "events/wheel/WheelOfFortuneRewards.h"

#include "engine/platform/Random.h"
#include "events/wheel/IWheelOfFortuneWebService.h"

namespace kor {

namespace {
constexpr std::string_view TokenName = "Token";
constexpr std::string_view XPName = "XP";
}  // namespace

WheelOfFortuneRewards::WheelOfFortuneRewards(const StorageDictionary& storage)
    : _rewards(storage.GetModels(RewardsKey, [](StorageDictionary entry) { return Currencies(entry); })) {}

WheelOfFortuneRewards::WheelOfFortuneRewards(const std::vector<Currencies>& rewards,
                                             const IWheelOfFortuneWebService& webService) {
    _rewards.reserve(rewards.size());
    const bool tokensAllowed = webService.WheelOfFortuneTokenRewardEnabled();
    const Decimal xpFactor = webService.Multipliers().GetMultiplier(MultiplierType::XP);
    for (const Currencies& entry : rewards) {
        // A partition that would give tokens while they are switched off gives nothing at all.
        Currencies reward = tokensAllowed || !entry.Contains(TokenName) ? entry : Currencies();
        // With 10 XP and a factor of 2 the entry holds 20. Zeros are dropped only afterwards, so
        // XP brought to zero by the factor goes too.
        reward.SetValue(XPName, reward.GetValue(XPName) * xpFactor);
        _rewards.push_back(reward.WithoutEmpty());
    }
}

WheelOfFortuneReward WheelOfFortuneRewards::GetReward() const {
    if (_rewards.empty()) return WheelOfFortuneReward(0, Currencies());
    // The upper bound is exclusive: eight partitions give 0 to 7.
    const int index = engine::Random::Range(0, static_cast<int>(_rewards.size()));
    return WheelOfFortuneReward(index, _rewards[static_cast<std::size_t>(index)]);
}

StorageDictionary WheelOfFortuneRewards::Serialize() const {
    StorageDictionary stored;
    stored.Set(RewardsKey, _rewards);
    return stored;
}

}  // namespace kor
