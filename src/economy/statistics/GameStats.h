// The player's persisted lifetime statistics: how often and on how many days the game was started,
// what was built, bought, collected, spent and earned (by currency and by reason), and per island
// the roads, decorations and buildings at their maximum level that make up the island score. Quests,
// leaderboards, the web service's report and the tutorials read it and follow its value-changed
// events, which name each counter by its storage key; every change of a counter raises one.
//
// Every counter lives in the "GameStats" dictionary of the game root and is written at once (there
// is no separate serialise step). Counters that pass through 32-bit integers saturate at the ends of
// the 32-bit range instead of overflowing. Each report is passed on to the Analytics facade.
//
// The statistics follow the island loaded now (its build mode, road builder and grid); the island
// hands itself over with SetCurrentIsland. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "economy/state/AbstractState.h"
#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "currency/CurrenciesEarnedReason.h"
#include "currency/CurrenciesSpentReason.h"
#include "economy/statistics/IStatisticsGrid.h"
#include "economy/statistics/IStatisticsIsland.h"
#include "economy/statistics/IStatisticsTile.h"
#include "economy/statistics/KorIslandStats.h"
#include "foundation/config/TreasureChestType.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/Decimal.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "economy/properties/IslandId.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "analytics/VideoSource.h"

namespace kor {

class BuildingProperties;
// Held as a pointer and taken by reference; the source file, which calls into it, includes the
// full definition.
class GameState;

// A counter consists of a key constant, a getter and a setter, and all three must agree on the
// type, because storage, the event's old and new value and the listener that reads them all use
// it. Storage access and OnValueChanged come from AbstractState. To add a counter, give it a new
// key text, pick GetInt, GetLong or GetDecimal with the matching setter, and leave the text of
// existing keys alone, since stored counts are found by it.
class GameStats final : public AbstractState {
public:
    using SpeedupExecutedEventHandler = Callback<void()>;

    // ---- Storage keys of the sub-dictionaries and dates
    static constexpr std::string_view NumberOfKey = "NumberOf";
    // Sub-dictionaries, dates and counters are all entries of the one _storage dictionary, so a
    // key text in this group must not be used again among the counters below.
    static constexpr std::string_view CashCountKey = "CashCount";
    // Unlocked land is counted in a sub-dictionary, so a new surface needs no new constant here,
    // unlike the buildings built on a surface, which have a constant each.
    static constexpr std::string_view UnlockedSurfaceTypeCountsKey = "UnlockedSurfaceTypeCounts";
    static constexpr std::string_view IslandStatsDataKey = "IslandStatsData";
    // Written by the constructor when the key is absent and left alone on later starts, which
    // makes it the fixed point for the total minutes, hours and days.
    static constexpr std::string_view FirstDateTimePlayedKey = "FirstDateTimePlayed";
    // Overwritten on each start, after the constructor has taken the difference to today from the
    // old value.
    static constexpr std::string_view LastDatePlayedKey = "LastDatePlayed";

