/*
 * Turns a configured quest into its two working parts: a target chosen by the runtime type of the
 * properties, and a progressor chosen by looking the quest type up in a fixed table. The table row
 * also decides sprite and description, which GetQuestProgressor hands back through its reference
 * parameters. Counters on GameStats or GameState share one dispatcher per source, while the
 * Balance kind is given GameState itself. Input that matches nothing is logged and yields null,
 * which Quest accepts.
 */
#include "quests/QuestFactory.h"

#include <array>
#include <string>
#include <typeinfo>

#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "localization/Localization.h"
#include "quests/AbstractStateQuestProgressor.h"
#include "quests/BalanceQuestProgressor.h"
#include "quests/DailyQuestTarget.h"
#include "quests/OngoingQuestTarget.h"

namespace kor {

namespace {

using Kind = QuestFactory::CounterKind;
using S = QuestSpriteType;

// Fills the getter column of the Balance row, for which GetQuestProgressor returns before it asks
// for a current value.
constexpr std::int64_t NoValue(const GameState&, const GameStats&) { return 0; }

// Both macros make captureless lambdas of one signature, so GetQuestProgressor can call a row's
// getter without knowing which object it reads. The result is converted to 64 bits.
#define KOR5_STAT(getter) [](const GameState&, const GameStats& s) -> std::int64_t { return s.getter(); }
#define KOR5_STATE(getter) [](const GameState& g, const GameStats&) -> std::int64_t { return g.getter(); }

// Columns: quest type, sprite, description key, plural flag, extra parameter key, counter kind,
// counter key, getter. Kind, key and getter of a row must name the same statistic: the getter
// supplies the value at creation, the key goes to the progressor. The surface rows share one
// description key and differ by the extra parameter: for buildGrassBuildings with a target of 5,
// slot 0 is 5 and slot 1 the text of surfacetype_grass. The array size must follow the rows: too
// small does not compile, too large leaves blank rows at the end.
const std::array<QuestFactory::QuestTypeEntry, 30> Catalogue{{
    {"buildResidentialBuildings", S::FacilitiesResidential, "quest_build_residential", true, "", Kind::GameStats,
     GameStats::NumberOfResidentialBuildingsBuiltKey, KOR5_STAT(NumberOfResidentialBuildingsBuilt)},
    {"buildCommercialBuildings", S::FacilitiesCommercial, "quest_build_commercial", true, "", Kind::GameStats,
     GameStats::NumberOfCommercialBuildingsBuiltKey, KOR5_STAT(NumberOfCommercialBuildingsBuilt)},
    {"buildCommunityBuildings", S::FacilitiesCommunity, "quest_build_community", true, "", Kind::GameStats,
     GameStats::NumberOfCommunityBuildingsBuiltKey, KOR5_STAT(NumberOfCommunityBuildingsBuilt)},
    {"buildDecorationBuildings", S::FacilitiesDecoration, "reward_build_decorations", true, "", Kind::GameStats,
     GameStats::NumberOfDecorationBuildingsBuiltKey, KOR5_STAT(NumberOfDecorationBuildingsBuilt)},
    {"buildRoads", S::Roads, "quest_build_roads", true, "", Kind::GameStats, GameStats::NumberOfRoadsBuiltKey,
     KOR5_STAT(NumberOfRoadsBuilt)},
    {"buildGrassBuildings", S::FacilitiesGrass, "quest_build_buildings_on", true, "surfacetype_grass", Kind::GameStats,
     GameStats::NumberOfBuildingsBuiltOnGrassKey, KOR5_STAT(NumberOfBuildingsBuiltOnGrass)},
    {"buildBeachBuildings", S::FacilitiesBeach, "quest_build_buildings_on", true, "surfacetype_beach", Kind::GameStats,
     GameStats::NumberOfBuildingsBuiltOnBeachKey, KOR5_STAT(NumberOfBuildingsBuiltOnBeach)},
    {"buildWaterBuildings", S::FacilitiesWater, "quest_build_buildings_on", true, "surfacetype_water", Kind::GameStats,
     GameStats::NumberOfBuildingsBuiltOnWaterKey, KOR5_STAT(NumberOfBuildingsBuiltOnWater)},
    {"buildSandBuildings", S::FacilitiesSand, "quest_build_buildings_on", true, "surfacetype_sand", Kind::GameStats,
     GameStats::NumberOfBuildingsBuiltOnSandKey, KOR5_STAT(NumberOfBuildingsBuiltOnSand)},
    {"buildRockBuildings", S::FacilitiesRock, "quest_build_buildings_on", true, "surfacetype_rock", Kind::GameStats,
     GameStats::NumberOfBuildingsBuiltOnRockKey, KOR5_STAT(NumberOfBuildingsBuiltOnRock)},
    {"buildMudBuildings", S::FacilitiesMud, "quest_build_buildings_on", true, "surfacetype_mud", Kind::GameStats,
     GameStats::NumberOfBuildingsBuiltOnMudKey, KOR5_STAT(NumberOfBuildingsBuiltOnMud)},
    {"buildSnowBuildings", S::FacilitiesSnow, "quest_build_buildings_on", true, "surfacetype_snow", Kind::GameStats,
     GameStats::NumberOfBuildingsBuiltOnSnowKey, KOR5_STAT(NumberOfBuildingsBuiltOnSnow)},
    {"buildingConstruct", S::Facilities, "reward_facilities_built", true, "", Kind::GameStats,
     GameStats::GlobalBuildingsBuiltKey, KOR5_STAT(GlobalBuildingsBuilt)},
    {"buildingConstructGold", S::FacilitiesGold, "reward_facilities_gold", false, "", Kind::GameStats,
     GameStats::GlobalBuildingsBuiltWithGoldKey, KOR5_STAT(GlobalBuildingsBuiltWithGold)},
    {"buildingUpgrade", S::Upgrades, "reward_upgrades", true, "", Kind::GameStats, GameStats::NumberOfUpgradesKey,
     KOR5_STAT(NumberOfUpgrades)},
    {"levelTenUpgrades", S::UpgradesMax, "reward_upgrades_level10", true, "", Kind::GameStats,
     GameStats::NumberOfLevel10UpgradesKey, KOR5_STAT(NumberOfLevel10Upgrades)},
    {"buyExpansions", S::Expansion, "reward_buy_expansions", true, "", Kind::GameStats,
     GameStats::NumberOfExpansionsPurchasedKey, KOR5_STAT(NumberOfExpansionsPurchased)},
    {"collect", S::Cash, "reward_profit_collected", true, "", Kind::GameStats, GameStats::TimesCollectedKey,
     KOR5_STAT(TimesCollected)},
    // The key carries its plural marker already and is still looked up as a plural.
    {"speedup", S::Speedup, "reward_speedup$n", true, "", Kind::GameStats, GameStats::SpeedupsExecutedKey,
     KOR5_STAT(SpeedupsExecuted)},
    {"spendGold", S::Gold, "reward_spend_gold", false, "", Kind::GameStats, GameStats::GoldSpentKey,
     KOR5_STAT(GoldSpent)},
    {"spendSilverKeys", S::SilverKeys, "quest_spend_silverkeys", false, "", Kind::GameStats,
     GameStats::SilverKeysSpentKey, KOR5_STAT(SilverKeysSpent)},
    {"spendGoldKeys", S::GoldKeys, "quest_spend_goldkeys", false, "", Kind::GameStats, GameStats::GoldKeysSpentKey,
     KOR5_STAT(GoldKeysSpent)},
    {"playSessions", S::PlayTime, "reward_play_times", true, "", Kind::GameStats, GameStats::NumberOfTimesPlayedKey,
     KOR5_STAT(NumberOfTimesPlayed)},
    {"playDaysStreak", S::PlayTime, "reward_play_days_streak", false, "", Kind::GameStats,
     GameStats::DaysPlayedStreakKey, KOR5_STAT(DaysPlayedStreak)},
    {"playMinutes", S::PlayTime, "reward_minutes_played", true, "", Kind::GameState, GameState::TotalMinutesPlayedKey,
     KOR5_STATE(TotalMinutesPlayed)},
    {"playFiveMinuteSessions", S::PlayTime, "reward_play_times_5_minutes", true, "", Kind::GameState,
     GameState::TotalFiveMinuteSessionsKey, KOR5_STATE(TotalFiveMinuteSessions)},
    {"population", S::Population, "reward_citizens", true, "", Kind::GameState, GameState::GlobalPopulationKey,
     KOR5_STATE(GlobalPopulation)},
    {"employees", S::Employees, "reward_employees", true, "", Kind::GameState, GameState::GlobalEmployeesKey,
     KOR5_STATE(GlobalEmployees)},
    {"allDailyQuests", S::AllDailyQuests, "complete_all_daily_quests", false, "", Kind::GameStats,
     GameStats::DailyQuestsCompletedKey, KOR5_STAT(DailyQuestsCompleted)},
    // Fish are counted from 0 whatever the origin: the catch of one event.
    {"fishingEvent", S::FishingEvent, "fishing_quest_description", true, "", Kind::Balance, "Fish", NoValue},
}};

#undef KOR5_STAT
#undef KOR5_STATE

}  // namespace

// The dispatchers are members shared by the statistic progressors, which receive them by
// reference; they end with the factory, so it has to outlive the quests it equips.
QuestFactory::QuestFactory(GameState& gameState, GameStats& gameStats)
    : _gameState(&gameState), _gameStats(&gameStats), _statsDispatcher(gameStats), _stateDispatcher(gameState) {}

// A view of the static table, so nothing is copied and the caller owns nothing.
std::span<const QuestFactory::QuestTypeEntry> QuestFactory::QuestTypes() { return Catalogue; }

// Compares exactly, case included, and returns the first match as a pointer into the static table,
// or null for an unknown type.
const QuestFactory::QuestTypeEntry* QuestFactory::FindQuestType(std::string_view questType) {
    for (const QuestTypeEntry& entry : Catalogue)
        if (entry.QuestType == questType) return &entry;
    return nullptr;
}

std::unique_ptr<QuestTarget> QuestFactory::GetQuestTarget(const StorageDictionary& storage,
                                                          const QuestProperties& properties) const {
    if (const auto* ongoing = dynamic_cast<const OngoingQuestProperties*>(&properties))
        return std::make_unique<OngoingQuestTarget>(storage, *ongoing);
    if (const auto* daily = dynamic_cast<const DailyQuestProperties*>(&properties))
        return std::make_unique<DailyQuestTarget>(storage, *daily);
    // typeid on the reference names the derived type actually passed, in the compiler's own
    // spelling. Given the null that follows, Quest reports a target amount of 0 and the state
    // Completed.
    engine::Log::Error(std::string("Cannot create QuestTarget for unknown QuestProperties type: ") +
                       typeid(properties).name());
    return nullptr;
}

std::unique_ptr<QuestProgressor> QuestFactory::GetQuestProgressor(const StorageDictionary& storage,
                                                                  std::string_view questType,
                                                                  QuestProgressOriginType progressOriginType,
                                                                  QuestSpriteType& questSpriteType,
                                                                  QuestDescription& localizationKey) {
    const QuestTypeEntry* entry = FindQuestType(questType);
    // The outputs are set on this path too, so the quest has a sprite and an empty text. Without a
    // progressor its count stays 0, which leaves it InProgress for a positive target unless the
    // latch was stored as set.
    if (entry == nullptr) {
        engine::Log::Error("Unkown quest type: " + std::string(questType));
        questSpriteType = QuestSpriteType::Employees;
        localizationKey = QuestDescription(std::string(), false, {});
        return nullptr;
    }
    questSpriteType = entry->SpriteType;
    std::vector<ILocalizedStringPtr> parameters;
    // Without this test, a row with no extra key would gain a second parameter looked up under an
    // empty key.
    if (!entry->ExtraParameterKey.empty()) parameters.push_back(Localization::Key(std::string(entry->ExtraParameterKey)));
    localizationKey = QuestDescription(std::string(entry->DescriptionKey), entry->Plural, std::move(parameters));
    // Settled before the dispatcher choice, which tests for GameStats alone and would send Balance
    // to the GameState dispatcher. progressOriginType has no effect on this kind.
    if (entry->Counter == CounterKind::Balance)
        return std::make_unique<BalanceQuestProgressor>(storage, *_gameState, std::string(entry->CounterKey), 0);
    const std::int64_t current = entry->CurrentValue(*_gameState, *_gameStats);
    QuestStatisticDispatcher& dispatcher = entry->Counter == CounterKind::GameStats ? _statsDispatcher : _stateDispatcher;
    // With 40 roads built, a quest of origin Zero is given 40 and 40, one of origin Current 0 and
    // 40.
    return std::make_unique<AbstractStateQuestProgressor>(storage, dispatcher, std::string(entry->CounterKey),
                                                          GetStartValue(progressOriginType, current), current);
}

// The origin names the point counting starts from, so the result is what the quest is credited
// with at creation: the whole statistic when counting from Zero, nothing when counting from
// Current. Ongoing quests pass Zero, so what was done before the quest existed counts.
std::int64_t QuestFactory::GetStartValue(QuestProgressOriginType progressOriginType, std::int64_t currentProgress) {
    switch (progressOriginType) {
        case QuestProgressOriginType::Zero: return currentProgress;
        case QuestProgressOriginType::Current: return 0;
    }
    // Reached by a value with no case above, which then counts like Current.
    engine::Log::Error("Unknown QuestProgressOriginType: " + std::to_string(static_cast<int>(progressOriginType)));
    return 0;
}

}  // namespace kor
