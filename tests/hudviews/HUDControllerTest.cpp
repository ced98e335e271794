// The switch between the main heads-up display and the visiting one, with a visit set directly on
// the islands manager (the pull of the visited player's islands answers at once), the visiting
// display's login button, and the buttons of the features around the city: what each opens and when
// its badge shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/testing/RecordingLog.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/wheel/ArcadeManager.h"
#include "events/wheel/FakeWheelOfFortuneWebService.h"
#include "events/wheel/WheelOfFortuneProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/time/Timing.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/IslandsManagerForWorldMap.h"
#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapTestSupport.h"
#include "presentation/hud/CurrencyAnimator.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "hudviews/HUDController.h"
#include "foundation/messaging/Event.h"
#include "localization/LocalizedText.h"
#include "online/BWPMenuPopupRequest.h"
#include "presentation/popups/ISocialSignInState.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {
namespace {

// Answers every pull at once: the visited player's islands are cached.
class CachedVisitingData final : public IIslandVisitingData {
public:
    // Calls back before it returns, so a visit is fully under way when StartVisiting returns and
    // the tests can check the displays on the next line. The failure callback is never called.
    void PullIslandsData(const std::string&, Callback<void()> onSuccess, Callback<void()>) override { onSuccess(); }
    // True for every id, even one with no entry in the fixture's players map. That is how a visit
    // to "stranger" can start although the display finds no data for it.
    bool VisitingIslandDataAvaible(const std::string&) const override { return true; }
    bool IsUnlocked(IslandId, const std::string&) const override { return true; }
    bool LoadVisitingIslandData(IslandId, const std::string&) override { return true; }
};

// The backend's sign-in as a test sets it; it counts who follows it.
class FakeSignIn final : public ISocialSignInState {
public:
    // The counter belongs to the test, not to this object: the view owns and destroys the fake,
    // and the test still has to read the count afterwards.
    explicit FakeSignIn(int* followers) : _followers(followers) {}
    bool IsSignedIn() const override { return signedIn; }
    bool HasConnectionFailure() const override { return false; }
    std::string DisplayName() const override { return signedIn ? "Ada" : ""; }
    // The count follows the calls, not the handlers held in the event, so it returns to zero only
    // when each add is matched by one remove.
    void AddChangedHandler(Callback<void()> handler) override {
        _changed.Add(std::move(handler));
        ++*_followers;
    }
    void RemoveChangedHandler(const Callback<void()>& handler) override {
        _changed.Remove(handler);
        --*_followers;
    }
    // The new state is stored before the handlers run, so a handler that asks IsSignedIn gets the
    // new answer. Handlers are called even when the value stays the same.
    void Set(bool on) {
        signedIn = on;
        _changed.Invoke();
    }
    // Public so that a test can choose the starting state without raising the change event; Set is
    // the way to change it with the event.
    bool signedIn = false;

private:
    int* _followers;
    Event<void()> _changed;
};

// Destroys every object of the scene before the game goes, as the game scene ends before the game.
void EndScene(engine::testing::Harness& harness) {
    // A set, because many components lead up to the same root and each root must be destroyed
    // once.
    std::set<engine::GameObject*> roots;
    // The walk only collects. Destruction waits until it is over, so no object goes away while the
    // components are still being visited.
    engine::Object::ForEachComponent(true, [&roots](engine::Component& component) {
        engine::GameObject* object = &component.GetGameObject();
        while (object->Parent() != nullptr) object = object->Parent();
        roots.insert(object);
        return true;
    });
    // Destroying the roots takes their children along; the step afterwards lets the destruction
    // finish before the caller frees what the components refer to.
    for (engine::GameObject* root : roots) engine::Object::Destroy(*root);
    harness.Step();
}

// Puts both components on one object. The tests set nothing on the LocalizedText themselves and
// read the resulting string from the engine::Text beside it.
LocalizedText& TextOn(engine::GameObject& object) {
    object.AddComponent<engine::Text>();
    return object.AddComponent<LocalizedText>();
}

// Builds both displays and the controller by hand around a real IslandsManager. The controller is
// left uninitialised, so each test decides whether Initialize comes before or after the start of a
// visit.
class HUDControllerTest : public testing::GameStatsTest {
protected:
    // The game must be started first: the storage root, Stats() and State() used below belong to
    // the running game.
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        // The manager gets the address of a fixture member, which outlives it because TearDown
        // resets the manager explicitly.
        islands = std::make_unique<IslandsManager>(StorageController::GameRoot().GetStorageDict("IslandsManager"),
                                                   Stats(), &visitingData);
        animator = &engine::GameObject::Create("CurrencyAnimator").AddComponent<CurrencyAnimator>();
        // The animator is given the balance event and the timing object, so it has to be gone
        // before either of them; TearDown keeps that order.
        animator->Initialize(State().BalanceChangedEvent, *timing);