    // ---- Storage keys of the counters (the key is what value-changed listeners compare against)
    static constexpr std::string_view NumberOfExpansionsPurchasedKey = "NumberOfExpansionsPurchased";
    // The text has a small g in "Withgold", unlike the constant's name. It must stay so: with
    // another spelling the stored count would no longer be found and the getter would return 0.
    static constexpr std::string_view NumberOfExpansionsPurchasedWithGoldKey = "NumberOfExpansionsPurchasedWithgold";
    static constexpr std::string_view NumberOfExpansionsPurchasedWithCashKey = "NumberOfExpansionsPurchasedWithCash";
    static constexpr std::string_view NumberOfUnlockedElementsKey = "NumberOfUnlockedElements";
    static constexpr std::string_view NumberOfUsedElementsKey = "NumberOfUsedElements";
    static constexpr std::string_view NumberOfUpgradesKey = "NumberOfUpgrades";
    // Sent with the session statistics at each start, together with NumberOfExpansionsPurchased.
    static constexpr std::string_view NumberOfBuildingsKey = "NumberOfBuildings";
    static constexpr std::string_view NumberOfLevel10UpgradesKey = "NumberOfLevel10Upgrades";
    static constexpr std::string_view GlobalBuildingsBuiltKey = "GlobalBuildingsBuilt";
    // The texts of this key and the next say GoldVideos where the constants say NumberOfVideos.
    // Listeners should compare against the constant, not against a text built from its name.
    static constexpr std::string_view NumberOfVideosWatchedKey = "GoldVideosWatched";
    static constexpr std::string_view NumberOfVideosClickedKey = "GoldVideosClicked";
    static constexpr std::string_view NumberOfInterstitialsWatchedKey = "InterstitialsWatched";
    static constexpr std::string_view NumberOfInterstitialsClickedKey = "InterstitialsClicked";
    static constexpr std::string_view NumberOfGoldPackagesBoughtKey = "NumberOfGoldPackagesBought";
    // Stored as Decimal, as the cash spent is; a listener that tests this key has to read the
    // values as Decimal, not as an integer.
    static constexpr std::string_view CashCollectedKey = "CashCollected";
    static constexpr std::string_view TimesCollectedKey = "TimesCollected";
    static constexpr std::string_view SpeedupsExecutedKey = "SpeedupsExecuted";
    static constexpr std::string_view NumberOfIslandsUnlockedKey = "NumberOfIslandsUnlocked";
    static constexpr std::string_view GlobalBuildingsBuiltWithGoldKey = "GlobalBuildingsBuiltWithGold";
    // From an empty storage, starts on the 1st, 2nd, 3rd and 5th of a month make the constructor
    // leave the streak at 0, 1, 2 and 0.
    static constexpr std::string_view DaysPlayedStreakKey = "DaysPlayedStreak";
    // Moves once per construction of this class: three starts on one date add 3 here and at most 1
    // to NumberOfDaysPlayed.
    static constexpr std::string_view NumberOfTimesPlayedKey = "NumberOfTimesPlayed";
    // Stays 0 on the date of the very first start, because the day difference is 0 then; the next
    // date with a start makes it 1.
    static constexpr std::string_view NumberOfDaysPlayedKey = "NumberOfDaysPlayed";
    static constexpr std::string_view NumberOfDailyBonusStreaksCompletedKey = "NumberOfDailyBonusStreaksCompleted";
    static constexpr std::string_view NumberOfIAPsPurchasedKey = "NumberOfIAPsPurchased";
    static constexpr std::string_view NumberOfCurrencyMenuWatchedKey = "NumberOfCurrencyMenuWatched";
    static constexpr std::string_view NumberOfKeyDealsWithoutLandmarksPurchasedKey = "NumberOfKeyDealsWithoutLandmarksPurchased";
    // Seven surfaces have a counter of their own, from here to Snow. A further surface would need
    // a key, a getter and a setter of its own for its buildings to be counted.
    static constexpr std::string_view NumberOfBuildingsBuiltOnGrassKey = "NumberOfBuildingsBuiltOnGrass";
    static constexpr std::string_view NumberOfBuildingsBuiltOnBeachKey = "NumberOfBuildingsBuiltOnBeach";
    static constexpr std::string_view NumberOfBuildingsBuiltOnWaterKey = "NumberOfBuildingsBuiltOnWater";
    static constexpr std::string_view NumberOfBuildingsBuiltOnSandKey = "NumberOfBuildingsBuiltOnSand";
    static constexpr std::string_view NumberOfBuildingsBuiltOnRockKey = "NumberOfBuildingsBuiltOnRock";
    static constexpr std::string_view NumberOfBuildingsBuiltOnMudKey = "NumberOfBuildingsBuiltOnMud";
    static constexpr std::string_view NumberOfBuildingsBuiltOnSnowKey = "NumberOfBuildingsBuiltOnSnow";
    static constexpr std::string_view NumberOfCommercialBuildingsBuiltKey = "NumberOfCommercialBuildingsBuilt";
    static constexpr std::string_view NumberOfResidentialBuildingsBuiltKey = "NumberOfResidentialBuildingsBuilt";
    static constexpr std::string_view NumberOfCommunityBuildingsBuiltKey = "NumberOfCommunityBuildingsBuilt";
    static constexpr std::string_view NumberOfDecorationBuildingsBuiltKey = "NumberOfDecorationBuildingsBuilt";
    static constexpr std::string_view NumberOfRoadsBuiltKey = "NumberOfRoadsBuilt";
    // A total over the reasons; the key below it counts a part of the same cash, so the two must
    // not be added up.
    static constexpr std::string_view CashSpentKey = "CashSpent";
    static constexpr std::string_view CashSpentOnCurrencyConversionKey = "CashSpentOnCurrencyConversion";
    // An int32 total, while the part spent on currency conversion is a Decimal. The two keys look
    // alike, but their events carry different types.
    static constexpr std::string_view SilverKeysSpentKey = "NumberOfSilverKeysSpent";
    static constexpr std::string_view SilverKeysSpentOnCurrencyConversionKey = "SilverKeysSpentOnCurrencyConversion";
    static constexpr std::string_view SilverKeysEarnedKey = "NumberOfSilverKeysReceived";
    static constexpr std::string_view SilverKeysEarnedFromCurrencyConversionKey = "SilverKeysEarnedFromCurrencyConversion";
    static constexpr std::string_view SilverKeysEarnedFromUpgradesKey = "NumberOfSilverKeysReceivedFromUpgrades";
    static constexpr std::string_view SilverKeysEarnedFromExpansionChestKey = "SilverKeysEarnedFromExpansionChest";
    static constexpr std::string_view SilverKeysEarnedFromWalkerBalloonKey = "SilverKeysEarnedFromWalkerBalloon";
    static constexpr std::string_view GoldKeysSpentKey = "NumberOfGoldKeysSpent";
    static constexpr std::string_view GoldKeysSpentOnCurrencyConversionKey = "GoldKeysSpentOnCurrencyConversion";
    static constexpr std::string_view GoldKeysEarnedKey = "NumberOfGoldKeysReceived";
    static constexpr std::string_view GoldKeysEarnedFromCurrencyConversionKey = "GoldKeysEarnedFromCurrencyConversion";
    static constexpr std::string_view GoldKeysEarnedFromUpgradesKey = "NumberOfGoldKeysReceivedFromUpgrades";
    static constexpr std::string_view GoldKeysEarnedFromExpansionChestKey = "GoldKeysEarnedFromExpansionChest";
    // Some texts separate the reason with an underscore, as this one does, and others run it on,
    // so a key text can't be put together from a currency and a reason.
    static constexpr std::string_view GoldKeysEarnedWheelOfFortuneKey = "GoldKeysEarned_WheelOfFortune";
    // The only counter here that goes through GetLong and SetLong: the total can pass 2147483647,
    // where its int32 parts stop.
    static constexpr std::string_view GoldSpentKey = "GoldSpent";
    // The text NumberIFSpedUpUpgrades has little in common with the constant's name. Search the
    // code for the constant when following who listens to it.
    static constexpr std::string_view GoldSpentOnImmediateUpgradesKey = "NumberIFSpedUpUpgrades";
    // The gold counters by reason are parts of GoldSpent: 20 gold for a speed-up raises the total
    // as well as the counting by reason, so a sum across these keys counts it more than once.
    static constexpr std::string_view GoldSpentSpeedupsKey = "GoldSpent_Speedups";
    static constexpr std::string_view GoldSpentUpgradeSpeedupsKey = "GoldSpent_UpgradeSpeedups";
    static constexpr std::string_view GoldSpentBuildSpeedupsKey = "GoldSpent_BuildSpeedups";
    static constexpr std::string_view GoldSpentAirshipSpeedupsKey = "GoldSpent_AirshipSpeedups";
    static constexpr std::string_view GoldSpentDemolishSpeedupsKey = "GoldSpent_DemolishSpeedups";
    static constexpr std::string_view GoldSpentGoldBuildingsKey = "GoldSpent_GoldBuildings";
    // The final 2 is part of the text and has to stay, or the stored amount is no longer found.
    static constexpr std::string_view GoldSpentCashBuildingsKey = "GoldSpent_CashBuildings2";
    static constexpr std::string_view GoldSpentExpansionsKey = "GoldSpent_Expansions";
    static constexpr std::string_view GoldSpentCashExchangeKey = "GoldSpent_CashExchange";
    static constexpr std::string_view GoldSpentCraneHireKey = "GoldSpent_CraneHire";
    static constexpr std::string_view GoldSpentCranePurchaseKey = "GoldSpent_CranePurchase";
    static constexpr std::string_view GoldSpentImmediateBuildKey = "GoldSpent_ImmediateBuild";
    static constexpr std::string_view GoldSpentWheelOfFortuneKey = "GoldSpent_WheelOfFortune";
    static constexpr std::string_view GoldEarnedFromCurrencyConversionKey = "GoldEarnedFromCurrencyConversion";
    static constexpr std::string_view GoldEarnedWheelOfFortuneKey = "GoldEarned_WheelOfFortune";
    // Tokens are counted as Decimal throughout, total and parts alike, unlike the silver and gold
    // keys, whose totals are int32.
    static constexpr std::string_view TokensSpentKey = "TokensSpent";
    static constexpr std::string_view TokensSpentWheelOfFortuneKey = "TokensSpent_WheelOfFortune";
    static constexpr std::string_view TokensEarnedFromExpansionChestKey = "TokensEarnedFromExpansionChest";
    // One number for the whole reason, not one per currency, so the share of cash or gold cannot
    // be read back from it.
    static constexpr std::string_view CurrenciesEarnedFriendIslandVisitingKey = "CurrenciesEarnedFriendIslandVisiting";
    // Each chest type has its own counter, four in all; a further type would need another key,
    // getter and setter.
    static constexpr std::string_view NumberOfWoodenChestsOpenedKey = "NumberOfWoodenChestsOpened";
    static constexpr std::string_view NumberOfSilverChestsOpenedKey = "NumberOfSilverChestsOpened";
    static constexpr std::string_view NumberOfGoldChestsOpenedKey = "NumberOfGoldChestsOpened";
    static constexpr std::string_view NumberOfPlatinumChestsOpenedKey = "NumberOfPlatinumChestsOpened";
    static constexpr std::string_view NumberOfSilverKeysSpentOnSilverChestsKey = "NumberOfSilverKeysSpentOnSilverChests";
    static constexpr std::string_view NumberOfGoldKeysSpentOnGoldChestsKey = "NumberOfGoldKeysSpentOnGoldChests";
    static constexpr std::string_view NumberOfGoldKeysSpentOnPlatinumChestsKey = "NumberOfGoldKeysSpentOnPlatinumChests";
    static constexpr std::string_view DailyQuestsCompletedKey = "DailyQuestsCompletedToday";

