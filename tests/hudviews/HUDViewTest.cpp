// The main heads-up view's own hiding for the world map and cinematics, over regions that popups
// hide as well; the built display's feature buttons and its token counter.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "foundation/time/Timing.h"
#include "islands/IsometricIsland.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/FlyingCurrency.h"
#include "hudviews/HUDCurrencyBar.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "hudviews/HUDScene.h"
#include "hudviews/HUDView.h"
#include "engine/testing/Harness.h"

namespace kor {
namespace {

class HUDViewTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        StartGameState();
        engine::GameObject& root = engine::GameObject::Create("HUD");
        updater = &root.AddComponent<HUDRegionUpdater>();
        for (HUDRegionType type : {HUDRegionType::Level, HUDRegionType::CurrencyBars, HUDRegionType::MapButton,
                                   HUDRegionType::SettingsButton, HUDRegionType::ShopButton, HUDRegionType::VisitingInfo}) {
            engine::GameObject& object = engine::GameObject::Create("Region" + std::to_string(static_cast<int>(type)), root.GetTransform());
            auto& region = object.AddComponent<HUDRegion>();
            region.SetHudRegion(type);
            region.AddElement(object.AddComponent<HUDRegionElement>());
            updater->AddRegion(region);
            objects[type] = &object;
        }
        view = &root.AddComponent<HUDView>();
        view->SetRegionUpdater(updater);
        view->Initialize(State(), Popups(), nullptr);
    }
    void TearDown() override {
        if (view != nullptr) engine::Object::Destroy(view->GetGameObject());
        Harness().Step();
        testing::GameStateTest::TearDown();
    }
    bool Shown(HUDRegionType type) { return objects[type]->ActiveSelf(); }

    HUDRegionUpdater* updater = nullptr;
    HUDView* view = nullptr;
    std::map<HUDRegionType, engine::GameObject*> objects;
};

TEST_F(HUDViewTest, TheWorldMapAndCinematicsHideTheirRegionsAndPopupsKeepTheirOwn) {
    // The map: its buttons go, the level, balances and settings stay.
    view->UpdateVisibility(true, false);
    EXPECT_TRUE(view->IsHidingHud());
    EXPECT_FALSE(Shown(HUDRegionType::MapButton));
    EXPECT_FALSE(Shown(HUDRegionType::ShopButton));
    EXPECT_TRUE(Shown(HUDRegionType::Level));
    EXPECT_TRUE(Shown(HUDRegionType::SettingsButton));
    // A cinematic while the map is open: everything but the visiting info.
    view->UpdateVisibility(true, true);
    EXPECT_FALSE(Shown(HUDRegionType::Level));
    EXPECT_FALSE(Shown(HUDRegionType::SettingsButton));
    EXPECT_TRUE(objects[HUDRegionType::VisitingInfo]->ActiveSelf());
    // A popup hides the shop button meanwhile.
    int popup = 0;
    updater->RequestHide(&popup, HUDRegionType::ShopButton);
    // The cinematic ends with the map still open: the map's regions alone stay hidden.
    view->UpdateVisibility(true, false);
    EXPECT_TRUE(Shown(HUDRegionType::Level));
    EXPECT_TRUE(Shown(HUDRegionType::SettingsButton));
    EXPECT_FALSE(Shown(HUDRegionType::MapButton));
    // The map closes: the shop button waits for the popup.
    view->UpdateVisibility(false, false);
    EXPECT_FALSE(view->IsHidingHud());
    EXPECT_TRUE(Shown(HUDRegionType::MapButton));
    EXPECT_FALSE(Shown(HUDRegionType::ShopButton));
    updater->RequestShow(&popup);
    EXPECT_TRUE(Shown(HUDRegionType::ShopButton));
}

