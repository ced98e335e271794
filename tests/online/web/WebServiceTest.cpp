// The maker's web service client against the local web service on loopback: the answer parser, the
// typed keys and their effects (user id, friend code, badge switch, A/B group and cheater value in
// analytics, multipliers, configuration overrides), the last answer kept across an offline restart,
// failed and late pulls, the statistics form as the server received it whatever the locale (with
// the backend fields read through the authenticator), and the "api.php" requests. Pulls run on the
// harness's frames; the time limit on its manual clock.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <map>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analytics/Analytics.h"
#include "device/Device.h"
#include "device/Settings.h"
#include "devserver/web/WebServiceServer.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "foundation/config/ConfigTestSupport.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "foundation/application/ExceptionReporter.h"
#include "foundation/config/MultiplierType.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "islands/setup/IslandsManager.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksNoAuthentication.h"
#include "online/auth/TestAuthentications.h"
#include "online/web/WebService.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "online/social/BWPGiftsContentView.h"
#include "online/social/BWPMenuPopup.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/SpinnerManager.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor::testing {
namespace {

using devserver::WebServiceFault;
using Map = WebService::PropertyMap;
using Fields = std::vector<std::pair<std::string, std::string>>;

// A C++ locale that writes decimals with a comma and groups thousands with a point.
struct CommaDecimals final : std::numpunct<char> {
    // Streams and num_get ask this facet for punctuation. With the grouping below, a standard
    // num_put would write 1234567.5 as "1.234.567,5".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one byte of value 3, not the character '3': groups of three digits,
    // repeated to the left.
    std::string do_grouping() const override { return "\3"; }
};

// A C++ locale whose streams write Farsi digits (U+06F0 to U+06F9), as a device set to Farsi may.
struct FarsiDigits final : std::num_put<char> {
    // Each ASCII digit becomes two UTF-8 bytes, 0xDB and then 0xB0 plus the digit, so '7' gives DB
    // B7. A point becomes a comma; signs and other characters pass unchanged. Text written this
    // way can't be read back as a plain number.
    static iter_type Write(iter_type out, const std::string& text) {
        for (const char c : text) {
            if (c >= '0' && c <= '9') {
                *out++ = '\xDB';
                *out++ = static_cast<char>(0xB0 + (c - '0'));
            } else {
                *out++ = c == '.' ? ',' : c;
            }
        }
        // num_put's contract is to return the iterator past the last character written; the stream
        // goes on from there.
        return out;
    }
    // The stream's int and short insertions also arrive at this overload, so "probe << 12" below
    // is written in Farsi digits. The stream's flags, width and fill are ignored, since
    // std::to_string does the formatting. The bool, long double and pointer overloads keep the
    // base behaviour.
    iter_type do_put(iter_type out, std::ios_base&, char, long value) const override {
        return Write(out, std::to_string(value));
    }
    iter_type do_put(iter_type out, std::ios_base&, char, long long value) const override {
        return Write(out, std::to_string(value));
    }
    iter_type do_put(iter_type out, std::ios_base&, char, unsigned long value) const override {
        return Write(out, std::to_string(value));
    }
    iter_type do_put(iter_type out, std::ios_base&, char, unsigned long long value) const override {
        return Write(out, std::to_string(value));
    }
    // Because the text comes from std::to_string, the numpunct facet isn't consulted here and no
    // thousands are grouped. The decimal point follows the C locale; Write turns a point into a
    // comma, so both cases end alike.
    iter_type do_put(iter_type out, std::ios_base&, char, double value) const override {
        return Write(out, std::to_string(value));
    }
};

// Fixture that joins the game state of GameStatsTest to a real HTTP client and a web server on
// loopback. A test sets the server's answer or injects a fault, pulls through the runner, then
// compares the service's state, the events in _raised and the forms the server received.
class WebServiceTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs; the
        // pointers it resets are then null.
        ASSERT_GT(_server.Start(), 0);
        // The server's address is read after Start, and the settings are in place before the
        // service is made.
        engine::Settings::LoadFromText("GameServer.Host=" + ClosedPortUrl() + "\nWebService.Host=" + _server.Url() + "\n");
        // The analytics properties are static and outlive a test, so they are cleared here and
        // again in TearDown; otherwise a group set by one test could satisfy another.
        Analytics::ClearUserProperties();
        _device = std::make_unique<Device>(StorageController::DeviceRoot());
        _http = std::make_unique<engine::HttpClient>();
        _runner = std::make_unique<RoutineRunner>("WebServiceTest");
        StartGame();
        _islands = std::make_unique<IslandsManager>(StorageController::GameRoot().GetStorageDict("IslandsManager"),
                                                    Stats(), nullptr);
        // Made last, since the service is handed the device by reference and the HTTP client as a
        // plain pointer.
        MakeService();
    }
    void TearDown() override {
        // The resets are explicit because gtest destroys the fixture's members only after TearDown
        // returns, which would be after the base class has taken the game down. The service goes
        // before the client and the device it was given.
        _server.Shutdown();
        _service.reset();
        _runner.reset();
        _islands.reset();
        _http.reset();
        _device.reset();
        _server.Stop();
        Analytics::ClearUserProperties();
        GameStatsTest::TearDown();
    }

    // Every call names the same dictionary, which is what lets a second service read what the
    // first one serialized.
    static StorageDictionary ServiceStorage() { return StorageController::ForeverRoot().GetStorageDict("WebService"); }
    // Replaces the current service, as a restart of the game would. The new object needs its own
    // subscription, but _raised isn't emptied, so the events of successive services add up. A test
    // that builds its service directly records no events.
    void MakeService() {
        _service = std::make_unique<WebService>(ServiceStorage(), *_device, _http.get());
        // The properties are copied, so an entry in _raised still shows its own answer after later
        // answers have replaced the service's map.
        _service->PullRequestCompletedEvent += [this](const Map& properties) { _raised.push_back(properties); };
    }
    // Runs one routine to its end on frames that do not move the clock (bounded by real time, only
    // to end a hang).
    bool Run(engine::Routine routine) {
        const RoutineRunner::RoutineId id = _runner->StartCoroutine(std::move(routine));
        // True means that the routine ended, not that the pull succeeded: a pull that fails also
        // ends. The outcome is read from LastSyncSuccess.
        return PumpUntil([&] { return !_runner->IsRunning(id); });
    }
    bool Pull() { return Run(_service->SyncWithServer(WebService::DefaultTimeoutSeconds)); }
    // Unlike Pull, this hands over the game state, the statistics and the islands, from which the
    // service fills the form it posts.
    bool PullExtended() {
        return Run(_service->SyncWithServerExtended(State(), Stats(), *_islands, WebService::DefaultTimeoutSeconds));
    }
    // Returns an empty list both when no request has arrived and when the last form had no fields.
    // A test for which that matters must check the number of forms first.
    Fields LastForm() const {
        const auto forms = _server.Forms("userprops.php");
        return forms.empty() ? Fields{} : forms.back().fields;
    }

    devserver::WebServiceServer _server;
    std::unique_ptr<Device> _device;
    std::unique_ptr<engine::HttpClient> _http;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<IslandsManager> _islands;
    std::unique_ptr<WebService> _service;
    std::vector<Map> _raised;
};