    // storage: the game root's "GameStats" dictionary. gameState is not owned and must outlive the
    // statistics. In order: counts this game start, reports "session", stamps the first start,
    // counts a play day and the streak by UTC calendar days of the trusted clock, reports the session
    // statistics, and follows the game state's earnings, spendings, level-ups and played minutes.
    GameStats(StorageDictionary storage, GameState& gameState);
    // Drops the subscriptions to the game state and to the followed island.
    ~GameStats();

    // Stops following the island's build mode, road builder and grid. Safe to call more than once.
    void Release();

    // ---- Counters: one getter and one setter per stored key. A setter always raises the
    // value-changed events with the old value and the value read back, also when nothing changed.
    std::int32_t NumberOfExpansionsPurchased() const { return GetInt(NumberOfExpansionsPurchasedKey); }
    // Replaces the stored number and raises the event at once. To count one more purchase, use the
    // Add method, which takes a difference; calling the setter with 1 would throw away the earlier
    // count.
    void SetNumberOfExpansionsPurchased(std::int32_t value) { SetInt(NumberOfExpansionsPurchasedKey, value); }
    // A key that was never stored reads as 0, so no counter needs to be set up for a new game.
    std::int32_t NumberOfExpansionsPurchasedWithGold() const { return GetInt(NumberOfExpansionsPurchasedWithGoldKey); }
    void SetNumberOfExpansionsPurchasedWithGold(std::int32_t value) { SetInt(NumberOfExpansionsPurchasedWithGoldKey, value); }
    std::int32_t NumberOfExpansionsPurchasedWithCash() const { return GetInt(NumberOfExpansionsPurchasedWithCashKey); }
    void SetNumberOfExpansionsPurchasedWithCash(std::int32_t value) { SetInt(NumberOfExpansionsPurchasedWithCashKey, value); }
    std::int32_t NumberOfUnlockedElements() const { return GetInt(NumberOfUnlockedElementsKey); }
    // There is no range check in the setters: a negative value is stored as it is. Whoever sets a
    // counter directly has to keep it in range.
    void SetNumberOfUnlockedElements(std::int32_t value) { SetInt(NumberOfUnlockedElementsKey, value); }
    std::int32_t NumberOfUsedElements() const { return GetInt(NumberOfUsedElementsKey); }
    void SetNumberOfUsedElements(std::int32_t value) { SetInt(NumberOfUsedElementsKey, value); }
    std::int32_t NumberOfUpgrades() const { return GetInt(NumberOfUpgradesKey); }
    void SetNumberOfUpgrades(std::int32_t value) { SetInt(NumberOfUpgradesKey, value); }
    std::int32_t NumberOfBuildings() const { return GetInt(NumberOfBuildingsKey); }
    void SetNumberOfBuildings(std::int32_t value) { SetInt(NumberOfBuildingsKey, value); }
    std::int32_t NumberOfLevel10Upgrades() const { return GetInt(NumberOfLevel10UpgradesKey); }
    void SetNumberOfLevel10Upgrades(std::int32_t value) { SetInt(NumberOfLevel10UpgradesKey, value); }
    std::int32_t GlobalBuildingsBuilt() const { return GetInt(GlobalBuildingsBuiltKey); }
    void SetGlobalBuildingsBuilt(std::int32_t value) { SetInt(GlobalBuildingsBuiltKey, value); }
    std::int32_t NumberOfVideosWatched() const { return GetInt(NumberOfVideosWatchedKey); }
    void SetNumberOfVideosWatched(std::int32_t value) { SetInt(NumberOfVideosWatchedKey, value); }
    std::int32_t NumberOfVideosClicked() const { return GetInt(NumberOfVideosClickedKey); }
    void SetNumberOfVideosClicked(std::int32_t value) { SetInt(NumberOfVideosClickedKey, value); }
    std::int32_t NumberOfInterstitialsWatched() const { return GetInt(NumberOfInterstitialsWatchedKey); }
    void SetNumberOfInterstitialsWatched(std::int32_t value) { SetInt(NumberOfInterstitialsWatchedKey, value); }
    std::int32_t NumberOfInterstitialsClicked() const { return GetInt(NumberOfInterstitialsClickedKey); }
    void SetNumberOfInterstitialsClicked(std::int32_t value) { SetInt(NumberOfInterstitialsClickedKey, value); }
    std::int32_t NumberOfGoldPackagesBought() const { return GetInt(NumberOfGoldPackagesBoughtKey); }
    void SetNumberOfGoldPackagesBought(std::int32_t value) { SetInt(NumberOfGoldPackagesBoughtKey, value); }
    // A Decimal is not bound to the 32-bit limit: a cash total of 5,000,000,000 fits here and
    // would not fit an int32 counter.
    Decimal CashCollected() const { return GetDecimal(CashCollectedKey); }
    // Raises the event with two Decimal values. A listener that asks the StateValue for an int32
    // instead gets an exception from std::get, or a null from std::get_if.
    void SetCashCollected(const Decimal& value) { SetDecimal(CashCollectedKey, value); }
    std::int32_t TimesCollected() const { return GetInt(TimesCollectedKey); }
    void SetTimesCollected(std::int32_t value) { SetInt(TimesCollectedKey, value); }
    std::int32_t SpeedupsExecuted() const { return GetInt(SpeedupsExecutedKey); }
    void SetSpeedupsExecuted(std::int32_t value) { SetInt(SpeedupsExecutedKey, value); }
    std::int32_t NumberOfIslandsUnlocked() const { return GetInt(NumberOfIslandsUnlockedKey); }
    void SetNumberOfIslandsUnlocked(std::int32_t value) { SetInt(NumberOfIslandsUnlockedKey, value); }
    std::int32_t GlobalBuildingsBuiltWithGold() const { return GetInt(GlobalBuildingsBuiltWithGoldKey); }
    void SetGlobalBuildingsBuiltWithGold(std::int32_t value) { SetInt(GlobalBuildingsBuiltWithGoldKey, value); }
    std::int32_t DaysPlayedStreak() const { return GetInt(DaysPlayedStreakKey); }
    // Sets the number without a report to Analytics; AddDaysPlayedStreak is the way that reports.
    void SetDaysPlayedStreak(std::int32_t value) { SetInt(DaysPlayedStreakKey, value); }
    std::int32_t NumberOfTimesPlayed() const { return GetInt(NumberOfTimesPlayedKey); }
    void SetNumberOfTimesPlayed(std::int32_t value) { SetInt(NumberOfTimesPlayedKey, value); }
    std::int32_t NumberOfDaysPlayed() const { return GetInt(NumberOfDaysPlayedKey); }
    void SetNumberOfDaysPlayed(std::int32_t value) { SetInt(NumberOfDaysPlayedKey, value); }
    std::int32_t NumberOfDailyBonusStreaksCompleted() const { return GetInt(NumberOfDailyBonusStreaksCompletedKey); }
    void SetNumberOfDailyBonusStreaksCompleted(std::int32_t value) { SetInt(NumberOfDailyBonusStreaksCompletedKey, value); }
    std::int32_t NumberOfIAPsPurchased() const { return GetInt(NumberOfIAPsPurchasedKey); }
    void SetNumberOfIAPsPurchased(std::int32_t value) { SetInt(NumberOfIAPsPurchasedKey, value); }
    std::int32_t NumberOfCurrencyMenuWatched() const { return GetInt(NumberOfCurrencyMenuWatchedKey); }
    void SetNumberOfCurrencyMenuWatched(std::int32_t value) { SetInt(NumberOfCurrencyMenuWatchedKey, value); }
    std::int32_t NumberOfKeyDealsWithoutLandmarksPurchased() const { return GetInt(NumberOfKeyDealsWithoutLandmarksPurchasedKey); }
    void SetNumberOfKeyDealsWithoutLandmarksPurchased(std::int32_t value) { SetInt(NumberOfKeyDealsWithoutLandmarksPurchasedKey, value); }
    std::int32_t NumberOfBuildingsBuiltOnGrass() const { return GetInt(NumberOfBuildingsBuiltOnGrassKey); }
    void SetNumberOfBuildingsBuiltOnGrass(std::int32_t value) { SetInt(NumberOfBuildingsBuiltOnGrassKey, value); }
    std::int32_t NumberOfBuildingsBuiltOnBeach() const { return GetInt(NumberOfBuildingsBuiltOnBeachKey); }
    void SetNumberOfBuildingsBuiltOnBeach(std::int32_t value) { SetInt(NumberOfBuildingsBuiltOnBeachKey, value); }
    std::int32_t NumberOfBuildingsBuiltOnWater() const { return GetInt(NumberOfBuildingsBuiltOnWaterKey); }
    void SetNumberOfBuildingsBuiltOnWater(std::int32_t value) { SetInt(NumberOfBuildingsBuiltOnWaterKey, value); }
    std::int32_t NumberOfBuildingsBuiltOnSand() const { return GetInt(NumberOfBuildingsBuiltOnSandKey); }
    void SetNumberOfBuildingsBuiltOnSand(std::int32_t value) { SetInt(NumberOfBuildingsBuiltOnSandKey, value); }
    std::int32_t NumberOfBuildingsBuiltOnRock() const { return GetInt(NumberOfBuildingsBuiltOnRockKey); }
    void SetNumberOfBuildingsBuiltOnRock(std::int32_t value) { SetInt(NumberOfBuildingsBuiltOnRockKey, value); }
    std::int32_t NumberOfBuildingsBuiltOnMud() const { return GetInt(NumberOfBuildingsBuiltOnMudKey); }
    void SetNumberOfBuildingsBuiltOnMud(std::int32_t value) { SetInt(NumberOfBuildingsBuiltOnMudKey, value); }
    std::int32_t NumberOfBuildingsBuiltOnSnow() const { return GetInt(NumberOfBuildingsBuiltOnSnowKey); }
    void SetNumberOfBuildingsBuiltOnSnow(std::int32_t value) { SetInt(NumberOfBuildingsBuiltOnSnowKey, value); }
    std::int32_t NumberOfCommercialBuildingsBuilt() const { return GetInt(NumberOfCommercialBuildingsBuiltKey); }
    void SetNumberOfCommercialBuildingsBuilt(std::int32_t value) { SetInt(NumberOfCommercialBuildingsBuiltKey, value); }
    std::int32_t NumberOfResidentialBuildingsBuilt() const { return GetInt(NumberOfResidentialBuildingsBuiltKey); }
    void SetNumberOfResidentialBuildingsBuilt(std::int32_t value) { SetInt(NumberOfResidentialBuildingsBuiltKey, value); }
    std::int32_t NumberOfCommunityBuildingsBuilt() const { return GetInt(NumberOfCommunityBuildingsBuiltKey); }
    void SetNumberOfCommunityBuildingsBuilt(std::int32_t value) { SetInt(NumberOfCommunityBuildingsBuiltKey, value); }
    std::int32_t NumberOfDecorationBuildingsBuilt() const { return GetInt(NumberOfDecorationBuildingsBuiltKey); }
    void SetNumberOfDecorationBuildingsBuilt(std::int32_t value) { SetInt(NumberOfDecorationBuildingsBuiltKey, value); }
    std::int32_t NumberOfRoadsBuilt() const { return GetInt(NumberOfRoadsBuiltKey); }
    void SetNumberOfRoadsBuilt(std::int32_t value) { SetInt(NumberOfRoadsBuiltKey, value); }
    Decimal CashSpent() const { return GetDecimal(CashSpentKey); }
    void SetCashSpent(const Decimal& value) { SetDecimal(CashSpentKey, value); }
    Decimal CashSpentOnCurrencyConversion() const { return GetDecimal(CashSpentOnCurrencyConversionKey); }
    // Kept apart from CashSpent: this setter does not touch the total, so code that changes one by
    // hand has to think of the other.
    void SetCashSpentOnCurrencyConversion(const Decimal& value) { SetDecimal(CashSpentOnCurrencyConversionKey, value); }
    std::int32_t SilverKeysSpent() const { return GetInt(SilverKeysSpentKey); }
    void SetSilverKeysSpent(std::int32_t value) { SetInt(SilverKeysSpentKey, value); }
    Decimal SilverKeysSpentOnCurrencyConversion() const { return GetDecimal(SilverKeysSpentOnCurrencyConversionKey); }
    void SetSilverKeysSpentOnCurrencyConversion(const Decimal& value) { SetDecimal(SilverKeysSpentOnCurrencyConversionKey, value); }
    std::int32_t SilverKeysEarned() const { return GetInt(SilverKeysEarnedKey); }
    void SetSilverKeysEarned(std::int32_t value) { SetInt(SilverKeysEarnedKey, value); }
    Decimal SilverKeysEarnedFromCurrencyConversion() const { return GetDecimal(SilverKeysEarnedFromCurrencyConversionKey); }
    void SetSilverKeysEarnedFromCurrencyConversion(const Decimal& value) { SetDecimal(SilverKeysEarnedFromCurrencyConversionKey, value); }
    std::int32_t SilverKeysEarnedFromUpgrades() const { return GetInt(SilverKeysEarnedFromUpgradesKey); }
    void SetSilverKeysEarnedFromUpgrades(std::int32_t value) { SetInt(SilverKeysEarnedFromUpgradesKey, value); }
    std::int32_t SilverKeysEarnedFromExpansionChest() const { return GetInt(SilverKeysEarnedFromExpansionChestKey); }
    void SetSilverKeysEarnedFromExpansionChest(std::int32_t value) { SetInt(SilverKeysEarnedFromExpansionChestKey, value); }
    std::int32_t SilverKeysEarnedFromWalkerBalloon() const { return GetInt(SilverKeysEarnedFromWalkerBalloonKey); }
    void SetSilverKeysEarnedFromWalkerBalloon(std::int32_t value) { SetInt(SilverKeysEarnedFromWalkerBalloonKey, value); }
    std::int32_t GoldKeysSpent() const { return GetInt(GoldKeysSpentKey); }
    // Saturation happens before this call, not in it. Code of this class should therefore work out
    // the new number with AddInt and not with a plain +, whose overflow is undefined for signed
    // integers.
    void SetGoldKeysSpent(std::int32_t value) { SetInt(GoldKeysSpentKey, value); }
    Decimal GoldKeysSpentOnCurrencyConversion() const { return GetDecimal(GoldKeysSpentOnCurrencyConversionKey); }
    void SetGoldKeysSpentOnCurrencyConversion(const Decimal& value) { SetDecimal(GoldKeysSpentOnCurrencyConversionKey, value); }
    std::int32_t GoldKeysEarned() const { return GetInt(GoldKeysEarnedKey); }
    void SetGoldKeysEarned(std::int32_t value) { SetInt(GoldKeysEarnedKey, value); }
    Decimal GoldKeysEarnedFromCurrencyConversion() const { return GetDecimal(GoldKeysEarnedFromCurrencyConversionKey); }
    void SetGoldKeysEarnedFromCurrencyConversion(const Decimal& value) { SetDecimal(GoldKeysEarnedFromCurrencyConversionKey, value); }
    std::int32_t GoldKeysEarnedFromUpgrades() const { return GetInt(GoldKeysEarnedFromUpgradesKey); }
    void SetGoldKeysEarnedFromUpgrades(std::int32_t value) { SetInt(GoldKeysEarnedFromUpgradesKey, value); }
    std::int32_t GoldKeysEarnedFromExpansionChest() const { return GetInt(GoldKeysEarnedFromExpansionChestKey); }
    void SetGoldKeysEarnedFromExpansionChest(std::int32_t value) { SetInt(GoldKeysEarnedFromExpansionChestKey, value); }
    Decimal GoldKeysEarnedWheelOfFortune() const { return GetDecimal(GoldKeysEarnedWheelOfFortuneKey); }
    void SetGoldKeysEarnedWheelOfFortune(const Decimal& value) { SetDecimal(GoldKeysEarnedWheelOfFortuneKey, value); }
    std::int64_t GoldSpent() const { return GetLong(GoldSpentKey); }
    // Takes and announces 64 bits; a listener has to read std::int64_t for this key, although its
    // parts, such as GoldSpentSpeedups, are 32-bit.
    void SetGoldSpent(std::int64_t value) { SetLong(GoldSpentKey, value); }
    std::int32_t GoldSpentOnImmediateUpgrades() const { return GetInt(GoldSpentOnImmediateUpgradesKey); }
    void SetGoldSpentOnImmediateUpgrades(std::int32_t value) { SetInt(GoldSpentOnImmediateUpgradesKey, value); }
    std::int32_t GoldSpentSpeedups() const { return GetInt(GoldSpentSpeedupsKey); }
    void SetGoldSpentSpeedups(std::int32_t value) { SetInt(GoldSpentSpeedupsKey, value); }
    std::int32_t GoldSpentUpgradeSpeedups() const { return GetInt(GoldSpentUpgradeSpeedupsKey); }
    void SetGoldSpentUpgradeSpeedups(std::int32_t value) { SetInt(GoldSpentUpgradeSpeedupsKey, value); }
    std::int32_t GoldSpentBuildSpeedups() const { return GetInt(GoldSpentBuildSpeedupsKey); }
    void SetGoldSpentBuildSpeedups(std::int32_t value) { SetInt(GoldSpentBuildSpeedupsKey, value); }
    std::int32_t GoldSpentAirshipSpeedups() const { return GetInt(GoldSpentAirshipSpeedupsKey); }
    void SetGoldSpentAirshipSpeedups(std::int32_t value) { SetInt(GoldSpentAirshipSpeedupsKey, value); }
    std::int32_t GoldSpentDemolishSpeedups() const { return GetInt(GoldSpentDemolishSpeedupsKey); }
    void SetGoldSpentDemolishSpeedups(std::int32_t value) { SetInt(GoldSpentDemolishSpeedupsKey, value); }
    std::int32_t GoldSpentGoldBuildings() const { return GetInt(GoldSpentGoldBuildingsKey); }
    void SetGoldSpentGoldBuildings(std::int32_t value) { SetInt(GoldSpentGoldBuildingsKey, value); }
    std::int32_t GoldSpentCashBuildings() const { return GetInt(GoldSpentCashBuildingsKey); }
    void SetGoldSpentCashBuildings(std::int32_t value) { SetInt(GoldSpentCashBuildingsKey, value); }
    std::int32_t GoldSpentExpansions() const { return GetInt(GoldSpentExpansionsKey); }
    void SetGoldSpentExpansions(std::int32_t value) { SetInt(GoldSpentExpansionsKey, value); }
    std::int32_t GoldSpentCashExchange() const { return GetInt(GoldSpentCashExchangeKey); }
    void SetGoldSpentCashExchange(std::int32_t value) { SetInt(GoldSpentCashExchangeKey, value); }
    std::int32_t GoldSpentCraneHire() const { return GetInt(GoldSpentCraneHireKey); }
    void SetGoldSpentCraneHire(std::int32_t value) { SetInt(GoldSpentCraneHireKey, value); }
    std::int32_t GoldSpentCranePurchase() const { return GetInt(GoldSpentCranePurchaseKey); }
    void SetGoldSpentCranePurchase(std::int32_t value) { SetInt(GoldSpentCranePurchaseKey, value); }
    std::int32_t GoldSpentImmediateBuild() const { return GetInt(GoldSpentImmediateBuildKey); }
    void SetGoldSpentImmediateBuild(std::int32_t value) { SetInt(GoldSpentImmediateBuildKey, value); }
    Decimal GoldSpentWheelOfFortune() const { return GetDecimal(GoldSpentWheelOfFortuneKey); }
    // The wheel's amounts are Decimal for gold, gold keys and tokens alike, while the speed-up,
    // building and crane amounts are int32.
    void SetGoldSpentWheelOfFortune(const Decimal& value) { SetDecimal(GoldSpentWheelOfFortuneKey, value); }
    Decimal GoldEarnedFromCurrencyConversion() const { return GetDecimal(GoldEarnedFromCurrencyConversionKey); }
    void SetGoldEarnedFromCurrencyConversion(const Decimal& value) { SetDecimal(GoldEarnedFromCurrencyConversionKey, value); }
    Decimal GoldEarnedWheelOfFortune() const { return GetDecimal(GoldEarnedWheelOfFortuneKey); }
    void SetGoldEarnedWheelOfFortune(const Decimal& value) { SetDecimal(GoldEarnedWheelOfFortuneKey, value); }
    Decimal TokensSpent() const { return GetDecimal(TokensSpentKey); }
    void SetTokensSpent(const Decimal& value) { SetDecimal(TokensSpentKey, value); }
    Decimal TokensSpentWheelOfFortune() const { return GetDecimal(TokensSpentWheelOfFortuneKey); }
    void SetTokensSpentWheelOfFortune(const Decimal& value) { SetDecimal(TokensSpentWheelOfFortuneKey, value); }
    Decimal TokensEarnedFromExpansionChest() const { return GetDecimal(TokensEarnedFromExpansionChestKey); }
    void SetTokensEarnedFromExpansionChest(const Decimal& value) { SetDecimal(TokensEarnedFromExpansionChestKey, value); }
    Decimal CurrenciesEarnedFriendIslandVisiting() const { return GetDecimal(CurrenciesEarnedFriendIslandVisitingKey); }
    void SetCurrenciesEarnedFriendIslandVisiting(const Decimal& value) { SetDecimal(CurrenciesEarnedFriendIslandVisitingKey, value); }
    std::int32_t NumberOfWoodenChestsOpened() const { return GetInt(NumberOfWoodenChestsOpenedKey); }
    void SetNumberOfWoodenChestsOpened(std::int32_t value) { SetInt(NumberOfWoodenChestsOpenedKey, value); }
    std::int32_t NumberOfSilverChestsOpened() const { return GetInt(NumberOfSilverChestsOpenedKey); }
    void SetNumberOfSilverChestsOpened(std::int32_t value) { SetInt(NumberOfSilverChestsOpenedKey, value); }
    std::int32_t NumberOfGoldChestsOpened() const { return GetInt(NumberOfGoldChestsOpenedKey); }
    void SetNumberOfGoldChestsOpened(std::int32_t value) { SetInt(NumberOfGoldChestsOpenedKey, value); }
    std::int32_t NumberOfPlatinumChestsOpened() const { return GetInt(NumberOfPlatinumChestsOpenedKey); }
    void SetNumberOfPlatinumChestsOpened(std::int32_t value) { SetInt(NumberOfPlatinumChestsOpenedKey, value); }
    Decimal NumberOfSilverKeysSpentOnSilverChests() const { return GetDecimal(NumberOfSilverKeysSpentOnSilverChestsKey); }
    void SetNumberOfSilverKeysSpentOnSilverChests(const Decimal& value) { SetDecimal(NumberOfSilverKeysSpentOnSilverChestsKey, value); }
    Decimal NumberOfGoldKeysSpentOnGoldChests() const { return GetDecimal(NumberOfGoldKeysSpentOnGoldChestsKey); }
    void SetNumberOfGoldKeysSpentOnGoldChests(const Decimal& value) { SetDecimal(NumberOfGoldKeysSpentOnGoldChestsKey, value); }
    Decimal NumberOfGoldKeysSpentOnPlatinumChests() const { return GetDecimal(NumberOfGoldKeysSpentOnPlatinumChestsKey); }
    void SetNumberOfGoldKeysSpentOnPlatinumChests(const Decimal& value) { SetDecimal(NumberOfGoldKeysSpentOnPlatinumChestsKey, value); }
    std::int32_t DailyQuestsCompleted() const { return GetInt(DailyQuestsCompletedKey); }
    // The constructor's change of day leaves this counter as it is, so a return to 0 has to come
    // through this setter.
    void SetDailyQuestsCompleted(std::int32_t value) { SetInt(DailyQuestsCompletedKey, value); }