        engine::GameObject& main = engine::GameObject::Create("MainHUD");
        hud = &main.AddComponent<HUDView>();

        // The texts and the home button are created as children of this root, so they are hidden
        // and destroyed together with it.
        engine::GameObject& visitingRoot = engine::GameObject::Create("VisitingHUD");
        visiting = &visitingRoot.AddComponent<VisitingHUDView>();
        name = &TextOn(engine::GameObject::Create("Name", visitingRoot.GetTransform()));
        level = &TextOn(engine::GameObject::Create("Level", visitingRoot.GetTransform()));
        engine::GameObject& homeObject = engine::GameObject::Create("Home", visitingRoot.GetTransform());
        home = &homeObject.AddComponent<VisitingHomeButton>();
        // Button and animation target share one object. The pointer is kept because the tests
        // compare it with the animator's override target.
        homeTarget = &homeObject.AddComponent<CurrencyAnimationTarget>();
        homeTarget->SetDestination(&homeObject.AddComponent<engine::RectTransform>());
        home->AddCurrencyAnimationTarget(*homeTarget);
        visiting->SetNameText(name);
        // No second level part is given, so these tests cover the level number but not the
        // progress.
        visiting->SetLevelParts(level, nullptr);
        visiting->SetHomeButton(home);
        // The lookup answers null for an unknown id, the case the "stranger" test relies on. The
        // last argument is the world map; this display has none, and the map test builds its own
        // views.
        visiting->Initialize(Popups(), *islands,
                             [this](const std::string& userId) -> const IslandsVisitingData* {
                                 auto found = players.find(userId);
                                 return found != players.end() ? &found->second : nullptr;
                             },
                             nullptr);
        controller = &engine::GameObject::Create("HUDController").AddComponent<HUDController>();
        controller->SetViews(hud, visiting);
        // The entry is filled after the view was initialised. This works because the lookup reads
        // the map when a visit needs it, and no visit has started yet.
        IslandsVisitingData& mina = players["friend"];
        mina.UserId = "friend";
        mina.DisplayName = "Mina";
        mina.Level = 7;
        mina.LevelProgress = 0.5f;
    }
    // The order matters: first the scene, whose components refer to the manager and the timing
    // object, then those two, and the base class with the game state last.
    void TearDown() override {
        EndScene(Harness());
        islands.reset();
        timing.reset();
        GameStatsTest::TearDown();
    }
    // Looks at the display root's own active flag, which is what the switch between the two
    // displays changes.
    bool MainShown() const { return hud->GetGameObject().ActiveSelf(); }
    bool VisitingShown() const { return visiting->GetGameObject().ActiveSelf(); }

    CachedVisitingData visitingData;
    std::map<std::string, IslandsVisitingData> players;
    std::unique_ptr<Timing> timing;
    std::unique_ptr<IslandsManager> islands;
    // The pointers from here on do not own anything: the scene owns the components, and they
    // dangle once EndScene has run.
    CurrencyAnimator* animator = nullptr;
    HUDView* hud = nullptr;
    VisitingHUDView* visiting = nullptr;
    LocalizedText* name = nullptr;
    LocalizedText* level = nullptr;
    VisitingHomeButton* home = nullptr;
    CurrencyAnimationTarget* homeTarget = nullptr;
    HUDController* controller = nullptr;
};

