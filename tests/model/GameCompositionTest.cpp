// The composition root with recording stand-ins for its managers: what it builds, with which
// arguments and in which order, and the orders in which it serialises and releases them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "model/BasicGame.h"
#include "device/Device.h"
#include "model/GameComposition.h"
#include "foundation/storage/StorageController.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/OrderedStringDictionary.h"

namespace kor {
namespace {

// What the stand-ins saw: each construction with its arguments, then serialise and release calls.
struct Call {
    // The verb, a space, then the class name; CallNames selects by the verb with its space and
    // cuts it off. Besides the four verbs shown, the recorders write "register with X" for a
    // notification source and "detach X" for the go-between that lets its manager go.
    std::string What;  // "build X", "adapt X", "serialize X", "release X"
    // One text per constructor argument, in the order passed. Collaborators are written as
    // addresses, so comparing two texts compares the identity of two objects and not their
    // contents. Serialise, release and detach calls leave it empty.
    std::vector<std::string> Arguments;
};

// Borrowed, not owned: it points at the fixture's _calls from SetUp to TearDown. The recorders
// write through it without a null check, so a recorder may be built, serialised or released only
// within that span. The plain table tests build no recorder and run with it null.
std::vector<Call>* g_calls = nullptr;

// Storage handles are told apart by the inner dictionary they share, not by the handle's own
// address. The handle the game passes and the one that Dict fetches later are different objects,
// yet they give the same text when both reach the same dictionary.
std::string Describe(const StorageDictionary& storage) {
    return "dict@" + std::to_string(reinterpret_cast<std::uintptr_t>(storage.InternalDictionary().get()));
}
// The prefix keeps plain text apart from an address or a dictionary: the runner's name is recorded
// as "text:GameRoutineRunner", which can't equal any "object@..." text.
std::string Describe(const std::string& text) { return "text:" + text; }
// A literal nullptr has no pointee type, so the pointer template below can't deduce T from it.
// This overload gives it the same word, "null", as a typed pointer that is null.
[[maybe_unused]] std::string Describe(std::nullptr_t) { return "null"; }
// A collaborator lent as a pointer: what it points at.
template <class T>
std::string Describe(T* object) {
    // A non-null pointer yields the same form as a reference to its target, so a test can expect
    // Address(object) whether the manager was given a pointer or a reference. A character pointer
    // or a string literal also lands here, being a better match than the conversion to
    // std::string, and is recorded as an address; text must arrive as a std::string to be recorded
    // as text.
    return object == nullptr ? "null" : "object@" + std::to_string(reinterpret_cast<std::uintptr_t>(object));
}
// The overrides are written out by content, since they reach the game by value and an address
// would say nothing. Entries follow the dictionary's own order, each closed by a semicolon: the
// one entry of FakeGameServer becomes "overrides:level2.xpNeeded=150;".
std::string Describe(const OrderedStringDictionary& overrides) {
    std::string text = "overrides:";
    overrides.ForEach([&text](const OrderedStringDictionary::Entry& entry) {
        text += std::string(entry.Key) + "=" + std::string(entry.Value) + ";";
    });
    return text;
}
// The catch-all for collaborators passed by reference. The constraint removes it for whatever one
// of the overloads above can take: a class derived from StorageDictionary, for instance, would
// match const T& exactly, win over the conversion to its base, and be recorded by the handle's
// address instead of its dictionary's.
template <class T>
    requires(!std::is_pointer_v<T> && !std::is_convertible_v<const T&, const StorageDictionary&> &&
             !std::is_convertible_v<const T&, const std::string&> &&
             !std::is_convertible_v<const T&, const OrderedStringDictionary&>)
std::string Describe(const T& object) {
    // This works as an identity check because arguments travel by const reference from the
    // constructor down to here. A copy made on the way would have an address of its own and the
    // comparison with Address would fail.
    return "object@" + std::to_string(reinterpret_cast<std::uintptr_t>(&object));
}
// The entry names at the top level of a dictionary, in its iteration order; nested dictionaries
// appear by their key alone. An empty dictionary gives an empty list.
std::vector<std::string> Keys(const StorageDictionary& storage) {
    std::vector<std::string> keys;
    for (const auto& entry : *storage.InternalDictionary()) keys.emplace_back(entry.Key());
    return keys;
}
// The expected side of the comparisons, in the same "object@" form that Describe writes. It
// ignores the type and takes the address of exactly what it is given, so for a pointer it would
// name the pointer variable and not the target; pointers therefore go through Describe or are
// dereferenced first.
template <class T>
std::string Address(const T& object) {
    return "object@" + std::to_string(reinterpret_cast<std::uintptr_t>(&object));
}

// A manager that does nothing but log its calls. The name is a template argument, which makes a
// distinct type of each manager, so the composition can't hand one in place of another where a
// definite type is asked for, and no recorder has to carry its name as data.
template <const char* Name>
class Recording {
public:
    // Accepts an argument list of any length and any types that Describe can take. A changed
    // constructor call in the composition therefore still compiles here, and shows up at run time
    // as a difference in the recorded arguments.
    template <class... Args>
    explicit Recording(const Args&... args) {
        // The braces matter: an initialiser list is evaluated from left to right, so the texts
        // keep the order of the arguments. Without arguments the list is empty, which is what the
        // tests expect of CriticalProcesses, SessionManager and PopupManager.
        g_calls->push_back({std::string("build ") + Name, {Describe(args)...}});
    }
    // Serialising and releasing log the name with no arguments. Nothing is written to storage and
    // no state changes, so a manager asked twice appears twice in the log; the release test relies
    // on that to show that a second Release reaches no manager.
    void Serialize() const { g_calls->push_back({std::string("serialize ") + Name, {}}); }
    void Release() { g_calls->push_back({std::string("release ") + Name, {}}); }
    // As the notification manager: a source registered with it.
    template <class Source>
    void HasNotification(const Source& source) {
        // The manager's name is part of the verb and the source is the single argument, so the
        // sources registered with one manager can be collected in the order in which they came.
        g_calls->push_back({std::string("register with ") + Name, {Describe(source)}});
    }
};

// A string literal can't be a template argument, but a constexpr array at namespace scope can,
// hence one named array per recorder. The text has to equal the Builds column of the construction
// table, because the tests compare the two. A new manager needs its array here, an alias in
// RecordingTypes and its row in the documented orders.
constexpr char RoutineRunnerName[] = "RoutineRunner";
constexpr char TimingName[] = "Timing";
constexpr char CriticalProcessesName[] = "CriticalProcesses";
constexpr char SessionManagerName[] = "SessionManager";
constexpr char PopupManagerName[] = "PopupManager";
constexpr char GameStateName[] = "GameState";
constexpr char GameStatsName[] = "GameStats";
constexpr char CurrencyConversionManagerName[] = "CurrencyConversionManager";
constexpr char CraneManagerName[] = "CraneManager";
constexpr char FriendsManagerName[] = "FriendsManager";
constexpr char LikeRegistrarName[] = "LikeRegistrar";
// This name, like those of the world map islands, the tile configuration, the two tutorial sources
// and the offer store, belongs to a RecordingAdapter. It is logged with the verb "adapt" and so
// has no row in the construction table.
constexpr char LikeCountsName[] = "LikeCounts";
constexpr char PropertiesName[] = "Properties";
constexpr char IslandsManagerName[] = "IslandsManager";
constexpr char WorldMapName[] = "WorldMap";
constexpr char CrossPromoPopupSchedulerName[] = "CrossPromoPopupScheduler";
constexpr char ExpansionCostManagerName[] = "ExpansionCostManager";
constexpr char BuildingWarehouseManagerName[] = "BuildingWarehouseManager";
constexpr char BuildingsManagerName[] = "BuildingsManager";
constexpr char ArcadeManagerName[] = "ArcadeManager";
constexpr char WorldMapIslandsName[] = "WorldMapIslands";
constexpr char TileConfigurationName[] = "TileConfiguration";
constexpr char FishingEventTutorialSourceName[] = "FishingEventTutorialSource";
constexpr char TreasureChestTutorialSourceName[] = "TreasureChestTutorialSource";
constexpr char QuestFactoryName[] = "QuestFactory";
constexpr char QuestsManagerName[] = "QuestsManager";
constexpr char FishingEventName[] = "FishingEvent";
constexpr char ServerGiftsName[] = "ServerGifts";
constexpr char CityAdvisorName[] = "CityAdvisor";
constexpr char TutorialManagerName[] = "TutorialManager";
constexpr char AdProviderPoolName[] = "AdProviderPool";
constexpr char VideoAds1ManagerName[] = "VideoAds1Manager";
constexpr char VideoAds2ManagerName[] = "VideoAds2Manager";
constexpr char VideoAds3ManagerName[] = "VideoAds3Manager";
constexpr char SaleManagerName[] = "SaleManager";
constexpr char InterstitialAdsManagerName[] = "InterstitialAdsManager";
constexpr char DailyRewardsManagerName[] = "DailyRewardsManager";
constexpr char LocalNotificationManagerName[] = "LocalNotificationManager";
constexpr char ComeBackNotificationsManagerName[] = "ComeBackNotificationsManager";
constexpr char RatingRequesterName[] = "RatingRequester";
constexpr char EngagementTrackerName[] = "EngagementTracker";
constexpr char OfferStoreName[] = "OfferStore";
constexpr char KeyDealsManagerName[] = "KeyDealsManager";
constexpr char OneTimeOfferManagerName[] = "OneTimeOfferManager";
constexpr char CraneOfferManagerName[] = "CraneOfferManager";
constexpr char FlyingStartDealManagerName[] = "FlyingStartDealManager";
constexpr char IslandVisitingManagerName[] = "IslandVisitingManager";
constexpr char IslandVisitingCurrencyManagerName[] = "IslandVisitingCurrencyManager";
constexpr char TreasureChestManagerName[] = "TreasureChestManager";
constexpr char LeaderboardsManagerName[] = "LeaderboardsManager";
constexpr char NewsletterManagerName[] = "NewsletterManager";

// The chest manager is given its collaborators as one set: each is recorded in the set's order.
class RecordingTreasureChestManager : public Recording<TreasureChestManagerName> {
public:
    // Untyped pointers are enough, as nothing but the identity of a collaborator is checked, and a
    // pointer to an object of any class converts to const void*. A field that the composition
    // leaves unset stays null and is recorded as "null", which the test then reports as a
    // difference.
    struct Services {
        const void* gameState = nullptr;
        const void* craneManager = nullptr;
        const void* warehouse = nullptr;
        const void* routineRunner = nullptr;
        const void* popupManager = nullptr;
        const void* gameStats = nullptr;
        const void* properties = nullptr;
        const void* allBuildings = nullptr;
        // Expected to hold the address of the tile configuration adapter, the same one that the
        // warehouse and the server gifts are given, and not that of the properties object behind
        // it.
        const void* configuration = nullptr;
        const void* multipliers = nullptr;
        // Expected to be the third of the video managers, which the daily rewards are also given.
        const void* videoPlacement = nullptr;
        const void* tutorialIntermediary = nullptr;
        const void* sessionManager = nullptr;
    };
    // Passes everything on to the recording base, which logs the "build" call, so the list in the
    // initialiser fixes the recorded order: the storage, the thirteen fields, then the version,
    // fifteen texts in all. The version is turned into text because its value is what counts:
    // version 1.7.3 is recorded as "text:1.7.3".
    RecordingTreasureChestManager(const StorageDictionary& storage, const Services& s, const KorGameVersion& version)
        : Recording(storage, s.gameState, s.craneManager, s.warehouse, s.routineRunner, s.popupManager, s.gameStats,
                    s.properties, s.allBuildings, s.configuration, s.multipliers, s.videoPlacement,
                    s.tutorialIntermediary, s.sessionManager, version.ToString()) {}
};

// The tutorial go-between: built first of all, then handed the tutorial manager (the step of the
// construction order that connects them) and let go of it when the manager is released.
struct RecordingIntermediary {
    // The go-between is built without arguments, before the manager it will lead to exists. That
    // lets managers built early, such as the treasure chests, hold it long before the tutorial
    // manager is made.
    RecordingIntermediary() { g_calls->push_back({"build TutorialIntermediary", {}}); }
    template <class Manager>
    void SetTutorialManager(const Manager* manager) {
        // Logged with the verb "build" although nothing is built: the construction table has a row
        // for this step, and the shared verb lets CallNames place it between TutorialManager and
        // DailyRewardsManager. The pointer is dereferenced, so a typed pointer passed here must
        // not be null; letting go is done with a literal nullptr, which selects the overload
        // below.
        g_calls->push_back({"build TutorialIntermediary::SetTutorialManager", {Address(*manager)}});
    }
    // The verb differs from "build" and "release", so letting go of the manager does not disturb
    // those two lists; the release test finds it by searching for "Tutorial" in the log.
    void SetTutorialManager(std::nullptr_t) { g_calls->push_back({"detach TutorialIntermediary", {}}); }
};

// The composition root's own adapter between a manager and what another needs of it: not a manager
// and not built in the table's order. It records itself (its own address first, then what it adapts)
// so that the manager it is handed to can be checked.
template <const char* Name>
struct RecordingAdapter {
    template <class... Args>
    explicit RecordingAdapter(const Args&... args) {
        // Index 0 is the adapter itself and what it adapts follows from index 1. A test reads
        // index 0 to learn which address a manager must have been given, and index 1 to see that
        // the right object lies behind it. The address is taken during construction, so the
        // comparison holds only if the adapter stays where it was built.
        g_calls->push_back({std::string("adapt ") + Name, {Address(*this), Describe(args)...}});
    }
};

// A configuration object of which a manager is given a part.
struct FakeExpansionProperties {
    // Returns a reference, because the expansion cost manager is checked against the address of
    // this very vector. Returning a copy would give another address at each call.
    const std::vector<std::int32_t>& Costs() const { return costs; }
    std::vector<std::int32_t> costs{1000, 2000};
};

// The composition root's adapter from the game state's top-up requests to the popup manager: not a
// manager, so not recorded as built; the last one made tells what it adapts.
struct RecordingRequester;
// Set by the latest requester built and cleared in TearDown, but not when the requester itself is
// destroyed. Read it only while the game that built it is alive, and check it for null first, as a
// game that made no requester leaves it unset.
RecordingRequester* g_requester = nullptr;
struct RecordingRequester {
    // Keeps the target's address as text instead of logging a call, so the build order in the log
    // is left as the construction table has it.
    template <class Target>
    explicit RecordingRequester(const Target& target) : Adapts(Address(target)) {
        g_requester = this;
    }
    std::string Adapts;
};

// The configuration objects the managers are given are its members, so their identity can be checked.
class RecordingProperties : public Recording<PropertiesName> {
public:
    using Recording::Recording;
    // The getters return references to separate members. The values are never looked at: it is the
    // address that shows which part of the configuration a manager was given. A getter returning
    // by value would hand out a temporary and break the comparison.
    const int& GameStateProperties() const { return _gameStateProperties; }
    const int& CurrencyConversionsProperties() const { return _currencyConversionsProperties; }
    const int& IslandConnectionGraphProperties() const { return _islandConnectionGraphProperties; }
    // A class and not an int, since the manager is given the cost list inside it and not the whole
    // part.
    const FakeExpansionProperties& ExpansionProperties() const { return _expansionProperties; }
    const int& BuildingWarehouseProperties() const { return _buildingWarehouseProperties; }
    const int& WheelOfFortuneProperties() const { return _wheelOfFortuneProperties; }
    const int& QuestsManagerProperties() const { return _questsManagerProperties; }
    const int& FishingEventProperties() const { return _fishingEventProperties; }
    const int& RewardProperties() const { return _rewardProperties; }
    const int& AdSequenceProperties() const { return _adSequenceProperties; }
    const int& VideoAds1Properties() const { return _videoAds1Properties; }
    const int& VideoAds2Properties() const { return _videoAds2Properties; }
    const int& VideoAds3Properties() const { return _videoAds3Properties; }
    const int& InterstitialAdsProperties() const { return _interstitialAdsProperties; }
    const int& DailyRewardsProperties() const { return _dailyRewardsProperties; }
    const int& SaleManagerProperties() const { return _saleManagerProperties; }
    const int& TreasureChestManagerProperties() const { return _treasureChestManagerProperties; }
    const int& AllBuildingProperties() const { return _allBuildingProperties; }
    const int& KeyDealsProperties() const { return _keyDealsProperties; }
    const int& OneTimeOfferProperties() const { return _oneTimeOfferProperties; }
    // The getter's name differs from its member's, _craneOfferProperties; the name that the
    // composition uses is the getter's.
    const int& CraneManagerOfferProperties() const { return _craneOfferProperties; }
    const int& FlyingStartDealProperties() const { return _flyingStartDealProperties; }
    const int& NewsletterProperties() const { return _newsletterProperties; }
    const int& FriendsManagerProperties() const { return _friendsManagerProperties; }
    const int& IslandVisitingCurrencyProperties() const { return _islandVisitingCurrencyProperties; }

private:
    // One int for each part of the configuration. Two members must not be merged, even though they
    // hold the same zero: they would then share an address, and a manager given the wrong part
    // would pass.
    int _treasureChestManagerProperties = 0;
    int _allBuildingProperties = 0;
    int _keyDealsProperties = 0;
    int _oneTimeOfferProperties = 0;
    int _craneOfferProperties = 0;
    int _flyingStartDealProperties = 0;
    int _newsletterProperties = 0;
    int _friendsManagerProperties = 0;
    int _islandVisitingCurrencyProperties = 0;
    int _islandConnectionGraphProperties = 0;
    int _gameStateProperties = 0;
    int _currencyConversionsProperties = 0;
    FakeExpansionProperties _expansionProperties;
    int _buildingWarehouseProperties = 0;
    int _wheelOfFortuneProperties = 0;
    int _questsManagerProperties = 0;
    int _fishingEventProperties = 0;
    int _rewardProperties = 0;
    int _adSequenceProperties = 0;
    int _videoAds1Properties = 0;
    int _videoAds2Properties = 0;
    int _videoAds3Properties = 0;
    int _interstitialAdsProperties = 0;
    int _dailyRewardsProperties = 0;
    int _saleManagerProperties = 0;
};

// The classes the game is put together from, looked up by alias name. Managers are Recording
// types, go-betweens owned by the composition are RecordingAdapter types, and the properties, the
// requester, the tutorial go-between and the chest manager have recorders of their own because
// their calls have a special shape. The alias picks the type, while the text in the log comes from
// the name array, so both must be kept in step.
struct RecordingTypes {
    using RoutineRunner = Recording<RoutineRunnerName>;
    using Properties = RecordingProperties;
    using Timing = Recording<TimingName>;
    using CriticalProcesses = Recording<CriticalProcessesName>;
    using SessionManager = Recording<SessionManagerName>;
    using PopupManager = Recording<PopupManagerName>;
    using MoreCashGoldRequester = RecordingRequester;
    using GameState = Recording<GameStateName>;
    using GameStats = Recording<GameStatsName>;
    using ExpansionCostManager = Recording<ExpansionCostManagerName>;
    using FriendsManager = Recording<FriendsManagerName>;
    using LikeRegistrar = Recording<LikeRegistrarName>;
    using LikeCounts = RecordingAdapter<LikeCountsName>;
    using IslandVisitingManager = Recording<IslandVisitingManagerName>;
    using IslandVisitingCurrencyManager = Recording<IslandVisitingCurrencyManagerName>;
    using CraneManager = Recording<CraneManagerName>;
    using TileConfiguration = RecordingAdapter<TileConfigurationName>;
    using BuildingWarehouseManager = Recording<BuildingWarehouseManagerName>;
    using BuildingsManager = Recording<BuildingsManagerName>;
    using CurrencyConversionManager = Recording<CurrencyConversionManagerName>;
    using CityAdvisor = Recording<CityAdvisorName>;
    using IslandsManager = Recording<IslandsManagerName>;
    using WorldMapIslands = RecordingAdapter<WorldMapIslandsName>;
    using WorldMap = Recording<WorldMapName>;
    using CrossPromoPopupScheduler = Recording<CrossPromoPopupSchedulerName>;
    using ArcadeManager = Recording<ArcadeManagerName>;
    using QuestFactory = Recording<QuestFactoryName>;
    using QuestsManager = Recording<QuestsManagerName>;
    using FishingEvent = Recording<FishingEventName>;
    using FishingEventTutorialSource = RecordingAdapter<FishingEventTutorialSourceName>;
    using TreasureChestTutorialSource = RecordingAdapter<TreasureChestTutorialSourceName>;
    using ServerGifts = Recording<ServerGiftsName>;
    using TutorialIntermediary = RecordingIntermediary;
    using TutorialManager = Recording<TutorialManagerName>;
    using AdProviderPool = Recording<AdProviderPoolName>;
    using VideoAds1Manager = Recording<VideoAds1ManagerName>;
    using VideoAds2Manager = Recording<VideoAds2ManagerName>;
    using VideoAds3Manager = Recording<VideoAds3ManagerName>;
    using SaleManager = Recording<SaleManagerName>;
    using InterstitialAdsManager = Recording<InterstitialAdsManagerName>;
    using DailyRewardsManager = Recording<DailyRewardsManagerName>;
    using TreasureChestManager = RecordingTreasureChestManager;
    using LocalNotificationManager = Recording<LocalNotificationManagerName>;
    using ComeBackNotificationsManager = Recording<ComeBackNotificationsManagerName>;
    using RatingRequester = Recording<RatingRequesterName>;
    using EngagementTracker = Recording<EngagementTrackerName>;
    using OfferStore = RecordingAdapter<OfferStoreName>;
    using KeyDealsManager = Recording<KeyDealsManagerName>;
    using OneTimeOfferManager = Recording<OneTimeOfferManagerName>;
    using CraneOfferManager = Recording<CraneOfferManagerName>;
    using FlyingStartDealManager = Recording<FlyingStartDealManagerName>;
    using LeaderboardsManager = Recording<LeaderboardsManagerName>;
    using NewsletterManager = Recording<NewsletterManagerName>;
};

// The server services as the game sees them: the merged overrides and the web service's multipliers.
class FakeGameServer {
public:
    // Shared by reference with several managers: the object itself goes to the sales, the ratings,
    // the arcade, the gifts and the newsletter, while its multipliers go separately to the game
    // state, the world map, the treasure chests and the key deals.
    struct FakeWebService {
        // The return type is written with its namespace because the method has the same name as
        // the type and hides it inside this class.
        kor::Multipliers& Multipliers() { return multipliers; }
        const std::map<std::string, std::string>& Properties() const { return properties; }
        bool UseBadge() const { return true; }
        kor::Multipliers multipliers;
        std::map<std::string, std::string> properties;
    };