    // ---- Sub-dictionaries (created empty when first asked for) and dates
    StorageDictionary NumberOfDict() const { return _storage.GetStorageDict(NumberOfKey); }
    // Const, yet the call can change the save: asking for a missing sub-dictionary creates it.
    StorageDictionary CashCountDict() const { return _storage.GetStorageDict(CashCountKey); }
    StorageDictionary UnlockedSurfaceTypeCounts() const { return _storage.GetStorageDict(UnlockedSurfaceTypeCountsKey); }
    // Asking here creates the outer dictionary only, so an island can still be without an entry of
    // its own.
    StorageDictionary IslandStatsData() const { return _storage.GetStorageDict(IslandStatsDataKey); }
    // The first start; the trusted clock's now (not stored) when absent.
    DateTime FirstDateTimePlayed() const;
    // Writes without a value-changed event, unlike the counters. Moving this stamp shifts the
    // three totals below, and also LastDatePlayed while that has no entry of its own.
    void SetFirstDateTimePlayed(const DateTime& value) const { _storage.Set(FirstDateTimePlayedKey, value); }
    // The date (midnight, UTC) of the latest start; the date of FirstDateTimePlayed when absent.
    DateTime LastDatePlayed() const;
    // The value must be a bare date. With 18:00 on the 3rd stored, the midnight that begins the
    // 4th would lie only 6 hours later, giving 0 days, and a start on the 4th would not count as a
    // play day.
    void SetLastDatePlayed(const DateTime& value) const { _storage.Set(LastDatePlayedKey, value); }
    // Whole minutes, hours and days from the first start to the trusted clock's now, at least 0.
    std::int32_t TotalMinutesSinceCleanGame() const;
    // Each of the three is worked out from the full span, not from one another: 90 minutes after
    // the first start they return 90, 1 and 0.
    std::int32_t TotalHoursSinceCleanGame() const;
    // Elapsed days, played or not: a player who starts on the 1st and next at the same hour on the
    // 11th has 10 here and 1 in NumberOfDaysPlayed.
    std::int32_t TotalDaysSinceCleanGame() const;