TEST_F(HUDControllerTest, AVisitShowsOnlyTheVisitingDisplayWithThePlayersDataAndTheHomeButtonTakesTheIcons) {
    controller->Initialize(*islands);
    EXPECT_TRUE(MainShown());
    EXPECT_FALSE(VisitingShown());

    islands->StartVisiting("friend");
    EXPECT_FALSE(MainShown());
    EXPECT_TRUE(VisitingShown());
    EXPECT_EQ(name->GetComponent<engine::Text>()->GetText(), "Mina");
    EXPECT_EQ(level->GetComponent<engine::Text>()->GetText(), "7");
    EXPECT_TRUE(home->IsActive());
    // While the home button is active, its target replaces the usual destinations of flying
    // currency icons; the end of the visit must clear it again.
    EXPECT_EQ(animator->OverrideAnimationTarget(), homeTarget);

    // The home button ends the visit: the main display is back and icons fly to their counters.
    visiting->OnHomeClicked();
    EXPECT_FALSE(islands->IsVisiting());
    EXPECT_TRUE(MainShown());
    EXPECT_FALSE(VisitingShown());
    EXPECT_FALSE(home->IsActive());
    EXPECT_EQ(animator->OverrideAnimationTarget(), nullptr);
}

// The first visit puts "Mina" into the name text, so that the second one can show that the text
// was left alone rather than never set.
TEST_F(HUDControllerTest, AVisitWithoutDataLogsItAndKeepsWhatTheDisplayShowed) {
    controller->Initialize(*islands);
    islands->StartVisiting("friend");
    islands->StopVisiting();
    engine::testing::RecordingLog log;
    // The display still switches, because the islands count as available. Only the player data is
    // missing, so the home button stays inactive and icons are not redirected to it.
    islands->StartVisiting("stranger");
    EXPECT_TRUE(VisitingShown());
    EXPECT_TRUE(log.Contains("VisitingHUDView can't set it's data because there's no visiting data for user id 'stranger'."));
    EXPECT_EQ(name->GetComponent<engine::Text>()->GetText(), "Mina");
    EXPECT_FALSE(home->IsActive());
    EXPECT_EQ(animator->OverrideAnimationTarget(), nullptr);
}

// Initialize has to read the current state as well as follow later changes, since the start of
// this visit was announced before the controller listened.
TEST_F(HUDControllerTest, AControllerInitialisedDuringAVisitShowsTheVisitingDisplayAtOnceAndStopsFollowingWhenDestroyed) {
    islands->StartVisiting("friend");
    controller->Initialize(*islands);
    EXPECT_FALSE(MainShown());
    EXPECT_TRUE(VisitingShown());
    // Only the controller goes; both views stay, so their flags can still be read after the visit
    // ends.
    engine::Object::Destroy(controller->GetGameObject());
    Harness().Step();
    islands->StopVisiting();
    EXPECT_FALSE(MainShown());  // nobody switches any more
}