    // The backend server's clients and sign-in, which outlive games.
    OrderedStringDictionary OverriddenGameProperties() const { return {{"level2.xpNeeded", "150"}}; }
    // Hands out the one web service of this server. Service() returns the same member through a
    // const reference, so an address taken by either is equal.
    FakeWebService& WebService() { return _webService; }
    // The store of the server services and the publisher's ad plugin, lent to the game.
    int& IAPStore() { return _iapStore; }
    // A pointer and not a reference, so tests describe it with Describe. The method is const but
    // gives out a pointer to non-const, which is why _plugin is declared mutable.
    int* RewardedVideoPlugin() const { return &_plugin; }
    // The cross promotion the promotion schedule draws from.
    int& CrossPromo() { return _crossPromo; }
    // The backend's clients the online managers are given (the authenticator, the leaderboards,
    // friends, likes and island visiting).
    struct FakeBackend {
        // The backend's clients are plain ints, since the managers are compared by the address of
        // the client they were lent. Each needs a member of its own, so that swapping friends for
        // likes, say, is seen.
        int& Friends() { return friends; }
        int& Likes() { return likes; }
        int& Authenticator() { return authenticator; }
        int& IslandVisiting() { return islandVisiting; }
        int& Leaderboards() { return leaderboards; }
        int friends = 0;
        int likes = 0;
        int authenticator = 0;
        int islandVisiting = 0;
        int leaderboards = 0;
    };
    FakeBackend& GameSparksServer() { return _backend; }
    const int& CrossPromo() const { return _crossPromo; }
    const FakeWebService& Service() const { return _webService; }
    // Reads the multipliers member directly, which is the same object that Multipliers() returns,
    // so the expected address matches the one the managers were given.
    const kor::Multipliers& ServerMultipliers() const { return _webService.multipliers; }

private:
    FakeWebService _webService;
    FakeBackend _backend;
    int _iapStore = 0;
    mutable int _plugin = 0;
    int _crossPromo = 0;
};

using RecordedGame = BasicGame<RecordingTypes, FakeGameServer>;

// Provides the log, the storage, the device and the server that a recorded game borrows.
// GoogleTest makes a new fixture for each test, so the log starts empty each time. A game is a
// local of the test body and is destroyed before TearDown runs, while the things it was lent, and
// the log its release writes to, are still there.
class GameCompositionTest : public ::testing::Test {
protected:
    // The log is connected before anything that could write to it. Storage must be initialised
    // before the device, which is built over the device root that the storage controller provides.
    void SetUp() override {
        g_calls = &_calls;
        StorageController::Initialize(std::nullopt);
        _device = std::make_unique<Device>(StorageController::DeviceRoot());
    }
    // Undoes SetUp in reverse: the device goes while its storage is still there, then the storage
    // is shut down, and the log is disconnected last. Clearing the two globals keeps a later test
    // from reading pointers into this fixture or its game.
    void TearDown() override {
        _device.reset();
        StorageController::Shutdown();
        g_calls = nullptr;
        g_requester = nullptr;
    }

