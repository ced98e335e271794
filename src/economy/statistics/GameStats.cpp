/*
 * Counts a game start and the play days when built, then keeps the stored statistics moving as the
 * game state's events arrive. Counters change through three typed setters, which read the old
 * value, write storage and tell listeners both values. The order in the constructor matters: the
 * first-start stamp comes before the day arithmetic that falls back on it, and the session report
 * comes after the start is counted, so that it carries the new number. The destructor undoes the
 * constructor's subscriptions one by one.
 */
#include "economy/statistics/GameStats.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "economy/state/GameState.h"
#include "economy/statistics/StatisticsArithmetic.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "analytics/Analytics.h"

namespace kor {

GameStats::GameStats(StorageDictionary storage, GameState& gameState)
    : AbstractState(std::move(storage)), _gameState(&gameState) {
    SetNumberOfTimesPlayed(AddInt(NumberOfTimesPlayed(), 1));
    Analytics::LogEvent("session");

    const DateTime now = AntiCheatDateTime::UtcNow();
    // Stamped before LastDatePlayed is read: on a first start that falls back to this date, so
    // days is 0 and neither the day count nor the streak moves.
    if (!_storage.Contains(FirstDateTimePlayedKey)) SetFirstDateTimePlayed(now);

    // Play days are calendar days of the trusted clock in UTC, not 24-hour spans.
    const DateTime today = now.Date();
    // A last start on the 3rd at 23:50 and one on the 4th at 00:10 give 1; two starts on one date
    // give 0.
    const std::int32_t days = (today - LastDatePlayed()).Days();
    SetLastDatePlayed(today);
    // A gap of five days still adds a single play day.
    if (days >= 1) {
        SetNumberOfDaysPlayed(AddInt(NumberOfDaysPlayed(), 1));
        Analytics::LogEvent("day_played");
    }
    if (days == 1)
        AddDaysPlayedStreak(1);
    else if (days != 0)  // two days or more, or the trusted clock went back
        SetDaysPlayedStreak(0);

    Analytics::SessionStats(NumberOfTimesPlayed(), _gameState->Level(),
                            statistics::ToInt64(_gameState->Balance().GetValue("Gold")), NumberOfBuildings(),
                            NumberOfExpansionsPurchased());

    _gameState->CurrenciesEarnedEvent +=
        Callback<void(const Currencies&, CurrenciesEarnedReason)>::Bind(this, &GameStats::OnCurrenciesEarned);
    _gameState->CurrenciesSpentEvent +=
        Callback<void(const Currencies&, CurrenciesSpentReason)>::Bind(this, &GameStats::OnCurrenciesSpent);
    _gameState->LevelUpEvent += Callback<void(std::int32_t, std::int32_t)>::Bind(this, &GameStats::OnLevelUp);
    _gameState->MinutePlayedEvent += Callback<void(std::int64_t, std::int64_t)>::Bind(this, &GameStats::OnMinutePlayed);
}

GameStats::~GameStats() {
    UnfollowIsland();
    if (_currentIsland != nullptr) _currentIsland->ForgetGameStats(*this);
    // The game state outlives the statistics; its events must not call a destroyed object.
    _gameState->CurrenciesEarnedEvent -=
        Callback<void(const Currencies&, CurrenciesEarnedReason)>::Bind(this, &GameStats::OnCurrenciesEarned);
    _gameState->CurrenciesSpentEvent -=
        Callback<void(const Currencies&, CurrenciesSpentReason)>::Bind(this, &GameStats::OnCurrenciesSpent);
    _gameState->LevelUpEvent -= Callback<void(std::int32_t, std::int32_t)>::Bind(this, &GameStats::OnLevelUp);
    _gameState->MinutePlayedEvent -= Callback<void(std::int64_t, std::int64_t)>::Bind(this, &GameStats::OnMinutePlayed);
}

void GameStats::Release() { UnfollowIsland(); }

// ---- Counters

void GameStats::SetInt(std::string_view key, std::int32_t value) {
    // Read before the write, which replaces it.
    const std::int32_t old = GetInt(key);
    _storage.Set(key, value);
    OnValueChanged(key, StateValue(old), StateValue(GetInt(key)));
}

void GameStats::SetLong(std::string_view key, std::int64_t value) {
    const std::int64_t old = GetLong(key);
    _storage.Set(key, value);
    OnValueChanged(key, StateValue(old), StateValue(GetLong(key)));
}

void GameStats::SetDecimal(std::string_view key, const Decimal& value) {
    const Decimal old = GetDecimal(key);
    _storage.Set(key, value);
    OnValueChanged(key, StateValue(old), StateValue(GetDecimal(key)));
}

std::int32_t GameStats::AddInt(std::int32_t value, std::int32_t delta) { return statistics::Add(value, delta); }

// The amount is brought into 32 bits first, then added with saturation.
std::int32_t GameStats::AddInt(std::int32_t value, const Decimal& amount) {
    return statistics::Add(value, statistics::ToInt32(amount));
}

// ---- Dates

DateTime GameStats::FirstDateTimePlayed() const {
    // Without this test an absent stamp would read as DateTime(), and the elapsed times would
    // count from there.
    if (!_storage.Contains(FirstDateTimePlayedKey)) return AntiCheatDateTime::UtcNow();
    return _storage.GetDateTime(FirstDateTimePlayedKey, DateTime());
}

DateTime GameStats::LastDatePlayed() const {
    if (!_storage.Contains(LastDatePlayedKey)) return FirstDateTimePlayed().Date();
    return _storage.GetDateTime(LastDatePlayedKey, DateTime());
}

namespace {

// Floors first, so 59.9 gives 59; a negative span, as after a clock set back, gives 0. The clamp
// then fits the result into 32 bits.
std::int32_t WholeUnits(double total) {
    return statistics::Clamp32(static_cast<std::int64_t>(std::max(0.0, std::floor(total))));
}

}  // namespace

std::int32_t GameStats::TotalMinutesSinceCleanGame() const {
    return WholeUnits((AntiCheatDateTime::UtcNow() - FirstDateTimePlayed()).TotalMinutes());
}

std::int32_t GameStats::TotalHoursSinceCleanGame() const {
    return WholeUnits((AntiCheatDateTime::UtcNow() - FirstDateTimePlayed()).TotalHours());
}

// Counts full 24-hour spans, unlike the play days: 23:50 to 00:10 is 0 here.
std::int32_t GameStats::TotalDaysSinceCleanGame() const {
    return WholeUnits((AntiCheatDateTime::UtcNow() - FirstDateTimePlayed()).TotalDays());
}

// ---- Play days

void GameStats::AddDaysPlayedStreak(std::int32_t days) {
    SetDaysPlayedStreak(AddInt(DaysPlayedStreak(), days));
    Analytics::DaysPlayedStreak(DaysPlayedStreak());
}

}  // namespace kor