// The visiting display's map button steps aside while the world map shows; a display that was never
// active (and so never hears its own end) still lets go of the map when it goes.
TEST_F(HUDControllerTest, TheVisitingMapButtonHidesWithTheWorldMapAndTheDisplayLetsGoOfTheMap) {
    IslandsManagerForWorldMap forWorldMap(*islands);
    const testing::ConnectionsConfig connections(testing::ConnectionsConfig::Connection("c1", 0, 1, 60));
    // A local of the test, gone before TearDown ends the scene. Every view that follows this map
    // must therefore be destroyed inside the test body.
    WorldMap worldMap(StorageController::GameRoot().GetStorageDict("WorldMap"), *timing, Runner(), GameMultipliers(),
                      State(), forWorldMap, connections.Graph());
    // Later counts are compared with this baseline, so handlers that were on the event before the
    // views do not disturb the check.
    const std::size_t listeners = worldMap.VisibilityChangedEvent.Count();

    engine::GameObject& root = engine::GameObject::Create("OtherVisitingHUD");
    auto& regions = root.AddComponent<HUDRegionUpdater>();
    engine::GameObject& mapButton = engine::GameObject::Create("VisitingMapButton", root.GetTransform());
    auto& region = mapButton.AddComponent<HUDRegion>();
    region.SetHudRegion(HUDRegionType::MapButton);
    region.AddElement(mapButton.AddComponent<HUDRegionElement>());
    regions.AddRegion(region);
    auto& view = root.AddComponent<VisitingHUDView>();
    // The updater must know the map button's region before Initialize, because the button is
    // expected to be hidden right after that call.
    view.SetRegionUpdater(&regions);
    view.Initialize(Popups(), *islands, nullptr, &worldMap);
    EXPECT_FALSE(mapButton.ActiveSelf());  // a new game's map shows
    worldMap.ToggleWorldMap(false);
    EXPECT_TRUE(mapButton.ActiveSelf());
    worldMap.ToggleWorldMap(true);
    EXPECT_FALSE(mapButton.ActiveSelf());
    worldMap.ToggleWorldMap(false);
    EXPECT_TRUE(mapButton.ActiveSelf());
    engine::Object::Destroy(root);
    Harness().Step();
    EXPECT_EQ(worldMap.VisibilityChangedEvent.Count(), listeners);

    // Never active: destroyed without its destroy call.
    engine::GameObject& hidden = engine::GameObject::Create("HiddenVisitingHUD");
    // Deactivated before the view is added, so the component never becomes active at any point of
    // its life.
    hidden.SetActive(false);
    hidden.AddComponent<VisitingHUDView>().Initialize(Popups(), *islands, nullptr, &worldMap);
    // Even an inactive view follows the map, with exactly one handler: the count goes from the
    // baseline to one more, and back to the baseline after the destruction.
    EXPECT_EQ(worldMap.VisibilityChangedEvent.Count(), listeners + 1);
    engine::Object::Destroy(hidden);
    Harness().Step();
    EXPECT_EQ(worldMap.VisibilityChangedEvent.Count(), listeners);
    // The map was last hidden above, so this is a real change and raises the event; a handler left
    // behind by a destroyed view would be called here.
    worldMap.ToggleWorldMap(true);  // nothing left to call
}

// The login button shows while the player is not signed in to the backend, and follows each change;
// a tap asks for the social menu on its sign-in tab.
TEST_F(HUDControllerTest, TheVisitingLoginButtonShowsSignedOutAndOpensTheSocialMenusSignInTab) {
    std::vector<PopupRequestPtr> opened;
    Popups().CurrentPopupChangedEvent += Callback<void(const PopupRequestPtr&)>(
        [&opened](const PopupRequestPtr& request) { opened.push_back(request); });
    engine::GameObject& login = engine::GameObject::Create("VisitingLoginButton", visiting->GetTransform());
    visiting->SetLoginButton(&login);
    int followers = 0;
    auto owned = std::make_unique<FakeSignIn>(&followers);
    // Ownership moves into the view below. This reference stays usable until the view is destroyed
    // at the end of the test.
    FakeSignIn& signIn = *owned;
    signIn.signedIn = true;
    visiting->SetSocialSignIn(std::move(owned));
    EXPECT_EQ(followers, 1);
    const struct {
        bool signedIn;
        bool shown;
    } cases[] = {{true, false}, {false, true}, {true, false}, {false, true}};
    // The sign-in starts signed in, so the first row repeats the state and the others change it
    // each time. The last row leaves the player signed out, with the button showing for the tap
    // below.
    for (const auto& c : cases) {
        signIn.Set(c.signedIn);
        EXPECT_EQ(visiting->LoginButtonShown(), c.shown) << c.signedIn;
        EXPECT_EQ(login.ActiveSelf(), c.shown) << c.signedIn;
    }
    visiting->OnLoginClicked();
    ASSERT_EQ(opened.size(), 1u);
    // The queue hands out the base type, so the cast also proves which kind of request was opened
    // before its tab is read.
    const auto menu = std::dynamic_pointer_cast<BWPMenuPopupRequest>(opened[0]);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->TabToOpen(), BWPMenuTab::Login);
    Popups().ClosePopup(opened[0], true);
    // The display lets go of the sign-in when it goes.
    engine::Object::Destroy(visiting->GetGameObject());
    Harness().Step();
    EXPECT_EQ(followers, 0);
}