// The rows fix the line format: the first '=' splits key from value, blanks around both and a
// carriage return are trimmed, lines without '=' are skipped, and an empty key or value is kept.
// For a repeated key the last value wins, with one warning.
TEST_F(WebServiceTest, AnswerParser) {
    struct Row {
        const char* text;
        Map expected;
        std::size_t warnings;
    };
    const std::vector<Row> rows{
        {"a=b=c", {{"a", "b=c"}}, 0},
        {"=value", {{"", "value"}}, 0},
        {"k=1\nk=2\n", {{"k", "2"}}, 1},
        {"a=1\r\nb = 2 \r\n", {{"a", "1"}, {"b", "2"}}, 0},
        {"no equals here\n\n  \nx=\n", {{"x", ""}}, 0},
        {"# not a comment=1", {{"# not a comment", "1"}}, 0},
        {"", {}, 0},
    };
    for (const Row& row : rows) {
        // A fresh capture for each row keeps one row's warning out of the next row's count.
        LogCapture log;
        EXPECT_EQ(WebService::ParsePropertyFileFormat(row.text), row.expected) << row.text;
        std::size_t warnings = 0;
        // Counts just the duplicate-key warnings by their opening words, so an unrelated warning
        // doesn't disturb the row.
        for (const std::string& warning : log.Warnings())
            warnings += warning.starts_with("Result dictionary already contains key '") ? 1 : 0;
        EXPECT_EQ(warnings, row.warnings) << row.text;
    }
}