    // Builds a game over the current game root, with 1.7.3 as its first version. Its building is
    // logged at once, so a test interested in what follows clears _calls after this call. The
    // device and the server are lent, so the game must not outlive the fixture.
    std::unique_ptr<RecordedGame> NewGame() {
        return std::make_unique<RecordedGame>(StorageController::GameRoot(), *_device, _server,
                                              KorGameVersion(1, 7, 3));
    }
    // The names logged with one verb, in call order. The prefix includes the space after the verb:
    // "build " turns "build Timing" into "Timing" and skips "adapt OfferStore". Calls of other
    // verbs in between leave no gap, and a verb that never occurred gives an empty list.
    std::vector<std::string> CallNames(std::string_view prefix) const {
        std::vector<std::string> names;
        for (const Call& call : _calls)
            if (call.What.starts_with(prefix)) names.push_back(call.What.substr(prefix.size()));
        return names;
    }
    // Fetches the sub-dictionary anew by its key and describes the inner dictionary, which shows
    // that a manager was given the one stored under that key and not merely some dictionary.
    static std::string Dict(std::string_view key) { return Describe(StorageController::GameRoot().GetStorageDict(key)); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::testing::Harness _harness;
    std::vector<Call> _calls;
    std::unique_ptr<Device> _device;
    FakeGameServer _server;
};

// The documented construction order: the class built and its storage key ("" for none).
const std::vector<std::pair<std::string_view, std::string_view>> DocumentedConstruction = {
    {"TutorialIntermediary", ""},
    {"RoutineRunner", ""},
    {"Properties", ""},
    {"Timing", "Timing"},
    {"CriticalProcesses", ""},
    {"SessionManager", ""},
    {"PopupManager", ""},
    {"GameState", "GameState"},
    {"GameStats", "GameStats"},
    {"LocalNotificationManager", "LocalNotificationManager"},
    {"AdProviderPool", "AdProviderPool"},
    {"VideoAds1Manager", "VideoAds1Manager"},
    {"VideoAds2Manager", "VideoAds2Manager"},
    {"VideoAds3Manager", "VideoAds3Manager"},
    {"SaleManager", "SaleManager"},
    {"ExpansionCostManager", "ExpansionCostManager"},
    {"FriendsManager", "FriendsManager"},
    {"LikeRegistrar", "LikeRegistrar"},
    {"IslandVisitingManager", "OtherIslandsData"},
    {"CraneManager", "CraneManager"},
    {"BuildingWarehouseManager", "BuildingWarehouseManager"},
    {"BuildingsManager", "BuildingsManager"},
    {"CurrencyConversionManager", ""},
    {"TreasureChestManager", "TreasureChestManager"},
    {"CityAdvisor", ""},
    {"IslandsManager", "IslandsManager"},
    {"WorldMap", "WorldMap"},
    {"CrossPromoPopupScheduler", "CrossPromo"},
    {"IslandVisitingCurrencyManager", "IslandVisitingTokenManager"},
    {"ArcadeManager", "MinigamesManager"},
    {"QuestFactory", ""},
    {"FishingEvent", "FishingEvent"},
    {"InterstitialAdsManager", "InterstitialAdsManager"},
    {"KeyDealsManager", "KeyDealsManager"},
    {"ComeBackNotificationsManager", ""},
    {"OneTimeOfferManager", "OneTimeOfferManager"},
    {"ServerGifts", "ServerGifts"},
    {"LeaderboardsManager", ""},
    {"QuestsManager", "QuestsManager"},
    {"CraneOfferManager", "CraneOfferManager"},
    {"FlyingStartDealManager", "FlyingStartDeal"},
    {"NewsletterManager", "NewsletterManager"},
    {"RatingRequester", "RatingRequester"},
    {"EngagementTracker", ""},
    {"TutorialManager", "TutorialManager"},
    {"TutorialIntermediary::SetTutorialManager", ""},
    {"DailyRewardsManager", "DailyRewardsManager"},
};

// Written out by hand, not derived from the table, so that moving a row of SerializeOrder makes a
// test fail. It is a different order from construction: GameState is the eighth to be built but
// the seventh to be serialised, after the ad managers. A deliberate change of the table has to be
// made here as well.
const std::vector<std::string_view> DocumentedSerialization = {
    "LocalNotificationManager", "AdProviderPool", "VideoAds1Manager", "VideoAds2Manager", "VideoAds3Manager",
    "InterstitialAdsManager", "GameState", "SaleManager", "ExpansionCostManager", "FriendsManager",
    "LikeRegistrar", "IslandVisitingManager", "CraneManager", "BuildingWarehouseManager", "BuildingsManager",
    "TreasureChestManager", "IslandsManager", "WorldMap", "IslandVisitingCurrencyManager", "FishingEvent",
    "ArcadeManager", "KeyDealsManager", "DailyRewardsManager", "OneTimeOfferManager", "ServerGifts",
    "LeaderboardsManager", "QuestsManager", "CraneOfferManager", "CrossPromoPopupScheduler",
    "FlyingStartDealManager", "NewsletterManager", "RatingRequester",
};

// Neither the construction order nor its reverse: the runner, built second, goes first, and
// GameStats follows it. The names are those of the table, so the runner appears as
// GameRoutineRunner here although its recorder logs RoutineRunner.
const std::vector<std::string_view> DocumentedRelease = {
    "GameRoutineRunner", "GameStats", "QuestsManager", "TutorialManager", "FishingEvent", "DailyRewardsManager", "TreasureChestManager", "ServerGifts", "AdProviderPool", "SaleManager", "RatingRequester",
    "InterstitialAdsManager", "FriendsManager", "OneTimeOfferManager", "KeyDealsManager", "CraneOfferManager",
    "FlyingStartDealManager",
};

TEST(GameCompositionTables, HoldTheDocumentedOrdersWithEveryPlaceKept) {
    // The sizes are asserted before the loop, and a failed ASSERT leaves the test, so the index
    // below can't run past the end of the shorter list. The same holds for the two loops that
    // follow.
    ASSERT_EQ(GameComposition::ConstructionOrder.size(), DocumentedConstruction.size());
    for (std::size_t i = 0; i < DocumentedConstruction.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GameComposition::ConstructionOrder[i].Builds, DocumentedConstruction[i].first);
        EXPECT_EQ(GameComposition::ConstructionOrder[i].StorageKey, DocumentedConstruction[i].second);
        // An id is also the index of its row: TutorialIntermediary has 0, RoutineRunner 1, and so
        // on. A row inserted in the middle therefore needs its enumerator inserted at the same
        // place, or the rows after it fail here.
        EXPECT_EQ(static_cast<std::size_t>(GameComposition::ConstructionOrder[i].Id), i);
    }
    ASSERT_EQ(GameComposition::SerializeOrder.size(), DocumentedSerialization.size());
    for (std::size_t i = 0; i < DocumentedSerialization.size(); ++i)
        EXPECT_EQ(GameComposition::SerializeOrder[i].Name, DocumentedSerialization[i]) << i;
    ASSERT_EQ(GameComposition::ReleaseOrder.size(), DocumentedRelease.size());
    for (std::size_t i = 0; i < DocumentedRelease.size(); ++i)
        EXPECT_EQ(GameComposition::ReleaseOrder[i].Name, DocumentedRelease[i]) << i;
}

// The three tables each carry their own Built flag for a manager. If they disagreed, a manager
// could be built and never serialised, or be released without having been built, so the flags are
// compared through the shared id.
TEST(GameCompositionTables, NameEachManagerTheSameWayInAllThreeOrders) {
    // A serialised or released manager is built, and is built by the entry with the same id.
    auto built = [](GameObjectId id) {
        for (const auto& step : GameComposition::ConstructionOrder)
            if (step.Id == id) return step.Built;
        // An id without a row is reported as a failure, yet the lambda still returns a value so
        // the remaining entries are checked too. ADD_FAILURE is used because GoogleTest's fatal
        // assertions can't be used in a function that returns a value.
        ADD_FAILURE() << "not in the construction order";
        return false;
    };
    for (const auto& entry : GameComposition::SerializeOrder) EXPECT_EQ(entry.Built, built(entry.Id)) << entry.Name;
    for (const auto& entry : GameComposition::ReleaseOrder) EXPECT_EQ(entry.Built, built(entry.Id)) << entry.Name;
}

TEST_F(GameCompositionTest, BuildsTheBuiltManagersInTableOrderWithTheirCollaborators) {
    auto game = NewGame();

    // The log is compared twice. Against the table's built rows it shows that the game follows the
    // table; against the written list it shows that no row has quietly lost its Built flag, which
    // the first comparison alone would accept.
    std::vector<std::string> expectedOrder;
    for (const auto& step : GameComposition::ConstructionOrder)
        if (step.Built) expectedOrder.emplace_back(step.Builds);
    EXPECT_EQ(CallNames("build "), expectedOrder);
    // Every manager of this build, at its place: none is left to the scenes.
    EXPECT_EQ(expectedOrder,
              (std::vector<std::string>{"TutorialIntermediary", "RoutineRunner", "Properties", "Timing",
                                        "CriticalProcesses", "SessionManager", "PopupManager", "GameState",
                                        "GameStats", "LocalNotificationManager", "AdProviderPool", "VideoAds1Manager",
                                        "VideoAds2Manager", "VideoAds3Manager", "SaleManager", "ExpansionCostManager", "FriendsManager",
                                        "LikeRegistrar", "IslandVisitingManager", "CraneManager",
                                        "BuildingWarehouseManager", "BuildingsManager", "CurrencyConversionManager",
                                        "TreasureChestManager", "CityAdvisor", "IslandsManager", "WorldMap", "CrossPromoPopupScheduler", "IslandVisitingCurrencyManager", "ArcadeManager",
                                        "QuestFactory", "FishingEvent", "InterstitialAdsManager", "KeyDealsManager", "ComeBackNotificationsManager",
                                        "OneTimeOfferManager", "ServerGifts", "LeaderboardsManager", "QuestsManager", "CraneOfferManager", "FlyingStartDealManager",
                                        "NewsletterManager", "RatingRequester", "EngagementTracker", "TutorialManager",
                                        "TutorialIntermediary::SetTutorialManager", "DailyRewardsManager"}));

    // Finds the first call with this name, given either in full, as in "adapt OfferStore", or as a
    // bare class name, which stands for its "build" call: "Timing" finds "build Timing". When
    // there is none it returns the single word "missing" and not an empty list, so the checks for
    // managers without arguments fail for one that was never built.
    auto arguments = [this](std::string_view what) {
        for (const Call& call : _calls)
            if (call.What == what || call.What == "build " + std::string(what)) return call.Arguments;
        return std::vector<std::string>{"missing"};
    };
    EXPECT_EQ(arguments("RoutineRunner"), std::vector<std::string>{"text:GameRoutineRunner"});
    EXPECT_EQ(arguments("Properties"), std::vector<std::string>{"overrides:level2.xpNeeded=150;"});
    EXPECT_EQ(arguments("Timing"), std::vector<std::string>{Dict("Timing")});
    EXPECT_TRUE(arguments("CriticalProcesses").empty());
    EXPECT_TRUE(arguments("SessionManager").empty());
    EXPECT_TRUE(arguments("PopupManager").empty());
    // The game state asks for more cash or gold through the adapter over the game's popup manager.
    ASSERT_NE(g_requester, nullptr);
    // The requester is no manager and leaves no call in the log, so its target is read from the
    // object itself. Its own address is then expected as the third argument of the game state.
    EXPECT_EQ(g_requester->Adapts, Address(game->PopupManager()));
    EXPECT_EQ(arguments("GameState"),
              (std::vector<std::string>{Dict("GameState"), Address(_server.ServerMultipliers()),
                                        Address(*g_requester), Address(game->GameRoutineRunner()),
                                        Address(game->Properties().GameStateProperties())}));
    EXPECT_EQ(arguments("GameStats"), (std::vector<std::string>{Dict("GameStats"), Address(game->GameState())}));
    // The ad pool counts the statistics; the placements show through the plugin the server services lend.
    EXPECT_EQ(arguments("AdProviderPool"),
              (std::vector<std::string>{Dict("AdProviderPool"), Address(game->GameRoutineRunner()),
                                        Address(game->CriticalProcesses()), Address(game->GameStats()),
                                        Address(game->Properties().AdSequenceProperties())}));
    // Described once and used for the three video managers, which are expected to share the
    // plugin. Address would be wrong here, as it would name the returned pointer and not the
    // plugin it points at.
    const std::string plugin = Describe(_server.RewardedVideoPlugin());
    // The first placement takes the popup manager between the critical processes and the runner,
    // which the other two don't; the three argument lists are otherwise alike in shape, so take
    // care when copying one.
    EXPECT_EQ(arguments("VideoAds1Manager"),
              (std::vector<std::string>{Dict("VideoAds1Manager"), Address(game->AdProviderPool()),
                                        Address(game->CriticalProcesses()), Address(game->PopupManager()),
                                        Address(game->GameRoutineRunner()),
                                        Address(game->Properties().VideoAds1Properties()), plugin}));
    EXPECT_EQ(arguments("VideoAds2Manager"),
              (std::vector<std::string>{Dict("VideoAds2Manager"), Address(game->AdProviderPool()),
                                        Address(game->CriticalProcesses()), Address(game->GameRoutineRunner()),
                                        Address(game->Properties().VideoAds2Properties()), plugin}));
    EXPECT_EQ(arguments("VideoAds3Manager"),
              (std::vector<std::string>{Dict("VideoAds3Manager"), Address(game->AdProviderPool()),
                                        Address(game->CriticalProcesses()), Address(game->GameRoutineRunner()),
                                        Address(game->Properties().VideoAds3Properties()), plugin}));
    // The sales hear the web service's pulls and wait for their end on the game's runner; the
    // push-messaging facade is not available, so they are given no push holder.
    EXPECT_EQ(arguments("SaleManager"),
              (std::vector<std::string>{Dict("SaleManager"), Address(_server.Service()),
                                        Address(game->GameRoutineRunner()),
                                        Address(game->Properties().SaleManagerProperties()), "null"}));
    // Takes the go-between and not the tutorial manager, which is built twelve rows later. The
    // islands manager is passed directly, so this row has to stay after IslandsManager in the
    // construction order.
    EXPECT_EQ(arguments("InterstitialAdsManager"),
              (std::vector<std::string>{Dict("InterstitialAdsManager"), Address(game->GameState()),
                                        Address(game->PopupManager()), Address(game->IslandsManager()),
                                        Address(game->AdProviderPool()), Address(game->TutorialIntermediary()),
                                        Address(game->CriticalProcesses()), Address(_server.IAPStore()),
                                        Address(game->Properties().InterstitialAdsProperties())}));
    // The notification manager reads the device's settings and the web service's badge switch.
    const std::vector<std::string> notifications = arguments("LocalNotificationManager");
    // Asserted before the elements are read by index. The entries at 0, 1, 2 and 4 are compared by
    // identity; the one at 3 is not compared.
    ASSERT_EQ(notifications.size(), 5u);
    EXPECT_EQ(notifications[0], Dict("LocalNotificationManager"));
    EXPECT_EQ(notifications[1], Address(_device->Settings()));
    EXPECT_EQ(notifications[2], Address(game->GameState()));
    EXPECT_EQ(notifications[4], Address(game->SessionManager()));
    // The sources built with the game register with it: the fishing event, the daily rewards and the
    // come-back reminders (which register themselves, so the root only builds them over the manager).
    std::vector<std::string> registered;
    // Collects the sources in the order of their registration, which follows their places in the
    // construction order: the chests, the fishing event, then the daily rewards. A source
    // registered twice would appear twice and fail the comparison.
    for (const Call& call : _calls)
        if (call.What == "register with LocalNotificationManager")
            registered.insert(registered.end(), call.Arguments.begin(), call.Arguments.end());
    EXPECT_EQ(registered, (std::vector<std::string>{Address(game->TreasureChestManager()), Address(game->FishingEvent()),
                                                    Address(game->DailyRewardsManager())}));
    EXPECT_EQ(arguments("ComeBackNotificationsManager"),
              std::vector<std::string>{Address(game->LocalNotificationManager())});
    EXPECT_EQ(arguments("RatingRequester"),
              (std::vector<std::string>{Dict("RatingRequester"), Address(_server.Service()),
                                        Address(game->PopupManager()), Address(game->GameState())}));
    EXPECT_EQ(arguments("EngagementTracker"), std::vector<std::string>{Address(game->GameRoutineRunner())});
    // No more than the list of costs is handed over, not the expansion part that holds it.
    EXPECT_EQ(arguments("ExpansionCostManager"),
              (std::vector<std::string>{Dict("ExpansionCostManager"),
                                        Address(game->Properties().ExpansionProperties().Costs())}));
    // The friends and likes work through the backend server's clients, which outlive the game.
    EXPECT_EQ(arguments("FriendsManager"),
              (std::vector<std::string>{Dict("FriendsManager"), Address(game->GameState()),
                                        Address(_server.GameSparksServer().friends),
                                        Address(_server.GameSparksServer().authenticator),
                                        Address(game->Properties().FriendsManagerProperties())}));
    EXPECT_EQ(arguments("LikeRegistrar"),
              (std::vector<std::string>{Dict("LikeRegistrar"), Address(_server.GameSparksServer().likes),
                                        Address(game->FriendsManager())}));
    EXPECT_EQ(arguments("CraneManager"), (std::vector<std::string>{Dict("CraneManager"), Address(game->Timing()),
                                                                   Address(game->PopupManager())}));
    // The warehouse sees the configuration through the game's own view of the registry.
    const std::vector<std::string> tiles = arguments("adapt TileConfiguration");
    // An adapter over one object records two texts, its own address and its target's. tiles[0] is
    // expected again for the server gifts and the treasure chests below, so the three managers
    // must share a single adapter; one made per manager would fail.
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[1], Address(game->Properties()));
    EXPECT_EQ(arguments("BuildingWarehouseManager"),
              (std::vector<std::string>{Dict("BuildingWarehouseManager"), Address(game->GameState()), tiles[0],
                                        Address(game->Properties().BuildingWarehouseProperties()),
                                        Address(game->PopupManager())}));
    EXPECT_EQ(arguments("BuildingsManager"),
              (std::vector<std::string>{Dict("BuildingsManager"), Address(game->GameState()),
                                        Address(game->GameStats())}));
    EXPECT_EQ(arguments("CurrencyConversionManager"),
              (std::vector<std::string>{Address(game->GameState()),
                                        Address(game->Properties().CurrencyConversionsProperties())}));
    // The advisor reads the building catalogue of the configuration and keeps no state of its own.
    EXPECT_EQ(arguments("CityAdvisor"),
              (std::vector<std::string>{Address(game->GameStats()), Address(game->GameState()),
                                        Address(game->PopupManager()), Address(game->Properties())}));
    const std::vector<std::string> islands = arguments("IslandsManager");
    EXPECT_EQ(islands, (std::vector<std::string>{Dict("IslandsManager"), Address(game->GameStats()),
                                                 Address(game->IslandVisitingManager())}));
    const std::vector<std::string> worldMap = arguments("WorldMap");
    // Seven arguments are checked one at a time, after the size is asserted, because the sixth
    // depends on the adapter looked up in between.
    ASSERT_EQ(worldMap.size(), 7u);
    EXPECT_EQ(worldMap[0], Dict("WorldMap"));
    EXPECT_EQ(worldMap[1], Address(game->Timing()));
    EXPECT_EQ(worldMap[2], Address(game->GameRoutineRunner()));
    EXPECT_EQ(worldMap[3], Address(_server.ServerMultipliers()));
    EXPECT_EQ(worldMap[4], Address(game->GameState()));
    const std::vector<std::string> worldMapIslands = arguments("adapt WorldMapIslands");
    ASSERT_EQ(worldMapIslands.size(), 2u);
    EXPECT_EQ(worldMapIslands[1], Address(game->IslandsManager()));
    // The map is given the adapter, and the adapter leads to the islands manager; passing the
    // manager directly would fail here.
    EXPECT_EQ(worldMap[5], worldMapIslands[0]);
    EXPECT_EQ(worldMap[6], Address(game->Properties().IslandConnectionGraphProperties()));
    // The promotion popup's schedule watches the map and the level and draws from the server's lists.
    EXPECT_EQ(arguments("CrossPromoPopupScheduler"),
              (std::vector<std::string>{Dict("CrossPromo"), Address(game->GameRoutineRunner()),
                                        Address(game->PopupManager()), Address(game->WorldMap()),
                                        Address(game->GameState()), Address(_server.CrossPromo())}));
    // The wheel of fortune draws its rewards with the web service.
    EXPECT_EQ(arguments("ArcadeManager"),
              (std::vector<std::string>{Dict("MinigamesManager"), Address(_server.Service()), Address(game->GameState()),
                                        Address(game->Properties().WheelOfFortuneProperties())}));
    // The quest factory keeps nothing in storage: its row has an empty key and its first argument
    // is the game state, not a dictionary. The fishing event and the quests manager are given this
    // same factory, so it must be built before both.
    EXPECT_EQ(arguments("QuestFactory"),
              (std::vector<std::string>{Address(game->GameState()), Address(game->GameStats())}));
    // The fishing event counts its quest through the quest factory built just before it.
    EXPECT_EQ(arguments("FishingEvent"),
              (std::vector<std::string>{Dict("FishingEvent"), Address(game->Properties().FishingEventProperties()),
                                        Address(game->QuestFactory()), Address(game->GameState()),
                                        Address(game->PopupManager()), Address(game->GameRoutineRunner()),
                                        Address(game->Timing())}));
    // The gifts hear the web service, show through the popup manager and read rewards with the
    // warehouse's view of the configuration.
    EXPECT_EQ(arguments("ServerGifts"),
              (std::vector<std::string>{Dict("ServerGifts"), Address(_server.Service()), Address(game->PopupManager()),
                                        tiles[0], Address(game->Properties().RewardProperties())}));
    EXPECT_EQ(arguments("QuestsManager"),
              (std::vector<std::string>{Dict("QuestsManager"), Address(game->GameState()), Address(game->GameStats()),
                                        Address(game->GameRoutineRunner()), Address(game->QuestFactory()),
                                        Address(game->Properties().QuestsManagerProperties())}));
    // The tutorial manager comes after everything it watches, and the go-between is handed it at once.
    // It sees the treasure chests and the fishing event through the composition's adapters over them.
    const std::vector<std::string> chestSource = arguments("adapt TreasureChestTutorialSource");
    // The adapters over the chests and the fishing event are looked up first, as their addresses
    // are expected at the ninth and eleventh places of the tutorial manager's arguments.
    ASSERT_EQ(chestSource.size(), 2u);
    EXPECT_EQ(chestSource[1], Address(game->TreasureChestManager()));
    const std::vector<std::string> fishingSource = arguments("adapt FishingEventTutorialSource");
    ASSERT_EQ(fishingSource.size(), 2u);
    EXPECT_EQ(fishingSource[1], Address(game->FishingEvent()));
    EXPECT_EQ(arguments("TutorialManager"),
              (std::vector<std::string>{Dict("TutorialManager"), Address(game->GameState()), Address(game->GameStats()),
                                        Address(game->WorldMap()), Address(game->PopupManager()),
                                        Address(game->IslandsManager()), Address(game->CraneManager()),
                                        Address(game->BuildingWarehouseManager()), chestSource[0],
                                        Address(game->CurrencyConversionManager()), fishingSource[0]}));
    // The object handed over must be the very manager the game exposes, so the managers that were
    // given the go-between earlier reach the same tutorials.
    EXPECT_EQ(arguments("TutorialIntermediary::SetTutorialManager"),
              std::vector<std::string>{Address(game->TutorialManager())});
    // The daily rewards come last of all: they are gated by the tutorials; the third placement's
    // videos double them.
    EXPECT_EQ(arguments("DailyRewardsManager"),
              (std::vector<std::string>{Dict("DailyRewardsManager"), Address(game->GameState()),
                                        Address(game->PopupManager()), Address(game->TutorialManager()),
                                        Address(game->GameStats()),
                                        Address(game->Properties().DailyRewardsProperties()),
                                        Address(game->VideoAds3Manager())}));
    // The chests: their videos on the third placement, the session's returns, the configuration's
    // buildings and the save's first version (which decides the wooden chest's video gate).
    EXPECT_EQ(arguments("TreasureChestManager"),
              (std::vector<std::string>{Dict("TreasureChestManager"), Address(game->GameState()),
                                        Address(game->CraneManager()), Address(game->BuildingWarehouseManager()),
                                        Address(game->GameRoutineRunner()), Address(game->PopupManager()),
                                        Address(game->GameStats()),
                                        Address(game->Properties().TreasureChestManagerProperties()),
                                        Address(game->Properties().AllBuildingProperties()), tiles[0],
                                        Address(_server.ServerMultipliers()), Address(game->VideoAds3Manager()),
                                        Address(game->TutorialIntermediary()), Address(game->SessionManager()),
                                        "text:1.7.3"}));
    // The key prices follow the web service's factors; bought buildings go to the warehouse.
    EXPECT_EQ(arguments("KeyDealsManager"),
              (std::vector<std::string>{Dict("KeyDealsManager"), Address(game->GameState()), Address(game->GameStats()),
                                        Address(_server.ServerMultipliers()), Address(game->BuildingWarehouseManager()),
                                        Address(game->GameRoutineRunner()),
                                        Address(game->Properties().KeyDealsProperties()),
                                        Address(game->Properties().AllBuildingProperties())}));
    // The one-time offers, the crane offers and the flying start deal share one view of the server
    // services' store.
    const std::vector<std::string> offerStore = arguments("adapt OfferStore");
    ASSERT_EQ(offerStore.size(), 2u);
    // The adapter in the log is the one the game exposes, and the three offer managers below are
    // each expected to hold that same address, not a view of the store made for them alone.
    EXPECT_EQ(offerStore[0], Address(game->OfferStore()));
    EXPECT_EQ(offerStore[1], Address(_server.IAPStore()));
    EXPECT_EQ(arguments("OneTimeOfferManager"),
              (std::vector<std::string>{Dict("OneTimeOfferManager"), Address(game->GameState()),
                                        Address(game->GameStats()), Address(game->BuildingWarehouseManager()),
                                        Address(game->TreasureChestManager()), offerStore[0],
                                        Address(game->Properties().OneTimeOfferProperties()),
                                        Address(game->Properties().AllBuildingProperties())}));
    EXPECT_EQ(arguments("CraneOfferManager"),
              (std::vector<std::string>{Dict("CraneOfferManager"), Address(game->CraneManager()),
                                        Address(game->PopupManager()), Address(game->GameRoutineRunner()),
                                        offerStore[0], Address(game->GameState()),
                                        Address(game->Properties().CraneManagerOfferProperties())}));
    // The storage key is "FlyingStartDeal", shorter than the class name. Key and class name are
    // independent columns of the table, so renaming the class must leave the key as it is for
    // saved data to be found.
    EXPECT_EQ(arguments("FlyingStartDealManager"),
              (std::vector<std::string>{Dict("FlyingStartDeal"), Address(game->TutorialIntermediary()),
                                        Address(game->GameState()), Address(game->GameRoutineRunner()), offerStore[0],
                                        Address(game->Properties().FlyingStartDealProperties())}));
    // The leaderboards take the backend's authenticator and leaderboards, and the like registrar as
    // their like-count cache through the composition's adapter.
    const std::vector<std::string> likeCounts = arguments("adapt LikeCounts");
    ASSERT_EQ(likeCounts.size(), 2u);
    EXPECT_EQ(likeCounts[0], Address(game->LikeCounts()));
    EXPECT_EQ(likeCounts[1], Address(game->LikeRegistrar()));
    // No dictionary comes first here: the row has an empty key. The manager still has a place in
    // the serialise order, so having a storage key and being serialised are two separate things.
    EXPECT_EQ(arguments("LeaderboardsManager"),
              (std::vector<std::string>{Address(game->GameStats()), Address(game->GameState()),
                                        Address(_server.GameSparksServer().authenticator),
                                        Address(_server.GameSparksServer().leaderboards), likeCounts[0],
                                        Address(game->GameRoutineRunner())}));
    // The newsletter's reward goes to the server gifts.
    EXPECT_EQ(arguments("NewsletterManager"),
              (std::vector<std::string>{Dict("NewsletterManager"), Address(_server.Service()), Address(game->PopupManager()),
                                        Address(game->ServerGifts()), Address(game->GameRoutineRunner()),
                                        Address(game->Properties().NewsletterProperties())}));
    // The version given to NewGame comes back unchanged, compared by value.
    EXPECT_EQ(game->FirstVersion(), KorGameVersion(1, 7, 3));
}

// Checks the storage keys themselves, apart from the managers. Several differ from the class they
// serve: IslandVisitingManager uses "OtherIslandsData", ArcadeManager "MinigamesManager",
// IslandVisitingCurrencyManager "IslandVisitingTokenManager". A changed key would look in another
// place than the one an earlier save was written to.
TEST_F(GameCompositionTest, GivesEachKeyedManagerItsOwnSubDictionaryOfTheGameRoot) {
    // A new game: the device's first version is all the root holds.
    ASSERT_EQ(Keys(StorageController::GameRoot()), std::vector<std::string>{"FirstVersion"});
    auto game = NewGame();
    std::vector<std::string> keys;
    for (const auto& step : GameComposition::ConstructionOrder) {
        // Rows that build nothing or have an empty key own no dictionary and are passed over, as
        // with RoutineRunner or QuestFactory.
        if (!step.Built || step.StorageKey.empty()) continue;
        keys.emplace_back(step.StorageKey);
        // The key must be present once the game is built, before anything has been serialised. The
        // root held nothing but "FirstVersion" beforehand, so it was put there by building the
        // game.
        EXPECT_TRUE(StorageController::GameRoot().Contains(step.StorageKey)) << step.StorageKey;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Timing", "GameState", "GameStats", "LocalNotificationManager", "AdProviderPool",
                                              "VideoAds1Manager", "VideoAds2Manager", "VideoAds3Manager", "SaleManager",
                                              "ExpansionCostManager", "FriendsManager", "LikeRegistrar", "OtherIslandsData",
                                              "CraneManager", "BuildingWarehouseManager",
                                              "BuildingsManager", "TreasureChestManager", "IslandsManager", "WorldMap", "CrossPromo",
                                              "IslandVisitingTokenManager", "MinigamesManager",
                                              "FishingEvent", "InterstitialAdsManager", "KeyDealsManager", "OneTimeOfferManager",
                                              "ServerGifts", "QuestsManager", "CraneOfferManager", "FlyingStartDeal",
                                              "NewsletterManager", "RatingRequester", "TutorialManager", "DailyRewardsManager"}));
}