// The feature buttons: each opens its feature's popup (the queue names the view that shows it).
class HUDButtonsTest : public testing::GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();  // 1000 cash, 10 gold
        // The requests are collected in a fixture member, not a local, because the handler stays
        // subscribed after the test body has ended.
        Popups().CurrentPopupChangedEvent += Callback<void(const PopupRequestPtr&)>(
            [this](const PopupRequestPtr& request) { opened.push_back(request); });
    }
    void TearDown() override {
        EndScene(Harness());
        GameStatsTest::TearDown();
    }
    // A wheel of fortune from configuration text (its object is "wheel").
    struct Wheel {
        explicit Wheel(std::string_view text)
            : dict(ConfigurationText{text}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))), properties(dict, "wheel", {}) {}
        // Must stay declared before properties, whose constructor is given it: members are built
        // in declaration order.
        CombinedPropertiesDictionary dict;
        WheelOfFortuneProperties properties;
        testing::FakeWheelOfFortuneWebService webService;
    };
    // Starts hidden, so a badge seen as shown was switched on by the button under test. The scene
    // owns the object, and EndScene removes it.
    engine::GameObject& Badge() {
        engine::GameObject& badge = engine::GameObject::Create("Badge");
        badge.SetActive(false);
        return badge;
    }
    std::vector<PopupRequestPtr> opened;
};

TEST_F(HUDButtonsTest, EachButtonOpensItsFeaturesPopupHidingItsRegions) {
    engine::GameObject& root = engine::GameObject::Create("HUD");
    auto& view = root.AddComponent<HUDView>();
    auto& quests = engine::GameObject::Create("Quests").AddComponent<HUDQuestButtons>();
    auto& social = engine::GameObject::Create("Social").AddComponent<HUDBrightcoButton>();
    auto& minigames = engine::GameObject::Create("Minigames").AddComponent<HUDMinigamesButton>();
    view.SetQuestButtons(&quests);
    view.SetSocialMenuButton(&social);
    view.SetMinigamesButton(&minigames);
    const Wheel wheel("wheel.type=wheelOfFortune\nwheel.normalPrice=Cash,500\n");
    const ArcadeManager arcade(StorageDictionary(), wheel.webService, State(), wheel.properties);
    // The buttons are not initialised one by one here; they get the popup queue and the arcade
    // through the view, so they have to be set before this call.
    view.Initialize(State(), Popups(), nullptr, &arcade);

    struct Case {
        std::function<void()> click;
        std::string popup;
        // Compared as a plain number, so a changed value of the region enumeration fails the test
        // too.
        std::int32_t hiddenRegions;
        bool enqueued;
    };
    // The social menu is the one request that does not ask to be enqueued; the other three do.
    const std::vector<Case> cases = {
        {[&] { quests.OnOngoingQuestsClicked(); }, "QuestPopup", 98296, true},
        {[&] { minigames.OnClicked(); }, "WheelOfFortunePopup", 98303, true},
        {[&] { view.OnLeaderboardsClicked(); }, "LeaderboardsPopup", 98296, true},
        {[&] { social.OnClicked(); }, "BWPMenuPopup", 98296, false},
    };
    for (const Case& c : cases) {
        opened.clear();
        c.click();
        // Stops the test when nothing was opened, since the next line takes the first element.
        ASSERT_EQ(opened.size(), 1u) << c.popup;
        const PopupRequest& request = *opened.front();
        EXPECT_EQ(request.PopupType().Name(), c.popup);
        EXPECT_EQ(static_cast<std::int32_t>(request.HiddenHudRegion()), c.hiddenRegions) << c.popup;
        EXPECT_EQ(request.Enqueue(), c.enqueued) << c.popup;
        EXPECT_TRUE(request.Dismissable()) << c.popup;
        // Closed before the next case, so that the next request can become the current popup and
        // be recorded.
        Popups().ClosePopup(opened.front(), true);
    }
}