TEST_F(WebServiceTest, TypedKeysWithTheirDefaults) {
    // Nothing answered yet: the stored defaults.
    EXPECT_EQ(_service->UserId(), -1);
    EXPECT_TRUE(_service->UseBadge());
    EXPECT_EQ(_service->ABGroup(), "notset");
    EXPECT_EQ(_service->CheaterFlag(), -1);
    EXPECT_FALSE(_service->WheelOfFortuneTokenRewardEnabled());  // off until an answer of this run

    struct Row {
        const char* answer;
        std::int64_t userId;
        bool useBadge;
        const char* abGroup;
        std::int32_t cheater;
        bool tokens;
    };
    // The rows run on one service, so they also show that an answer replaces the one before: the
    // second row has no userId and the id returns from 42 to -1. 9007199254740993 is 2^53 + 1,
    // which a double can't hold, so a detour through floating point would show as ...992. "12abc"
    // counts as unparsable, not as 12.
    const std::vector<Row> rows{
        {"userId=42\nuse_badge=False\nabgroup=B\ncheater_value=3\nwheel_of_fortune_token_reward_enabled=FALSE",
         42, false, "B", 3, false},
        {"use_badge=1\ncheater_value=x", -1, true, "notset", -1, true},  // unparsable: defaults
        {"userId=9007199254740993\nuse_badge=FALSE\ncheater_value=+7", 9007199254740993, false, "notset", 7, true},
        {"userId=12abc\nuse_badge=true", -1, true, "notset", -1, true},
    };
    for (const Row& row : rows) {
        _service->HandlePullResponse(row.answer);
        EXPECT_EQ(_service->UserId(), row.userId) << row.answer;
        EXPECT_EQ(_service->UseBadge(), row.useBadge) << row.answer;
        EXPECT_EQ(_service->ABGroup(), row.abGroup) << row.answer;
        EXPECT_EQ(_service->CheaterFlag(), row.cheater) << row.answer;
        // A missing key gives true once an answer has been handled, whereas the same getter gave
        // false before the first one.
        EXPECT_EQ(_service->WheelOfFortuneTokenRewardEnabled(), row.tokens) << row.answer;
    }
}

TEST_F(WebServiceTest, AnAnswerTakesItsFullEffect) {
    // An earlier friend code, so that the check below proves a replacement and not just a first
    // assignment.
    _device->User().SetUserKey("OLDKEY");
    _service->HandlePullResponse(
        "userId=42\nuserKey=FRIEND7\nabgroup=A\ncheater_value=2\nxpMultiplier=1.5\nupspeedGoldCostMultiplier=0.01\n"
        "property.level2.xpNeeded=150\nproperty.start.startBalance=Cash,9\ngift.1=G10\n");
    EXPECT_EQ(_service->UserId(), 42);
    EXPECT_EQ(_device->User().UserKey(), "FRIEND7");
    // The user id and friend code are also written to the preferences under the exception
    // reporter's keys.
    EXPECT_EQ(engine::Preferences::GetString(ExceptionReporter::UserIdPreferenceKey), "42");
    EXPECT_EQ(engine::Preferences::GetString(ExceptionReporter::UserKeyPreferenceKey), "FRIEND7");
    EXPECT_EQ(Analytics::UserProperties(), (std::map<std::string, std::string>{{"abgroup", "A"}, {"cheater", "2"}}));
    EXPECT_EQ(_service->Multipliers().GetMultiplier(MultiplierType::XP), Decimal::Parse("1.5"));
    // The answer asks for 0.01 and the multiplier is held at its lower bound of 0.1.
    EXPECT_EQ(_service->Multipliers().GetMultiplier(MultiplierType::UpspeedGoldCost), Decimal::Parse("0.1"));  // never below
    // Keys that begin with "property." become overrides with that prefix cut off:
    // "property.level2.xpNeeded" is stored as "level2.xpNeeded". The value is kept as text, comma
    // included.
    EXPECT_EQ(_service->OverriddenGameProperties(),
              (Map{{"level2.xpNeeded", "150"}, {"start.startBalance", "Cash,9"}}));
    ASSERT_EQ(_raised.size(), 1u);
    // A key without a typed getter, such as a gift, still reaches the listeners, because the event
    // carries the whole property map.
    EXPECT_EQ(_raised[0].at("gift.1"), "G10");
    EXPECT_EQ(_raised[0], _service->Properties());

    // The same group and value again call nothing in analytics; an answer without a user key
    // leaves the friend code, and its user id is -1.
    Analytics::ClearUserProperties();
    // The recorded properties were emptied just before, so a repeated call to analytics would put
    // the group and value back and be seen.
    _service->HandlePullResponse("abgroup=A\ncheater_value=2\n");
    EXPECT_TRUE(Analytics::UserProperties().empty());
    EXPECT_EQ(_device->User().UserKey(), "FRIEND7");
    EXPECT_EQ(_service->UserId(), -1);
    // The fallback "none" tells an empty stored value from a missing one. The preference is
    // overwritten with an empty text although the device keeps its friend code.
    EXPECT_EQ(engine::Preferences::GetString(ExceptionReporter::UserKeyPreferenceKey, "none"), "");
    EXPECT_TRUE(_service->OverriddenGameProperties().empty());
}