    // ---- Play days
    // Adds to the streak and reports the new streak.
    void AddDaysPlayedStreak(std::int32_t days);
    // Raises the streak's event even when it is already 0, and sends no report.
    void ResetDaysPlayedStreak() { SetDaysPlayedStreak(0); }

    // Raised after each counted speed-up.
    Event<void()> SpeedupExecutedEvent;
    // Only raises the event: SpeedupsExecuted is not changed, so a caller that wants the speed-up
    // counted must have done that before.
    void FireSpeedupExecutedEvent() const { SpeedupExecutedEvent.Invoke(); }

    // ---- Earned and spent currencies (handlers of the game state's events)
    // Reports each entry, adds the key totals, then counts by reason.
    void OnCurrenciesEarned(const Currencies& currencies, CurrenciesEarnedReason earnedReason);
    // Reports each entry, adds the per-currency totals, then counts by reason (speed-ups, buildings,
    // expansions, ...).
    void OnCurrenciesSpent(const Currencies& currencies, CurrenciesSpentReason spentReason);
    // A commercial building started a paid conversion: reported with the first entries of the price
    // and of the multiplied yield. The amounts themselves are counted where they are paid and where
    // the yield is collected (the spend and the earn with the reason CurrencyConversion), once each.
    void AddCurrencyConversion(const Currencies& fromCurrencies, const Currencies& toCurrencies);