TEST_F(HUDButtonsTest, BadgesShowWhileASpinIsAffordableARewardWaitsOrAFriendAsks) {
    const Wheel wheel("wheel.type=wheelOfFortune\nwheel.normalPrice=Cash,500\n");
    const ArcadeManager arcade(StorageDictionary(), wheel.webService, State(), wheel.properties);
    auto& minigames = engine::GameObject::Create("Minigames").AddComponent<HUDMinigamesButton>();
    engine::GameObject& spinBadge = Badge();
    // The badge is set first because Initialize already brings it up to date: the check below
    // comes before any change of the balance.
    minigames.SetBadge(&spinBadge);
    minigames.Initialize(State(), Popups(), arcade);
    EXPECT_TRUE(minigames.BadgeShown());  // 1000 cash
    // The badge must follow the balance events without a call from the test. With a price of 500,
    // a balance of 400 hides it and 500 shows it, so the comparison includes the price itself.
    ASSERT_TRUE(State().SpendCurrencies(Currency("Cash", Decimal(600)), CurrenciesSpentReason::Unknown));
    EXPECT_FALSE(minigames.BadgeShown());  // 400 left
    State().EarnCurrencies(Currency("Cash", Decimal(100)), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
    EXPECT_TRUE(minigames.BadgeShown());  // exactly the price

    // A wheel without a price cannot be played.
    const Wheel unpriced("wheel.type=wheelOfFortune\n");
    // The player still holds 500 cash here, so the refusal comes from the missing price and not
    // from a lack of money.
    EXPECT_FALSE(ArcadeManager(StorageDictionary(), unpriced.webService, State(), unpriced.properties).CanPlay());

    auto& quests = engine::GameObject::Create("Quests").AddComponent<HUDQuestButtons>();
    engine::GameObject& rewardBadge = Badge();
    LocalizedText& count = TextOn(engine::GameObject::Create("Count", rewardBadge.GetTransform()));
    quests.SetRewardBadge(&rewardBadge, &count);
    quests.Initialize(Popups());
    EXPECT_FALSE(quests.RewardBadgeShown());
    // Calls the handler directly with a count, so no quest has to be completed. A count above zero
    // shows the badge with its number, and zero hides it.
    quests.OnAchievedQuestCountChanged(2);
    EXPECT_TRUE(quests.RewardBadgeShown());
    EXPECT_EQ(count.GetComponent<engine::Text>()->GetText(), "2");
    quests.OnAchievedQuestCountChanged(0);
    EXPECT_FALSE(quests.RewardBadgeShown());

    auto& social = engine::GameObject::Create("Social").AddComponent<HUDBrightcoButton>();
    engine::GameObject& giftBadge = Badge();
    social.SetPendingGiftBadge(&giftBadge);
    social.Initialize(Popups());
    const struct {
        // All four combinations: the badge shows when a gift or a request waits, and stays hidden
        // only when neither does.
        bool gift, request, shown;
    } friends[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& f : friends) {
        social.UpdateBadge(f.gift, f.request);
        EXPECT_EQ(social.BadgeShown(), f.shown) << f.gift << f.request;
    }
}

}  // namespace
}  // namespace kor