// The islands' cinematics, as the airship's first arrival plays one: the view follows the island that
// loaded last, hides everything while its cinematic plays and gives the map's regions back to the map.
TEST_F(HUDViewTest, TheLoadedIslandsCinematicHidesEverythingUntilItEnds) {
    IsometricIsland& first = engine::GameObject::Create("Island01").AddComponent<IsometricIsland>();
    IsometricIsland& second = engine::GameObject::Create("Island02").AddComponent<IsometricIsland>();
    int raised = 0;
    first.CinematicPlayingChangedEvent += Callback<void(bool)>([&raised](bool) { ++raised; });

    IsometricIsland::IslandLoadedEvent.Invoke(&first);
    first.SetCinematicPlaying(true);
    first.SetCinematicPlaying(true);  // no change: nothing raised
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(view->IsHidingHud());
    for (HUDRegionType type : {HUDRegionType::Level, HUDRegionType::CurrencyBars, HUDRegionType::SettingsButton,
                               HUDRegionType::MapButton, HUDRegionType::ShopButton})
        EXPECT_FALSE(Shown(type)) << static_cast<int>(type);
    EXPECT_TRUE(Shown(HUDRegionType::VisitingInfo));
    first.SetCinematicPlaying(false);
    EXPECT_FALSE(view->IsHidingHud());
    EXPECT_TRUE(Shown(HUDRegionType::Level));

    // The next island takes over: the first one's cinematic no longer counts, and a loaded island
    // whose cinematic already plays hides the display at once.
    second.SetCinematicPlaying(true);
    IsometricIsland::IslandLoadedEvent.Invoke(&second);
    EXPECT_FALSE(Shown(HUDRegionType::Level));
    first.SetCinematicPlaying(true);
    second.SetCinematicPlaying(false);
    EXPECT_TRUE(Shown(HUDRegionType::Level));
    EXPECT_TRUE(Shown(HUDRegionType::ShopButton));

    // A destroyed view hears no more islands (the event is static and outlives it).
    const std::size_t listeners = IsometricIsland::IslandLoadedEvent.Count();
    engine::Object::Destroy(view->GetGameObject());
    view = nullptr;
    Harness().Step();
    EXPECT_EQ(IsometricIsland::IslandLoadedEvent.Count(), listeners - 1);
    second.SetCinematicPlaying(true);  // nothing follows it any more
    engine::Object::Destroy(second.GetGameObject());
    engine::Object::Destroy(first.GetGameObject());
}

// The tokens an expansion chest pays fly from the chest to the display's token counter, which rises
// only when they land (the game starts with none), with the balances' other counters unmoved.
class HUDSceneTokensTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        StartGameState();
        timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        canvas = &engine::GameObject::Create("HUDCanvas");
        canvas->AddComponent<engine::RectTransform>();
        root = &engine::GameObject::Create("SafeArea", canvas->GetTransform());
        root->AddComponent<engine::RectTransform>();
        auto& regions = canvas->AddComponent<HUDRegionUpdater>();
        built = HUDScene::Build(*root, *canvas, regions, HUDScene::FeatureButtons{});
        built.Animator->Initialize(State().BalanceChangedEvent, *timing);
        built.View->Initialize(State(), Popups(), nullptr);
    }
    void TearDown() override {
        engine::Object::Destroy(*canvas);
        if (engine::GameObject* chest = engine::GameObject::Find("ExpansionChest")) engine::Object::Destroy(*chest);
        Harness().Step();
        timing.reset();
        testing::GameStateTest::TearDown();
    }
    HUDCurrencyBar* Counter(const std::string& currency) const {
        for (HUDCurrencyBar* bar : root->GetComponentsInChildren<HUDCurrencyBar>(true))
            if (bar->CurrencyName() == currency) return bar;
        return nullptr;
    }
    std::size_t IconsInFlight() const { return engine::Object::FindObjectsOfType<FlyingCurrency>().size(); }

    std::unique_ptr<Timing> timing;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* root = nullptr;
    HUDScene::Built built;
};

TEST_F(HUDSceneTokensTest, AChestsTokensFlyToTheTokenCounterWhichRisesOnLanding) {
    HUDCurrencyBar* tokens = Counter("Token");
    ASSERT_NE(tokens, nullptr);
    EXPECT_TRUE(tokens->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(tokens->CurrentValue(), testing::D("0"));
    const Decimal cash = Counter("Cash")->CurrentValue();
    // The chest stands on the island as the source of what it pays, and pays as it does.
    engine::GameObject& chest = engine::GameObject::Create("ExpansionChest");
    chest.AddComponent<engine::RectTransform>();
    auto& source = chest.AddComponent<CurrencyAnimationSource>();
    source.Initialize(&chest);
    State().EarnCurrencies(Currency::TokenCurrency(testing::D("7")), CurrenciesEarnedReason::ExpansionChest,
                           FlyingCurrenciesData(&chest, 1));

    ASSERT_EQ(IconsInFlight(), 1u);
    EXPECT_EQ(tokens->FlyingCurrenciesPlaying(), 1);
    EXPECT_EQ(tokens->EndValue(), testing::D("0"));  // not before it lands
    Harness().StepUntil([tokens] { return tokens->EndValue() == testing::D("7"); }, 300);
    EXPECT_EQ(tokens->EndValue(), testing::D("7"));
    Harness().RunFor(1.0);
    EXPECT_EQ(tokens->CurrentValue(), testing::D("7"));
    EXPECT_EQ(tokens->GetGameObject().GetComponentInChildren<engine::Text>()->GetText(), "7");
    EXPECT_EQ(tokens->FlyingCurrenciesPlaying(), 0);
    EXPECT_EQ(Counter("Cash")->CurrentValue(), cash);
    EXPECT_FALSE(Harness().Log().Contains(engine::LogType::Warning, "No CurrencyAnimationTarget found"));
}

// The level badge's tip shows on a tooltip under the badge and goes again, in the translated text
// and in the publisher's Farsi text of its own (which once stayed hidden under its inactive place).
class HUDSceneLevelTipTest : public HUDSceneTokensTest {};

TEST_F(HUDSceneLevelTipTest, ATapShowsTheExperienceNeededOnItsTooltipAndASecondHidesIt) {
    std::string language = "en";
    built.Level->SetLanguageCode([&language] { return language; });
    const auto named = [this](std::string_view name) -> engine::Transform* {
        for (engine::Transform* transform : root->GetComponentsInChildren<engine::Transform>(true))
            if (transform->GetGameObject().Name() == name) return transform;
        return nullptr;
    };
    engine::Transform* tip = named("LevelTip");
    engine::Transform* rtlTip = named("LevelTipRtl");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(rtlTip, nullptr);
    const std::string needed = std::to_string(State().NextXP());
    struct Case {
        const char* language;
        engine::Transform* shown;
        engine::Transform* other;
        std::string text;
    };
    for (const Case& c : {Case{"en", tip, rtlTip, Localization::Key("jingyan")->Translate() + "  " + needed},
                          Case{"bs", rtlTip, tip, "امتیاز EXP مورد نیاز: " + needed}}) {
        SCOPED_TRACE(c.language);
        language = c.language;
        engine::GameObject& box = c.shown->GetGameObject();
        EXPECT_FALSE(box.ActiveInHierarchy());
        built.Level->ShowTips();
        Harness().Step();
        EXPECT_TRUE(box.ActiveInHierarchy());
        EXPECT_FALSE(c.other->GetGameObject().ActiveInHierarchy());
        // The label sits on the kit's tooltip, which takes no taps meant for the island below.
        auto* back = box.GetComponent<engine::Image>();
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->RaycastTarget());
        auto* label = box.GetComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(label->GetText(), c.text);
        built.Level->ShowTips();
        Harness().Step();
        EXPECT_FALSE(box.ActiveInHierarchy());
    }
}