    // ---- Islands, grid tiles, roads and unlocked land
    // The island whose per-island numbers the handlers move (None until set).
    void SetIslandId(IslandId islandId) { _islandId = islandId; }
    // The id and the followed island are two separate fields: SetIslandId changes this one and
    // leaves the subscriptions to the island as they are.
    IslandId CurrentIslandId() const { return _islandId; }
    // Follows the island (none: follows nothing). An island seen for the first time without
    // statistics is recounted once.
    void SetCurrentIsland(IStatisticsIsland* isometricIsland);
    // The island's statistics, or none when it has none stored yet (nothing is created).
    KorIslandStats* GetIslandStats(IslandId islandId);
    // Can return null, for example while the chosen island has no statistics yet, so test the
    // result before use.
    KorIslandStats* GetCurrentIslandStats() { return GetIslandStats(_islandId); }

    void OnBuildingBuilt(const IStatisticsTile* tile, bool newBuilding);
    void OnTileRemoved(const IStatisticsTile* tile);
    void OnRoadBuilt(const IStatisticsTile* road);
    void OnRoadRemoved(const IStatisticsTile* road);
    // Takes the two counts apart: a change that adds 5 units and removes 3 arrives as 5 and 3, not
    // as 2.
    void OnRoadsApplied(std::int32_t added, std::int32_t removed);
    // Counts every cell on the grid of a newly unlocked block (its origin and size) by its surface.
    void OnNewBlockUnlocked(const IStatisticsGrid& grid, GridIndex blockOrigin, GridSize blockSize);