TEST_F(WebServiceTest, PullsOverLoopbackAndAFailedOneLeavesEverythingAsItWas) {
    _server.SetUserProperties("userId=5\nxpMultiplier=2\nproperty.a=1\n");
    ASSERT_TRUE(Pull());
    ASSERT_TRUE(_service->LastSyncSuccess());
    ASSERT_EQ(_raised.size(), 1u);
    // Taken as a copy, to compare with the service's map after each failed pull.
    const Map properties = _service->Properties();
    const Decimal xp = _service->Multipliers().GetMultiplier(MultiplierType::XP);
    EXPECT_EQ(xp, Decimal::Parse("2"));

    for (const WebServiceFault fault : {WebServiceFault::Http500, WebServiceFault::Http404}) {
        // The server now holds different values for all three keys, so anything taken over from a
        // failed pull would show up in the checks below.
        _server.SetUserProperties("userId=6\nxpMultiplier=3\nproperty.a=2\n");
        // The fault applies to one request, so it is injected anew for each turn of the loop.
        _server.Inject("userprops.php", fault, 1);
        ASSERT_TRUE(Pull());
        EXPECT_FALSE(_service->LastSyncSuccess()) << ToString(fault);
        EXPECT_FALSE(_service->LastPullResponseError().empty());
        EXPECT_EQ(_service->Properties(), properties);
        EXPECT_EQ(_service->Multipliers().GetMultiplier(MultiplierType::XP), xp);
        EXPECT_EQ(_service->OverriddenGameProperties(), (Map{{"a", "1"}}));
        EXPECT_EQ(_service->UserId(), 5);
        EXPECT_EQ(_raised.size(), 1u) << "no event after a failed pull";
    }
}

TEST_F(WebServiceTest, ShapedAnswersFromTheServer) {
    struct Row {
        WebServiceFault fault;
        const char* key;
        const char* value;
    };
    _server.SetUserProperties("userId=8\nsaleseconds=1.5\nabgroup=C\n");
    // The server's answer stays the same and the fault reshapes it for one response. The "equals"
    // key isn't in the answer set above; it comes from the fault and shows that the value keeps
    // its later '=' signs.
    const std::vector<Row> rows{
        {WebServiceFault::Crlf, "abgroup", "C"},
        {WebServiceFault::Duplicate, "userId", "8"},
        {WebServiceFault::Equals, "equals", "a=b=c"},
        // Read in the invariant format: a comma is a group separator there, never a decimal point.
        {WebServiceFault::Comma, "saleseconds", "1,5"},
    };
    for (const Row& row : rows) {
        _server.Inject("userprops.php", row.fault, 1);
        ASSERT_TRUE(Pull());
        ASSERT_TRUE(_service->LastSyncSuccess()) << ToString(row.fault);
        // The property map holds the raw text, so "1,5" is expected just as it was sent, whatever
        // a numeric reader makes of it.
        EXPECT_EQ(_service->Properties().at(row.key), row.value) << ToString(row.fault);
        EXPECT_EQ(_service->UserId(), 8) << ToString(row.fault);
    }
}

TEST_F(WebServiceTest, APullEndsAtTheTimeLimitOnTheFrameClock) {
    _server.SetUserProperties("userId=5\n");
    _server.Inject("userprops.php", WebServiceFault::Delay, 1, 30);
    const RoutineRunner::RoutineId id = _runner->StartCoroutine(_service->SyncWithServer(5));
    // Frames run until the server has the request, before the clock is moved, so that the time
    // limit expires with the request really under way.
    ASSERT_TRUE(_server.Forms("userprops.php").empty() ? PumpUntil([&] { return !_server.Forms("userprops.php").empty(); })
                                                        : true);
    // Four steps of one second stay below the limit of 5; the two further steps bring the total to
    // 6 and past it.
    Harness().Step(4, 1.0f);
    EXPECT_TRUE(_runner->IsRunning(id)) << "4 s: still waiting";
    Harness().Step(2, 1.0f);
    EXPECT_FALSE(_runner->IsRunning(id));
    EXPECT_FALSE(_service->LastSyncSuccess());
    EXPECT_EQ(_service->LastPullResponseError(), "Timed out after 5 s");
    EXPECT_EQ(_service->UserId(), -1);
    EXPECT_TRUE(_raised.empty());
}