// The visiting display stands beside the home display rather than under its mirror: in Farsi it
// reads from the right all the same (the visited player's level and name at the top right, the home
// and like buttons at the bottom right), and back in English from the left.
class HUDSceneVisitingTest : public HUDSceneTokensTest {};

TEST_F(HUDSceneVisitingTest, TheVisitingDisplayReadsFromTheRightInRightToLeftLanguages) {
    const auto culture = [](std::string_view identifier) {
        for (const auto* available : Localization::AvailableCultures())
            if (available->Identifier() == identifier) return available;
        return static_cast<const Localization::Culture*>(nullptr);
    };
    engine::GameObject& visiting = built.VisitingView->GetGameObject();
    visiting.SetActive(true);
    const auto anchorX = [&visiting](std::string_view name) {
        for (engine::RectTransform* rect : visiting.GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->GetGameObject().Name() == name) return rect->AnchorMin().x;
        return -1.0f;
    };
    struct Case {
        const char* culture;
        float side;  // the anchor of the parts placed on the left in left-to-right terms
    };
    for (const Case& c : {Case{"Farsi", 1.0f}, Case{"English", 0.0f}}) {
        SCOPED_TRACE(c.culture);
        ASSERT_NE(culture(c.culture), nullptr);
        Localization::SetCurrentCulture(culture(c.culture));
        Harness().Step();
        for (const char* name : {"VisitingInfo", "VisitingCityBars", "HomeButton", "LikeButton", "VisitingLikes"})
            EXPECT_EQ(anchorX(name), c.side) << name;
        EXPECT_EQ(anchorX("VisitingSettingsButton"), 1.0f - c.side);
    }
}

}  // namespace
}  // namespace kor

namespace kor {
namespace {

// A feature button stands only for a feature the game has: without one, nothing on the display opens
// a popup that is not there.
TEST(HUDSceneTest, TheFeatureButtonsStandOnlyForTheFeaturesTheGameHas) {
    engine::testing::Harness harness;
    const char* names[] = {"QuestsButton", "MinigamesButton", "LeaderboardsButton", "SocialButton"};
    struct Case {
        const char* name;
        HUDScene::FeatureButtons features;
        bool built[4];
    };
    for (const Case& c : {Case{"none built", {}, {false, false, false, false}},
                          Case{"quests and friends", {true, false, false, true}, {true, false, false, true}},
                          Case{"all", {true, true, true, true}, {true, true, true, true}}}) {
        engine::GameObject& canvas = engine::GameObject::Create("HUDCanvas");
        engine::GameObject& root = engine::GameObject::Create("SafeArea", canvas.GetTransform());
        auto& regions = canvas.AddComponent<HUDRegionUpdater>();
        HUDScene::Build(root, canvas, regions, c.features);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(root.GetTransform().Find(names[i]) != nullptr, c.built[i]) << c.name << ": " << names[i];
        EXPECT_NE(root.GetTransform().Find("StatusPanel"), nullptr) << c.name;
        engine::Object::Destroy(canvas);
        harness.Step();
    }
}

}  // namespace
}  // namespace kor