    // A building finished an upgrade at its maximum level (above 1). Without statistics for the
    // current island: logged, nothing changes.
    void AddNumberOfMaxLevelBuildings(std::int32_t delta);
    // None counts nothing; any other surface one unlocked cell.
    void AddGridElementUnlocked(SurfaceType surfaceType);
    // Counts cells, not blocks: a block of 4 by 4 cells of one surface adds 16.
    std::int32_t GetSurfaceTypeElementsUnlocked(SurfaceType surfaceType) const;

    // Copies of a building kind standing on the islands ("NumberOf", may go below 0) and of those
    // paid with cash ("CashCount", never below 0), by base key.
    void AddBuilding(std::string_view objectName);
    void AddCashBuilding(std::string_view objectName);
    void RemoveBuilding(std::string_view objectName);
    // The two counts part below 0: with both at 0, a removal from each leaves -1 in NumberOf and 0
    // in CashCount.
    void RemoveCashBuilding(std::string_view objectName);
    // May be negative, as removals aren't stopped at 0; a caller that uses it as an amount or a
    // loop limit has to allow for that.
    std::int32_t NumberOf(std::string_view objectName) const;
    std::int32_t CashCount(std::string_view objectName) const;

    // Kinds of building with at least one copy standing.
    std::int32_t GetUniqueBuildingTypeCount() const;
    // Sums over the islands with statistics.
    std::int32_t TotalNumberOfRoads() const;
    std::int32_t TotalNumberOfMaxLevelBuildings() const;
    // An example of how the sums enter the score: 2 islands unlocked, 10 kinds held, 3 buildings
    // at maximum level, 4 decorations and 20 road units give 1000 + 1500 + 150 + 100 + 100 = 2850.
    std::int32_t TotalNumberOfDecorations() const;
    // 500 per island unlocked, 150 per kind of building held, 50 per building at maximum level, 25
    // per decoration and 5 per road unit.
    std::int32_t GetIslandScore() const;