TEST_F(WebServiceTest, TheAnswerOfAnOlderPullArrivingAfterANewerOneIsDropped) {
    _server.SetUserProperties("userId=1\n");
    _server.Inject("userprops.php", WebServiceFault::Delay, 1, 1);
    const RoutineRunner::RoutineId older = _runner->StartCoroutine(_service->SyncWithServer(5));
    // Once the server has the first request, the delay injected for a single request is used up,
    // so the newer pull is answered without it and overtakes the older one.
    ASSERT_TRUE(PumpUntil([&] { return _server.Forms("userprops.php").size() == 1; }));
    _server.SetUserProperties("userId=2\n");
    const RoutineRunner::RoutineId newer = _runner->StartCoroutine(_service->SyncWithServer(5));
    ASSERT_TRUE(PumpUntil([&] { return !_runner->IsRunning(newer); }));
    // Guards the premise: had the older pull already ended, the rest would pass without testing a
    // late answer.
    ASSERT_TRUE(_runner->IsRunning(older)) << "the older answer is still held";
    EXPECT_EQ(_service->UserId(), 2);
    // The capture starts after the newer pull is done, so the one warning expected below belongs
    // to the late answer.
    LogCapture log;
    ASSERT_TRUE(PumpUntil([&] { return !_runner->IsRunning(older); }));
    EXPECT_EQ(_service->UserId(), 2);
    // The event count shows the drop independently of the user id: handling the late answer would
    // have raised a second event.
    EXPECT_EQ(_raised.size(), 1u);
    EXPECT_TRUE(_service->LastSyncSuccess());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "Dropped the answer of an older pull of the user properties");
}

TEST_F(WebServiceTest, TheLastAnswerIsKeptAcrossAnOfflineRestart) {
    _server.SetUserProperties("userId=42\nuse_badge=false\nabgroup=B\ncheater_value=1\nxpMultiplier=1.5\n"
                              "property.level2.xpNeeded=150\ngift.1=G10\n");
    ASSERT_TRUE(Pull());
    const Map answered = _service->Properties();
    // The answer is written to the storage explicitly; the service made below is built on the same
    // dictionary.
    _service->Serialize();
    // The next run has no network.
    _server.Stop();
    // The new service gets its state from storage alone, as no pull has run on it yet. TearDown
    // stops the server again, so stopping twice must remain allowed.
    MakeService();
    EXPECT_EQ(_service->Properties(), answered);
    EXPECT_EQ(_service->UserId(), 42);
    EXPECT_FALSE(_service->UseBadge());
    EXPECT_EQ(_service->ABGroup(), "B");
    EXPECT_EQ(_service->CheaterFlag(), 1);
    EXPECT_EQ(_service->Multipliers().GetMultiplier(MultiplierType::XP), Decimal::Parse("1.5"));
    EXPECT_EQ(_service->OverriddenGameProperties(), (Map{{"level2.xpNeeded", "150"}}));
    // The pull still runs to its end with no server listening; it reports failure and the restored
    // answer stays in use.
    ASSERT_TRUE(Pull());
    EXPECT_FALSE(_service->LastSyncSuccess());
    EXPECT_EQ(_service->Properties(), answered);
}