TEST_F(GameCompositionTest, SerializesInTheSerializeOrderOnly) {
    auto game = NewGame();
    // Drops the calls made while building, so that what follows is due to Serialize alone. The
    // vector is emptied in place, and g_calls goes on pointing at it.
    _calls.clear();
    game->Serialize();
    std::vector<std::string> expected;
    for (const auto& entry : GameComposition::SerializeOrder)
        if (entry.Built) expected.emplace_back(entry.Name);
    EXPECT_EQ(CallNames("serialize "), expected);
    // Those that also write at each change are asked as well, at their documented places.
    EXPECT_EQ(expected, (std::vector<std::string>{"LocalNotificationManager", "AdProviderPool", "VideoAds1Manager", "VideoAds2Manager",
                                                  "VideoAds3Manager", "InterstitialAdsManager", "GameState", "SaleManager",
                                                  "ExpansionCostManager", "FriendsManager", "LikeRegistrar",
                                                  "IslandVisitingManager", "CraneManager",
                                                  "BuildingWarehouseManager", "BuildingsManager",
                                                  "TreasureChestManager", "IslandsManager", "WorldMap",
                                                  "IslandVisitingCurrencyManager", "FishingEvent", "ArcadeManager",
                                                  "KeyDealsManager", "DailyRewardsManager", "OneTimeOfferManager",
                                                  "ServerGifts", "LeaderboardsManager", "QuestsManager",
                                                  "CraneOfferManager", "CrossPromoPopupScheduler",
                                                  "FlyingStartDealManager", "NewsletterManager", "RatingRequester"}));
    // Serialising must leave the game usable, so it may not release anything on the way.
    EXPECT_EQ(CallNames("release "), std::vector<std::string>{});
}

