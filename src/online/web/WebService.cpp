/*
 * Exchanges the player's data with the web service in two ways. A pull runs from SyncWithServer or
 * SyncWithServerExtended into PullRequestRoutine, which posts the form, waits frame by frame and
 * passes the outcome to HandlePullResponse or HandlePullResponseError. The first replaces the
 * state with what the answer says; the second records the failure and leaves the earlier state in
 * use. The "api.php" requests are only built here, and go out when the caller passes them to Send.
 * Answered state lives in members; Serialize writes it to the dictionary from which the next
 * constructor restores it.
 */
#include "online/web/WebService.h"

#include <charconv>
#include <chrono>
#include <utility>

#include "analytics/Analytics.h"
#include "currency/Currencies.h"
#include "device/Device.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemInfo.h"
#include "foundation/application/ExceptionReporter.h"
#include "foundation/config/ParsingUtility.h"
#include "foundation/values/Decimal.h"
#include "islands/setup/IslandsManager.h"
#include "online/auth/GameSparksAuthentication.h"
#include "online/auth/GameSparksAuthenticator.h"

namespace kor {

namespace {

// The result is a view into the argument and must not outlive its characters. Whitespace inside
// the text stays, and text of nothing but whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
    const char* const whitespace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(whitespace);
    return text.substr(first, last - first + 1);
}

// Each search resumes where the last removal was made, so a match formed by joining the text on
// both sides of it is kept: removing "ab" from "aabb" leaves "ab". `part` must not be empty, or
// the loop would never end.
std::string RemoveAll(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// Decimal digits with a leading '-', whatever the C or C++ locale or the game's culture says:
// the web service reads the form in one format only.
std::string Invariant(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code needs no check. to_chars writes no terminating zero, hence
    // the string is built from the range.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
std::string Invariant(const Decimal& value) { return value.ToString(); }

// A currency of a balance rounded to whole units (nearest, halves to even).
std::string Rounded(const Currencies& currencies, std::string_view name) {
    return Invariant(currencies.Round().GetValue(name));
}

engine::HttpRequestPtr ApiRequest(engine::HttpForm form) {
    return engine::HttpRequest::Post(WebService::APIURL(), std::move(form));
}

}  // namespace

// Members are initialised in the order of their declaration, so _storage must stay declared before
// those that are read from it here. They read the member because the parameter has already been
// moved from.
WebService::WebService(StorageDictionary storage, Device& device, engine::HttpClient* httpClient,
                       const GameSparksAuthenticator* authenticator)
    : _storage(std::move(storage)),
      _device(&device),
      _httpClient(httpClient),
      _authenticator(authenticator),
      _lastResponse(_storage.Get(LastResponseKey, "")),
      _userId(_storage.Get<std::int64_t>(UserIdKey, NoUserId)),
      _useBadge(_storage.Get<bool>(UseBadgeKey, true)),
      _abGroup(_storage.Get(ABGroupKey, std::string(DefaultABGroup))),
      _cheaterFlag(_storage.Get<std::int32_t>(CheaterValueKey, DefaultCheaterFlag)) {
    // Both branches create an object, because the accessors dereference _multipliers without a
    // check.
    _multipliers = _storage.Contains(MultipliersKey)
                       ? std::make_unique<kor::Multipliers>(_storage.GetStorageDict(MultipliersKey))
                       : std::make_unique<kor::Multipliers>();
    // The overrides have a stored entry of their own and are not derived again from the last
    // answer.
    if (_storage.Contains(OverriddenGamePropertiesKey))
        _overriddenGameProperties = _storage.GetDictionary<std::string>(OverriddenGamePropertiesKey);
    // Offline, the features that read the properties when they are built see the last known answer.
    if (!_lastResponse.empty()) _properties = ParsePropertyFileFormat(_lastResponse);
}

engine::Routine WebService::SyncWithServer(int timeoutSeconds) {
    co_yield PullRequestRoutine(GenerateRequestParameters(), timeoutSeconds);
}

// The routine holds references to the three game objects, so they must live until the form is
// built. After that the pull works on its own copy of the numbers.
engine::Routine WebService::SyncWithServerExtended(const GameState& gameState, const GameStats& gameStats,
                                                   const IslandsManager& islandsManager, int timeoutSeconds) {
    // The form is built when the routine first runs, so it holds the statistics of that moment.
    co_yield PullRequestRoutine(GenerateExtendedRequestParameters(gameState, gameStats, islandsManager),
                                timeoutSeconds);
}

engine::HttpForm WebService::GenerateExtendedRequestParameters(const GameState& gameState, const GameStats& gameStats,
                                                               const IslandsManager& islandsManager) const {
    // Every pull and every "api.php" request starts from this base form, which is empty. A field
    // added there would reach all of them and would come before "action".
    engine::HttpForm form = GenerateRequestParameters();
    form.AddField("brand", std::string(Brand));
    form.AddField("device", engine::SystemInfo::DeviceName());
    form.AddField("manufacturer", engine::SystemInfo::GraphicsDeviceVendor());
    form.AddField("model", engine::SystemInfo::DeviceModel());
    form.AddField("product", std::string(engine::SystemInfo::ToString(engine::SystemInfo::GetDeviceType())));

    // One copy of the balance and one of the amounts spent serve all the currency fields below, so
    // those figures belong to the same reading.
    const Currencies balance = gameState.Balance();
    const Currencies spent = gameState.CurrenciesSpent();
    form.AddField("xp", Rounded(balance, "XP"));
    form.AddField("level", Invariant(gameState.Level()));
    form.AddField("cash", Rounded(balance, "Cash"));
    form.AddField("gold", Rounded(balance, "Gold"));
    form.AddField("tokens", Rounded(balance, "Token"));
    form.AddField("cashspent", Rounded(spent, "Cash"));
    form.AddField("goldspent", Rounded(spent, "Gold"));
    form.AddField("minutesplayed", Invariant(gameState.TotalMinutesPlayed()));

    // The field names are what the service reads, and they differ in style and wording from the
    // getters: "sessions" is NumberOfTimesPlayed and "goldKeysReceived" is GoldKeysEarned.
    // Renaming a getter must not change the field.
    const GameStats& s = gameStats;
    form.AddField("sessions", Invariant(s.NumberOfTimesPlayed()));
    form.AddField("gold_CashBuildings", Invariant(s.GoldSpentCashBuildings()));
    form.AddField("gold_CashExchange", Invariant(s.GoldSpentCashExchange()));
    form.AddField("gold_CraneHire", Invariant(s.GoldSpentCraneHire()));
    form.AddField("gold_CranePurchase", Invariant(s.GoldSpentCranePurchase()));
    form.AddField("gold_Expansions", Invariant(s.GoldSpentExpansions()));
    form.AddField("gold_GoldBuildings", Invariant(s.GoldSpentGoldBuildings()));
    form.AddField("gold_Speedups", Invariant(s.GoldSpentSpeedups()));
    form.AddField("gold_SpeedupsUpgrade", Invariant(s.GoldSpentUpgradeSpeedups()));
    form.AddField("gold_SpeedupsBuild", Invariant(s.GoldSpentBuildSpeedups()));
    form.AddField("gold_SpeedupsAirship", Invariant(s.GoldSpentAirshipSpeedups()));
    form.AddField("gold_SpeedupsDemolish", Invariant(s.GoldSpentDemolishSpeedups()));
    form.AddField("gold_ImmediateBuild", Invariant(s.GoldSpentImmediateBuild()));
    form.AddField("gold_ImmediateUpgrades", Invariant(s.GoldSpentOnImmediateUpgrades()));
    form.AddField("expansions_BoughtWithGold", Invariant(s.NumberOfExpansionsPurchasedWithGold()));
    form.AddField("expansions_BoughtWithCash", Invariant(s.NumberOfExpansionsPurchasedWithCash()));
    form.AddField("goldKeysSpent", Invariant(s.GoldKeysSpent()));
    form.AddField("goldKeysReceived", Invariant(s.GoldKeysEarned()));
    form.AddField("goldKeysReceived_Upgrades", Invariant(s.GoldKeysEarnedFromUpgrades()));
    form.AddField("silverKeysSpent", Invariant(s.SilverKeysSpent()));
    form.AddField("silverKeysReceived", Invariant(s.SilverKeysEarned()));
    form.AddField("silverKeysReceived_Upgrades", Invariant(s.SilverKeysEarnedFromUpgrades()));
    form.AddField("cashSpentCurrencyConversion", Invariant(s.CashSpentOnCurrencyConversion()));
    form.AddField("silverKeysSpentCurrencyConversion", Invariant(s.SilverKeysSpentOnCurrencyConversion()));
    form.AddField("goldKeysSpentCurrencyConversion", Invariant(s.GoldKeysSpentOnCurrencyConversion()));
    form.AddField("silverKeysEarnedCurrencyConversion", Invariant(s.SilverKeysEarnedFromCurrencyConversion()));
    form.AddField("goldKeysEarnedCurrencyConversion", Invariant(s.GoldKeysEarnedFromCurrencyConversion()));
    form.AddField("goldEarnedCurrencyConversion", Invariant(s.GoldEarnedFromCurrencyConversion()));
    form.AddField("keyDealsPurchased_NoLandmarks", Invariant(s.NumberOfKeyDealsWithoutLandmarksPurchased()));
    form.AddField("videos_watched", Invariant(s.NumberOfVideosWatched()));
    form.AddField("wooden_chests_opened", Invariant(s.NumberOfWoodenChestsOpened()));
    form.AddField("silver_chests_opened", Invariant(s.NumberOfSilverChestsOpened()));
    form.AddField("gold_chests_opened", Invariant(s.NumberOfGoldChestsOpened()));
    form.AddField("platinum_chests_opened", Invariant(s.NumberOfPlatinumChestsOpened()));
    form.AddField("silver_keys_spent_on_silver_chests", Invariant(s.NumberOfSilverKeysSpentOnSilverChests()));
    form.AddField("gold_keys_spent_on_gold_chests", Invariant(s.NumberOfGoldKeysSpentOnGoldChests()));
    form.AddField("gold_keys_spent_on_platinum_chests", Invariant(s.NumberOfGoldKeysSpentOnPlatinumChests()));
    form.AddField("tokens_spent_on_wheel_of_fortune", Invariant(s.TokensSpentWheelOfFortune()));
    form.AddField("gold_spent_on_wheel_of_fortune", Invariant(s.GoldSpentWheelOfFortune()));
    form.AddField("gold_earned_from_wheel_of_fortune", Invariant(s.GoldEarnedWheelOfFortune()));
    form.AddField("goldkeys_earned_from_wheel_of_fortune", Invariant(s.GoldKeysEarnedWheelOfFortune()));
    form.AddField("currencies_earned_friend_island_visiting", Invariant(s.CurrenciesEarnedFriendIslandVisiting()));
    form.AddField("islands_unlocked", Invariant(islandsManager.IslandsUnlocked()));
    form.AddField("number_of_low_memory_warnings", Invariant(_device->NumberOfLowMemoryWarnings()));

    // These two fields are added only for a player signed in to the backend: the form then has 59
    // fields, otherwise 57.
    if (_authenticator != nullptr) {
        const GameSparksAuthentication& authentication = _authenticator->CurrentAuthentication();
        if (authentication.IsAuthenticated()) {
            form.AddField("gamesparks_displayname", authentication.DisplayName());
            form.AddField("gamesparks_userid", authentication.UserId());
        }
    }
    return form;
}

engine::Routine WebService::PullRequestRoutine(engine::HttpForm form, int timeoutSeconds) {
    // Numbers start at 1 and _lastHandledPull at 0, so the first pull to end is always handled.
    // With pulls 1 and 2 under way, if 2 ends first the mark becomes 2, and pull 1 is dropped when
    // it ends because 1 < 2. If 1 ends first, both are handled in turn.
    const std::uint64_t pull = ++_pullsSent;
    if (_httpClient == nullptr) {
        HandlePullResponseError("No HTTP client");
        co_return;
    }
    engine::HttpRequestPtr request = engine::HttpRequest::Post(UserPropsURL(), std::move(form));
    request->SetTimeout(std::chrono::seconds(timeoutSeconds));
    _httpClient->Send(request);
    // The limit is kept on the frame clock as well, so that it holds whatever the transfer does.
    const double deadline = engine::Time::RealtimeSinceStartup() + timeoutSeconds;
    while (!request->IsDone() && engine::Time::RealtimeSinceStartup() < deadline) co_yield engine::NextFrame();
    // The timeout is noted before the abort and tested before the result further down, so the
    // error names the time limit and not the aborted transfer.
    const bool timedOut = !request->IsDone();
    if (timedOut) request->Abort();
    // The age test comes before both handlers, so a late failure of an older pull cannot turn
    // LastSyncSuccess back to false after a newer success.
    if (pull < _lastHandledPull) {
        engine::Log::Warning("Dropped the answer of an older pull of the user properties");
        co_return;
    }
    // A failed or timed-out pull moves the mark too; an older pull answered after it is still
    // dropped.
    _lastHandledPull = pull;
    if (timedOut) {
        HandlePullResponseError("Timed out after " + std::to_string(timeoutSeconds) + " s");
    } else if (request->Result() != engine::HttpResult::Success) {
        HandlePullResponseError(request->Error());
    } else {
        HandlePullResponse(request->Text());
    }
}

WebService::PropertyMap WebService::ParsePropertyFileFormat(std::string_view text) {
    PropertyMap result;
    std::size_t position = 0;
    // The last line needs no line feed. For "a=1\nb=2", 7 characters long, the first line ends at
    // 3 and the second at 7, which puts position at 8 and ends the loop. Empty text, or a line
    // feed at the end, yields one empty line, which is skipped for want of '='.
    while (position <= text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(position, end - position);
        position = end + 1;
        // Only the first '=' separates, so "link=a?b=c" gives the key "link" and the value
        // "a?b=c". Trimming also removes the carriage return of a line ending in "\r\n". A line
        // that starts with '=' is stored under the empty key.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string key(Trim(line.substr(0, equals)));
        std::string value(Trim(line.substr(equals + 1)));
        if (result.contains(key)) engine::Log::Warning("Result dictionary already contains key '" + key + "'");
        result[std::move(key)] = std::move(value);
    }
    return result;
}

// Applies one answer as a whole. A setting missing from it falls back to its default and does not
// keep its earlier value, so an answer without "abgroup" sets the group back to "notset". The
// properties and the overrides are replaced, not merged, so keys that the new answer lacks are
// gone.
void WebService::HandlePullResponse(std::string_view text) {
    _properties = ParsePropertyFileFormat(text);
    const PropertyMap& properties = _properties;

    _userId = ParsingUtility::Get(properties, UserIdAnswerKey, NoUserId);
    // The user key is the exception to the defaults: without one in the answer the device keeps
    // the key it has, while the exception reporter is given an empty one.
    const auto userKey = properties.find(std::string(UserKeyAnswerKey));
    if (userKey != properties.end()) _device->User().SetUserKey(userKey->second);
    ExceptionReporter::SetDorvanUserId(Invariant(_userId),
                                       userKey != properties.end() ? std::string_view(userKey->second) : std::string_view());
    _useBadge = ParsingUtility::Get(properties, UseBadgeAnswerKey, true);

    const std::string abGroup = ParsingUtility::Get(properties, ABGroupAnswerKey, std::string(DefaultABGroup));
    // Analytics hears of the group only when it differs from the one held, which may come from
    // storage. If "B" was stored, another "B" reports nothing. The cheater value below follows the
    // same rule.
    if (abGroup != _abGroup) {
        _abGroup = abGroup;
        Analytics::SetABGroup(_abGroup);
    }
    const std::int32_t cheaterFlag = ParsingUtility::Get(properties, CheaterValueAnswerKey, DefaultCheaterFlag);
    if (cheaterFlag != _cheaterFlag) {
        _cheaterFlag = cheaterFlag;
        Analytics::SetCheaterFlag(_cheaterFlag);
    }

    _wheelOfFortuneTokenRewardEnabled = ParsingUtility::Get(properties, WheelOfFortuneTokenRewardEnabledAnswerKey, true);
    // The object is updated in place and not replaced, since a reference handed out by
    // Multipliers() would otherwise be left dangling.
    _multipliers->HandlePullResponse(properties);
    // Two answer keys that name the same override once the prefix is gone: the later key in the
    // answer's (sorted) order wins.
    PropertyMap overrides;
    // The prefix must open the key for it to count, but then every occurrence is removed:
    // "property.a.property.b" overrides "a.b", while "x.property.y" overrides nothing.
    for (const auto& [key, value] : properties) {
        if (key.starts_with(PropertyPrefix)) overrides[RemoveAll(key, PropertyPrefix)] = value;
    }
    _overriddenGameProperties = std::move(overrides);

    _lastPullResponseError.clear();
    _lastSyncSuccess = true;
    _lastResponse = std::string(text);
    // The event comes last, so that a listener that reads the accessors finds the user id, the
    // overrides and the sync status of this same answer.
    PullRequestCompletedEvent.Invoke(_properties);
}

// Only the status and the message change; the properties, user id and overrides of the last answer
// stay in force. No event is raised, so code that waits for PullRequestCompletedEvent hears
// nothing of a failure. The message is logged first because it is moved away afterwards.
void WebService::HandlePullResponseError(std::string error) {
    engine::Log::Warning("Server error: " + error);
    _lastSyncSuccess = false;
    _lastPullResponseError = std::move(error);
}

engine::HttpRequestPtr WebService::RedeemCode(std::string_view code) const {
    engine::HttpForm form = GenerateRequestParameters();
    form.AddField("action", "redeemcode_extended");
    // Players may type or paste spaces around a code, so " AB 12 " is sent as "AB 12"; inner
    // spaces and letter case are kept.
    form.AddField("code", std::string(Trim(code)));
    return ApiRequest(std::move(form));
}

void WebService::Send(const engine::HttpRequestPtr& request) const {
    if (!request) return;
    // Aborting lets a caller that polls the request, as the newsletter routine does, go on to its
    // error path at once, without waiting out its own time limit.
    if (_httpClient == nullptr) {
        request->Abort();
        return;
    }
    _httpClient->Send(request);
}

// Unlike a redeem code, the address is sent exactly as given, so any trimming is up to the caller.
engine::HttpRequestPtr WebService::RegisterNewsLetter(std::string_view email) const {
    engine::HttpForm form = GenerateRequestParameters();
    form.AddField("action", "register");
    form.AddField("email", std::string(email));
    return ApiRequest(std::move(form));
}

engine::HttpRequestPtr WebService::PurchaseIntent(std::string_view item) const {
    engine::HttpForm form = GenerateRequestParameters();
    form.AddField("action", "purchase_intent");
    form.AddField("item", std::string(item));
    return ApiRequest(std::move(form));
}

engine::HttpRequestPtr WebService::PricePoints() const {
    engine::HttpForm form = GenerateRequestParameters();
    form.AddField("action", "getpricepoints");
    return ApiRequest(std::move(form));
}

// The parsed properties are not written, since the constructor rebuilds them from the last
// answer's text. The sync status, the error message and the pull numbers belong to one run and are
// left out as well. Each key written here, apart from the wheel's, must match the one that the
// constructor reads.
void WebService::Serialize() const {
    _storage.Set(UserIdKey, _userId);
    _storage.Set(LastResponseKey, _lastResponse);
    _storage.Set(UseBadgeKey, _useBadge);
    _storage.Set(MultipliersKey, *_multipliers);
    _storage.Set(ABGroupKey, _abGroup);
    _storage.Set(CheaterValueKey, _cheaterFlag);
    _storage.Set(OverriddenGamePropertiesKey, _overriddenGameProperties);
    _storage.Set(WheelOfFortuneTokenRewardEnabledKey, _wheelOfFortuneTokenRewardEnabled);
}

}  // namespace kor