// The 59 fields (57 while the backend is signed out) reach the server in their order, every number
// in the invariant format, under a decimal-comma C locale, a C++ locale with decimal commas and
// Farsi digits, and the Farsi culture.
TEST_F(WebServiceTest, TheStatisticsFormAsTheServerReceivedIt) {
    // The amounts have fractions and more than three whole digits, so rounding, a decimal comma or
    // a group separator would each change the text sent.
    State().GiveCurrencies(Currencies::Parse("Cash,1234567.6,Gold,2.5,XP,99.5,Token,3"), CurrenciesEarnedReason::Unknown);
    State().SpendCurrencies(Currencies::Parse("Cash,1000.4"), CurrenciesSpentReason::Unknown);
    Stats().SetCashSpentOnCurrencyConversion(Decimal::Parse("1234.5"));
    Stats().SetGoldEarnedFromCurrencyConversion(Decimal::Parse("-0.25"));
    Stats().SetGoldSpentSpeedups(12000);
    Stats().SetNumberOfTimesPlayed(3);

    // The locale takes ownership of both facets, so they aren't deleted here. A locale combined
    // from facets has no name, and installing it needn't touch the C locale, which is why
    // setlocale is called separately below.
    const std::locale previous =
        std::locale::global(std::locale(std::locale(std::locale::classic(), new CommaDecimals), new FarsiDigits));
    // A stream takes the global locale when it is constructed, so the probe must be made after the
    // switch.
    std::ostringstream probe;
    probe << 12;
    EXPECT_EQ(probe.str(), "\xDB\xB1\xDB\xB2") << "the Farsi-digit locale is in force";
    // Copied into a string because a later setlocale call may overwrite the buffer this one
    // returns.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Systems spell the same locale in two ways. A failed setlocale returns null and changes
    // nothing, so the second name can then be tried.
    const bool commaC = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
    if (commaC) {
        char probeC[16];
        std::snprintf(probeC, sizeof probeC, "%.1f", 1.5);
        EXPECT_STREQ(probeC, "1,5") << "the decimal-comma C locale is in force";
    }
    // The result is kept and asserted only after the locales are restored. A fatal assertion
    // inside the block would leave the function and pass the changed locales on to later tests.
    bool pulled = false;
    {
        CultureScope farsi("fa-IR");
        pulled = PullExtended();
    }
    // The C++ locale is restored first, because installing a named locale also sets the C locale;
    // the setlocale call after it then has the last word.
    std::locale::global(previous);
    std::setlocale(LC_ALL, previousC.c_str());
    ASSERT_TRUE(pulled);
    // A machine without the locale fails the test instead of skipping it quietly, and the checks
    // below still run.
    if (!commaC) ADD_FAILURE() << "no decimal-comma C locale on this machine (tools/setup generates de_DE.UTF-8)";

    const std::vector<std::string> names{
        "brand", "device", "manufacturer", "model", "product", "xp", "level", "cash", "gold", "tokens", "cashspent",
        "goldspent", "minutesplayed", "sessions", "gold_CashBuildings", "gold_CashExchange", "gold_CraneHire",
        "gold_CranePurchase", "gold_Expansions", "gold_GoldBuildings", "gold_Speedups", "gold_SpeedupsUpgrade",
        "gold_SpeedupsBuild", "gold_SpeedupsAirship", "gold_SpeedupsDemolish", "gold_ImmediateBuild",
        "gold_ImmediateUpgrades", "expansions_BoughtWithGold", "expansions_BoughtWithCash", "goldKeysSpent",
        "goldKeysReceived", "goldKeysReceived_Upgrades", "silverKeysSpent", "silverKeysReceived",
        "silverKeysReceived_Upgrades", "cashSpentCurrencyConversion", "silverKeysSpentCurrencyConversion",
        "goldKeysSpentCurrencyConversion", "silverKeysEarnedCurrencyConversion", "goldKeysEarnedCurrencyConversion",
        "goldEarnedCurrencyConversion", "keyDealsPurchased_NoLandmarks", "videos_watched", "wooden_chests_opened",
        "silver_chests_opened", "gold_chests_opened", "platinum_chests_opened", "silver_keys_spent_on_silver_chests",
        "gold_keys_spent_on_gold_chests", "gold_keys_spent_on_platinum_chests", "tokens_spent_on_wheel_of_fortune",
        "gold_spent_on_wheel_of_fortune", "gold_earned_from_wheel_of_fortune", "goldkeys_earned_from_wheel_of_fortune",
        "currencies_earned_friend_island_visiting", "islands_unlocked", "number_of_low_memory_warnings"};
    const Fields form = LastForm();
    // Fatal on a mismatch, since the loop below indexes the form by the positions in the list of
    // names.
    ASSERT_EQ(form.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(form[i].first, names[i]) << "field " << i + 1;

    // Returns the first field of that name, or the word "missing", which also serves to check that
    // a field was left out.
    const auto value = [&form](const std::string& name) {
        for (const auto& [key, text] : form)
            if (key == name) return text;
        return std::string("missing");
    };
    // The form carries the rounded balance, so the expected texts are taken from the rounded one
    // as well.
    const Currencies balance = State().Balance().Round();
    EXPECT_EQ(value("brand"), "kor5-engine");
    EXPECT_EQ(value("product"), "Desktop");
    EXPECT_EQ(value("cash"), balance.GetValue("Cash").ToString());
    EXPECT_EQ(value("cash").find_first_not_of("0123456789"), std::string::npos) << value("cash");
    EXPECT_EQ(value("gold"), balance.GetValue("Gold").ToString());
    EXPECT_EQ(value("xp"), balance.GetValue("XP").ToString());
    // 1000.4 was spent and the form carries 1000, whereas the conversion amounts below keep their
    // fractions.
    EXPECT_EQ(value("cashspent"), "1000");
    // This exact match catches grouping: "12.000" would pass the character check further down,
    // which allows a point.
    EXPECT_EQ(value("gold_Speedups"), "12000");
    EXPECT_EQ(value("sessions"), "3");
    EXPECT_EQ(value("cashSpentCurrencyConversion"), "1234.5");
    EXPECT_EQ(value("goldEarnedCurrencyConversion"), "-0.25");
    EXPECT_EQ(value("islands_unlocked"), "1");
    EXPECT_EQ(value("number_of_low_memory_warnings"), "0");
    // Starts at index 5, "xp", because the five fields before it are texts about the device. Farsi
    // digits and commas fall outside the allowed characters.
    for (std::size_t i = 5; i < form.size(); ++i)
        EXPECT_EQ(form[i].second.find_first_not_of("-0123456789."), std::string::npos) << form[i].first << "=" << form[i].second;
    EXPECT_EQ(value("gamesparks_userid"), "missing") << "signed out: no backend fields";
}

// Signed in to the backend, the form ends with its display name and user id, read through the
// authenticator; signed out again, they are left out.
TEST_F(WebServiceTest, TheTwoBackendFieldsWhileSignedIn) {
    // Declared before the backend, which takes it by reference, so that it is destroyed after it.
    Settings settings(StorageController::DeviceRoot().GetStorageDict("Settings"));
    GameSparksServer backend(settings);
    // Replaces the fixture's service by one that is also given the authenticator. The fields below
    // follow the sign-in, so it is consulted when the form is made, not just here.
    _service = std::make_unique<WebService>(ServiceStorage(), *_device, _http.get(), &backend.Authenticator());
    backend.Authenticator().AuthenticateWith(std::make_unique<SignedInAuthentication>("Ada Lovelace"), {}, {});
    ASSERT_TRUE(PullExtended());
    Fields form = LastForm();
    // The 57 statistics fields plus two; counted from zero, the added ones are at 57 and 58.
    ASSERT_EQ(form.size(), 59u);
    EXPECT_EQ(form[57], (std::pair<std::string, std::string>{"gamesparks_displayname", "Ada Lovelace"}));
    EXPECT_EQ(form[58], (std::pair<std::string, std::string>{"gamesparks_userid", "user-Ada Lovelace"}));

    backend.Authenticator().AuthenticateWith(std::make_unique<GameSparksNoAuthentication>(&settings), {}, {});
    ASSERT_TRUE(PullExtended());
    EXPECT_EQ(LastForm().size(), 57u);
    // The service holds a pointer to the authenticator of a backend that is local to this test.
    // Left to TearDown, it would outlive that backend.
    _service.reset();
    backend.Release();
}

TEST_F(WebServiceTest, ThePlainPullSendsAnEmptyForm) {
    ASSERT_TRUE(Pull());
    // Proves that a request arrived; LastForm alone would also be empty without one.
    ASSERT_EQ(_server.Forms("userprops.php").size(), 1u);
    EXPECT_TRUE(LastForm().empty());
}

TEST_F(WebServiceTest, ApiRequests) {
    struct Row {
        // A function instead of a finished request, so that each request is built in the loop just
        // before it is sent.
        std::function<engine::HttpRequestPtr()> make;
        Fields fields;
        const char* answer;
    };
    _server.SetRedeemAnswer("GIFT1", "G10,C500");
    _server.SetRedeemAnswer("USED", "GIFTCODE_ALREADY_USED");
    // The rows pair the fields the server must receive with its answer. "  GIFT1 " arrives
    // trimmed, and the '+' in the address survives the form encoding, where a bare one would be
    // read as a space. "no address" is sent as it is: the refusal comes from the server.
    const std::vector<Row> rows{
        {[&] { return _service->RedeemCode("  GIFT1 "); }, {{"action", "redeemcode_extended"}, {"code", "GIFT1"}},
         "G10,C500"},
        {[&] { return _service->RedeemCode("USED"); }, {{"action", "redeemcode_extended"}, {"code", "USED"}},
         "GIFTCODE_ALREADY_USED"},
        {[&] { return _service->RedeemCode("NOPE"); }, {{"action", "redeemcode_extended"}, {"code", "NOPE"}},
         "UNKNOWN_CODE"},
        {[&] { return _service->RegisterNewsLetter("a+b@example.com"); },
         {{"action", "register"}, {"email", "a+b@example.com"}}, "SUCCESS"},
        {[&] { return _service->RegisterNewsLetter("no address"); }, {{"action", "register"}, {"email", "no address"}},
         "INVALID_EMAIL"},
        {[&] { return _service->PurchaseIntent("kor5.pp4.gold.50"); },
         {{"action", "purchase_intent"}, {"item", "kor5.pp4.gold.50"}}, ""},
        {[&] { return _service->PricePoints(); }, {{"action", "getpricepoints"}}, ""},
    };
    for (const Row& row : rows) {
        const engine::HttpRequestPtr request = row.make();
        EXPECT_EQ(request->Url(), _server.Url() + "v2/kor5/api.php");
        // The service only builds the request; the caller sends it and waits for it.
        _http->Send(request);
        ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Text(), row.answer);
        EXPECT_EQ(_server.Forms("api.php").back().fields, row.fields);
    }
    // Comes after the rows because it changes the answer even for a code the server knows: GIFT1
    // now gets the "DB_IP == empty" text.
    _server.SetRedeemReady(false);
    const engine::HttpRequestPtr request = _service->RedeemCode("GIFT1");
    _http->Send(request);
    ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->Text(), "DB_IP == empty");
}