// Two releases in a row, then the destruction, must together give one list of releases. Since a
// recorder logs each call it gets, a repeated release would lengthen the list.
TEST_F(GameCompositionTest, ReleasesInTheReleaseOrderOnceHoweverOftenAsked) {
    auto game = NewGame();
    _calls.clear();
    game->Release();
    game->Release();
    // The routine runner is built as a RoutineRunner and released as the game's runner.
    std::vector<std::string> expected;
    for (const auto& entry : GameComposition::ReleaseOrder) {
        if (!entry.Built) continue;
        // The table lists the runner under its role in the game, while its recorder logs the class
        // it was built as. This one name is translated by id; the other entries use the same name
        // in both places.
        expected.emplace_back(entry.Id == GameObjectId::GameRoutineRunner ? "RoutineRunner" : std::string(entry.Name));
    }
    EXPECT_EQ(expected, (std::vector<std::string>{"RoutineRunner", "GameStats", "QuestsManager", "TutorialManager",
                                                  "FishingEvent", "DailyRewardsManager", "TreasureChestManager", "ServerGifts", "AdProviderPool",
                                                  "SaleManager", "RatingRequester", "InterstitialAdsManager", "FriendsManager",
                                                  "OneTimeOfferManager",
                                                  "KeyDealsManager", "CraneOfferManager", "FlyingStartDealManager"}));
    EXPECT_EQ(CallNames("release "), expected);
    // The go-between lets go of the tutorial manager as that is released, before either is destroyed.
    std::vector<std::string> tutorialCalls;
    // Searching for "Tutorial" anywhere in the call catches both the manager's release and the
    // go-between's detach, which have different verbs. The calls from building were cleared above,
    // so they do not show up here.
    for (const Call& call : _calls)
        if (call.What.find("Tutorial") != std::string::npos) tutorialCalls.push_back(call.What);
    // The detach has to come first: released the other way round, the go-between would for a
    // moment lead to a manager that has already been released. One entry of each also shows that
    // the second Release did not detach again.
    EXPECT_EQ(tutorialCalls, (std::vector<std::string>{"detach TutorialIntermediary", "release TutorialManager"}));
    EXPECT_TRUE(game->IsReleased());

    game.reset();  // destroying a released game releases nothing again
    // The same expected list as before: the destructor has to notice that the game is already
    // released and add nothing.
    EXPECT_EQ(CallNames("release "), expected);
}