    // ---- Activities other features report
    void AddNumberOfExpansionsPurchased(std::int32_t delta);
    void AddNumberOfExpansionsPurchasedWithGold(std::int32_t delta);
    void AddNumberOfExpansionsPurchasedWithCash(std::int32_t delta);
    // Read, add with saturation, write: at 2147483647 a further upgrade leaves the number as it
    // is, but the event is still raised.
    void AddNumberOfUpgrades(std::int32_t delta) { SetNumberOfUpgrades(AddInt(NumberOfUpgrades(), delta)); }
    // Leaves NumberOfUpgrades alone, so an upgrade that is to appear in both counters has to be
    // added to both.
    void AddNumberOfLevel10Upgrades(std::int32_t delta) {
        SetNumberOfLevel10Upgrades(AddInt(NumberOfLevel10Upgrades(), delta));
    }
    // Changes this one counter only; the counters by surface and by kind of building have their
    // own setters.
    void AddGlobalBuildingsBuilt(std::int32_t delta) { SetGlobalBuildingsBuilt(AddInt(GlobalBuildingsBuilt(), delta)); }
    void AddNumberOfVideosWatched(std::int32_t delta, VideoSource source);
    void AddNumberOfVideosClicked(std::int32_t delta, VideoSource source);
    void AddNumberOfInterstitialsWatched(std::int32_t delta);
    void AddNumberOfInterstitialsClicked(std::int32_t delta);
    // The cash of a collected profit (nothing without positive cash); the one place where collected
    // cash is counted.
    void AddProfitCollected(const Currencies& delta);
    // Counts the act of collecting, not the cash: CashCollected belongs to AddProfitCollected and
    // is not touched by this call.
    void AddTimesCollected() { SetTimesCollected(AddInt(TimesCollected(), 1)); }
    void AddNumberOfDailyBonusStreaksCompleted(std::int32_t delta);
    void AddNumberOfIAPsPurchased(std::int32_t delta);
    void CurrencyMenuWatched(std::int32_t delta);
    void AddKeyDealWithoutLandmarkPurchased() {
        SetNumberOfKeyDealsWithoutLandmarksPurchased(AddInt(NumberOfKeyDealsWithoutLandmarksPurchased(), 1));
    }
    void AddBuildingPurchased(const BuildingProperties& buildingProperties, const Currencies& spent);
    void AddBuildingUpgradeStarted(const BuildingProperties& buildingProperties, std::int32_t level,
                                   const Currencies& spent);
    void AddWoodenTreasureChestOpened(bool watchedVideo);
    void AddTreasureChestPurchased(TreasureChestType type, const Currencies& cost);
    void QuestCompleted(std::string_view questName, const Currencies& reward);
    void IslandPurchased(std::string_view islandName, const Currency& spent);
    // Takes no island, so it cannot notice a repeat: two calls for one island count 2. Call it
    // once per unlock. It sends no report either; IslandPurchased is a separate call.
    void AddIslandUnlocked() { SetNumberOfIslandsUnlocked(AddInt(NumberOfIslandsUnlocked(), 1)); }
    // Does not raise GlobalBuildingsBuilt, which has its own Add method, so the caller has to
    // count the building there as well if it is to appear in both.
    void AddGoldBuilding() { SetGlobalBuildingsBuiltWithGold(AddInt(GlobalBuildingsBuiltWithGold(), 1)); }
    void IAPViewed(std::string_view iapIdentifier);

    // ---- Game-state handlers that only report
    void OnLevelUp(std::int32_t oldLevel, std::int32_t newLevel);
    // Takes 64-bit minutes, while OnLevelUp takes 32-bit levels; both signatures must match the
    // Callback types the source file binds, in the constructor and again in the destructor.
    void OnMinutePlayed(std::int64_t oldMinutesPlayed, std::int64_t newMinutesPlayed);

private:
    // The type given to Get must be the one the setter stored; the 0 is the answer for a key
    // without an entry.
    std::int32_t GetInt(std::string_view key) const { return _storage.Get<std::int32_t>(key, 0); }
    std::int64_t GetLong(std::string_view key) const { return _storage.Get<std::int64_t>(key, 0); }
    Decimal GetDecimal(std::string_view key) const { return _storage.Get<Decimal>(key, Decimal::Zero); }
    // Every int32 setter above ends here, so that storage and event stay together. Writing to
    // _storage directly would change the count without telling the quests and leaderboards that
    // follow it.
    void SetInt(std::string_view key, std::int32_t value);
    // Kept separate from SetInt because the width of the value decides the type inside StateValue,
    // and listeners read by that type.
    void SetLong(std::string_view key, std::int64_t value);
    void SetDecimal(std::string_view key, const Decimal& value);
    // Two overloads: an int32 delta comes here, a Decimal amount goes to the one below. A 64-bit
    // integer would also pick this one and be cut to 32 bits before the saturating add, so bring
    // such an amount into range first.
    static std::int32_t AddInt(std::int32_t value, std::int32_t delta);
    // Both steps hold the range: the amount is converted to int32, and the sum saturates. With 10
    // stored and an amount of 5,000,000,000 the result is 2147483647.
    static std::int32_t AddInt(std::int32_t value, const Decimal& amount);

    // Names the sub-dictionary first and the entry second. Both are string views, so the compiler
    // doesn't catch them being swapped.
    std::int32_t GetSubCount(std::string_view dictionary, std::string_view name) const;
    // Const, though it writes: the storage dictionary is changed, not a field of this object.
    void SetSubCount(std::string_view dictionary, std::string_view name, std::int32_t value) const;

    // Earnings by reason.
    void AddCurrenciesEarnedCurrencyConversion(const Currencies& currencies);
    // The methods by reason run after the totals have been added, so each should move only the
    // counters of its own reason; adding to SilverKeysEarned here would count the same keys twice.
    void AddCurrenciesEarnedWalkerBalloon(const Currencies& currencies);
    void AddCurrenciesEarnedBuildingUpgrade(const Currencies& currencies);
    // Has mixed types to deal with: the counters for silver and gold keys from this chest are
    // int32, the one for tokens is Decimal.
    void AddCurrenciesEarnedExpansionChest(const Currencies& currencies);
    void AddCurrenciesEarnedWheelOfFortune(const Currencies& currencies);
    void AddCurrenciesEarnedFriendIslandVisiting(const Currencies& currencies);
    // Spendings by reason.
    void AddCurrenciesSpentSpeedup(const Currencies& currencies);
    void AddCurrenciesSpentGoldBuildings(const Currencies& currencies);
    void AddCurrenciesSpentCashBuildings(const Currencies& currencies);
    void AddCurrenciesSpentBuildingConstructionInstant(const Currencies& currencies);
    // Cash, silver keys and gold keys have a counter for this reason; gold has one only on the
    // earning side.
    void AddCurrenciesSpentCurrencyConversion(const Currencies& currencies);
    void AddCurrenciesSpentWheelOfFortune(const Currencies& currencies);
    // Adds the "Gold" entries to an int counter.
    void AddGold(std::string_view key, const Currencies& currencies);
    // The target is the 64-bit total, so the sum must not go through AddInt, which would hold it
    // at 2147483647.
    void AddGoldSpent(const Decimal& spent);
    // The count has to move before SpeedupExecutedEvent is raised, so that a listener reads the
    // new number.
    void AddSpeedupExecuted();

    // Whether the tile's anchor lies in an unlocked block of the island followed.
    bool IsInUnlockedBlock(const IStatisticsTile& tile) const;
    void AddRoads(const IStatisticsTile& road, std::int32_t sign);
    // Must put up with being called when nothing is followed, and twice in a row, because Release
    // may run before the destructor, which calls it again.
    void UnfollowIsland();

    // The destructor still uses it to unsubscribe, so the statistics have to be destroyed before
    // the game state.
    GameState* _gameState;  // not owned
    // Null until an island is set. The destructor tests it and tells the island to forget this
    // object, so that no dead pointer stays on the island's side.
    IStatisticsIsland* _currentIsland = nullptr;  // not owned; the island hands itself over and back
    IslandId _islandId = IslandId::None;
    // Holds the statistics objects by value. Adding an entry to an unordered_map does not move the
    // existing ones, so a pointer to one stays good when another island is added, but not when its
    // own entry is erased.
    std::unordered_map<IslandId, KorIslandStats> _cachedIslandStats;
};

}  // namespace kor