TEST(BWPGiftsAnswerTest, EachAnswerWordNamesItsErrorAndAnythingElseIsAReward) {
    using Error = BWPGiftsContentView::AnswerError;
    // Two answers share the key "social_code_unknown" and differ only in the second member, so the
    // comparison has to cover both members.
    const struct {
        const char* answer;
        std::optional<Error> error;
    } rows[] = {
        {"FRIENDCODE_ALREADY_USED", Error{"social_code_already_used_friendcode"}},
        {"FRIENDCODE_LIMIT_REACHED", Error{"social_code_maximum_reached"}},
        {"GIFTCODE_ALREADY_USED", Error{"social_code_already_used_giftcode"}},
        {"GIFTCODE_EXPIRED", Error{"social_code_expired"}},
        {"DB_IP == empty", Error{"social_code_unknown", true}},
        {"UNKNOWN_CODE", Error{"social_code_unknown"}},
        {"G10,C500", std::nullopt},   // a reward text
        {"unknown_code", std::nullopt},  // the words are compared exactly
    };
    for (const auto& row : rows) EXPECT_EQ(BWPGiftsContentView::ErrorOf(row.answer), row.error) << row.answer;
}

TEST_F(WebServiceTest, TheGiftCodeTabSendsNoCodeOfBlanksAndShowsTheAnswersError) {
    engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
    auto& view = canvas.AddComponent<PopupManagerView>();
    kit::PopupShell shell;
    view.AddPopup(kit::PopupShell::CreateBare<GenericPopup>("GenericPopup", canvas, shell));
    BWPMenuPopup& menu = BWPMenuPopup::Create(canvas);
    BWPGiftsContentView& gifts = BWPGiftsContentView::Create(menu.ContentArea());
    menu.AddContentView(gifts);
    PopupManager popups;
    BWPMenuPopup::Services services;
    services.popupManager = &popups;
    services.webService = _service.get();
    // The services are given to the menu before it is registered and opened, so the gift tab has
    // them when it is first shown.
    menu.SetServices(services);
    view.AddPopup(menu);
    view.Initialize(popups, nullptr);
    popups.RequestPopup(std::make_shared<BWPMenuPopupRequest>(BWPMenuTab::Gifts));
    // Lets the requested popup open before its input field is used.
    Harness().Step(2);
    auto* field = gifts.GetGameObject().GetTransform().Find("GiftCodeField")->GetGameObject().GetComponent<engine::InputField>();

    field->SetText("   ");
    // The handler is called directly, without a button press. Blanks must neither start redeeming
    // nor reach the server, which the two checks below confirm from both ends.
    gifts.OnRedeemClicked();
    EXPECT_FALSE(gifts.IsRedeeming());
    Harness().Step(2);
    EXPECT_TRUE(_server.Forms("api.php").empty());

    // A used code: input rests with the spinner until the answer, which shows its error.
    _server.SetRedeemAnswer("USED", "GIFTCODE_ALREADY_USED");
    field->SetText(" USED ");
    gifts.OnRedeemClicked();
    // No frame has run since the click, so the redeeming state, the locked field and the spinner
    // are set within the handler itself. That leaves no moment for a second click to send the code
    // again.
    EXPECT_TRUE(gifts.IsRedeeming());
    EXPECT_FALSE(field->Interactable());
    EXPECT_TRUE(SpinnerManager::HasRequest(&gifts));
    ASSERT_TRUE(PumpUntil([&] { return !gifts.IsRedeeming(); }));
    // The lock and the spinner must be released after an error too, or the tab would stay
    // unusable.
    EXPECT_TRUE(field->Interactable());
    EXPECT_FALSE(SpinnerManager::HasRequest(&gifts));
    ASSERT_EQ(_server.Forms("api.php").size(), 1u);
    EXPECT_EQ(_server.Forms("api.php").back().fields, (Fields{{"action", "redeemcode_extended"}, {"code", "USED"}}));
    // The most recently opened request must be the error popup; the cast gives null for another
    // type, which the assertion catches before it is used.
    const auto shown = std::dynamic_pointer_cast<GenericPopupRequest>(popups.OpenedPopupRequests().back());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->AnalyticsScreenName(), "gift_error");
    // Both sides are translated, so the check holds in whatever language is active.
    EXPECT_EQ(shown->Body()->Translate(), Localization::Key("social_code_already_used_giftcode")->Translate());
    // The menu holds a pointer to the local popup manager, so the canvas is destroyed and a frame
    // run while that manager still exists.
    engine::Object::Destroy(&canvas);
    Harness().Step();
}

}  // namespace
}  // namespace kor::testing