// Covers the game that is dropped without an explicit Release: the destructor has to make the same
// calls in the same order. The recorders must still exist at that point, so the release has to run
// before the members are destroyed.
TEST_F(GameCompositionTest, DestroyingAGameReleasesItFirst) {
    auto game = NewGame();
    _calls.clear();
    game.reset();
    EXPECT_EQ(CallNames("release "),
              (std::vector<std::string>{"RoutineRunner", "GameStats", "QuestsManager", "TutorialManager",
                                        "FishingEvent", "DailyRewardsManager", "TreasureChestManager", "ServerGifts", "AdProviderPool",
                                        "SaleManager", "RatingRequester", "InterstitialAdsManager", "FriendsManager",
                                        "OneTimeOfferManager",
                                        "KeyDealsManager", "CraneOfferManager", "FlyingStartDealManager"}));
}

TEST_F(GameCompositionTest, ADevelopmentRunAskingForItStartsWithEveryTutorialOfTheTableCompleted) {
    // The setting is tried off and then on, so the test shows both that it has an effect and that
    // a game without it starts with its tutorials open.
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        // Takes away what the previous round's game left under this key, so each round begins
        // without tutorial records.
        StorageController::GameRoot().Remove("TutorialManager");
        // Loaded before the game is built, because the records are looked at straight after
        // construction and nothing else is called on the game in between.
        engine::Settings::LoadFromText(done ? "Debug.TutorialsDone=true\n" : "Debug.TutorialsDone=false\n");
        auto game = NewGame();
        // The tutorial manager of this game is a recorder and writes nothing to storage. Completed
        // records found here were therefore written while the game was being put together, not by
        // the manager.
        const StorageDictionary tutorials = StorageController::GameRoot().GetStorageDict("TutorialManager");
        for (const char* type : {"1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "12", "13", "14", "15"}) {
            // Contains is asked first, so a missing record counts as not completed and is not
            // opened. With the setting off, either no record or one whose "IsCompleted" is false
            // passes; with it on, the record must exist and hold true. The types run from 1 to 15
            // without 9, fourteen in all.
            EXPECT_EQ(tutorials.Contains(type) && tutorials.GetStorageDict(type).Get<bool>("IsCompleted", false), done)
                << type;
        }
        // The cranes tutorial is not in the table and gets no record.
        EXPECT_FALSE(tutorials.Contains("9"));
    }
    // The settings are shared by the whole process and are not part of the fixture, so the text
    // loaded above would otherwise stay in force for the tests that run after this one.
    engine::Settings::Reload();
}

}  // namespace
}  // namespace kor
