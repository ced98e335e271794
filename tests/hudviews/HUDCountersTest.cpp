// The heads-up display's counters fed by flying currencies over a real game state, on the harness's
// frames: what the counters show when balances change, how icons stream and land, and the level
// badge's way through several levels.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/LevelUpPopupRequest.h"
#include "foundation/time/Timing.h"
#include "presentation/hud/CurrencyAnimator.h"
#include "presentation/ParticleEffects.h"
#include "presentation/hud/FlyingCurrency.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionCurrencyElement.h"
#include "hudviews/HUDCurrencyBar.h"
#include "hudviews/HUDLevelView.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"

namespace kor {
namespace {

using testing::D;

// Runs currency counters and the level badge on a real game state, with the currency animator
// turning balance changes into icons that fly to registered targets. A counter holds the value it
// is heading for and the value it shows; a decrease sets the first at once, an increase when its
// last icon lands. The landing starts a bump, and the counter reports itself busy until that ends.
// The timing checks rest on the durations here, so a changed duration moves the moments they look
// at.
constexpr float FlightSeconds = 0.5f;
// How long the tweener on a counter's icon plays after a landing.
constexpr float BumpSeconds = 0.2f;
// How long the sparkles last, and so how long a landed icon with a trail stays in the scene.
constexpr float TrailSeconds = 0.4f;

// A tweener of `seconds` that fades an image of the object.
tweening::Tweener& TimedTweener(engine::GameObject& object, float seconds) {
    // The fade gives the tweener something to run on; the tests care about how long it plays and
    // not about the image.
    auto& image = object.AddComponent<engine::Image>();
    auto& track = object.AddComponent<tweening::ImageAlphaTweenerTrack>();
    track.SetTrackComponent(&image);
    track.SetFrom(1.0f);
    track.SetTarget(0.5f);
    track.SetDuration(seconds);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(track);
    return tweener;
}

// Has the form the animator expects of an icon template: it is called with a parent and returns
// the new icon, which belongs to the scene.
FlyingCurrency* MakeIcon(engine::Transform& parent) {
    engine::GameObject& object = engine::GameObject::Create("FlyingCurrency", parent);
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    auto& x = object.AddComponent<tweening::RectTransformPositionXTweenerTrack>();
    auto& y = object.AddComponent<tweening::RectTransformPositionYTweenerTrack>();
    // Both axes take the same time, so the icon reaches its target on both at once.
    for (tweening::TweenerTrackBase* track : std::vector<tweening::TweenerTrackBase*>{&x, &y}) track->SetDuration(FlightSeconds);
    x.SetTrackComponent(object.GetComponent<engine::RectTransform>());
    y.SetTrackComponent(object.GetComponent<engine::RectTransform>());
    // Neither track is given a fixed start, as the place an icon sets off from differs from flight
    // to flight.
    x.SetDynamicFrom(true);
    y.SetDynamicFrom(true);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(x);
    tweener.AddTrack(y);
    auto& icon = object.AddComponent<FlyingCurrency>();
    icon.SetParts(&image, &tweener, &x, &y, nullptr);
    return &icon;
}

// An icon that sheds sparkles (the game's trail) as it flies.
FlyingCurrency* MakeIconWithTrail(engine::Transform& parent) {
    // The same icon with a particle system added, so the two differ in what happens after landing:
    // the plain one goes at once, this one waits for its sparkles.
    FlyingCurrency* icon = MakeIcon(parent);
    icon->SetParticleSystem(&ParticleEffects::SparkleTrail(icon->GetGameObject(), nullptr, TrailSeconds));
    return icon;
}

// Supplies the animator with its icon templates and a builder for counters; a test creates the
// counters it needs after the state has started.
class HUDCountersTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        StartGameState();  // 1000 cash, 10 gold, level 1
        timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        animator = &engine::GameObject::Create("CurrencyAnimator").AddComponent<CurrencyAnimator>();
        // Gold is left out on purpose of the tests: the one about an icon that cannot fly depends
        // on gold having no template.
        animator->AddFlyingCurrencyPrefab(CurrencyType::Cash, &MakeIcon);
        animator->AddFlyingCurrencyPrefab(CurrencyType::XP, &MakeIcon);
        animator->AddFlyingCurrencyPrefab(CurrencyType::SilverKey, &MakeIconWithTrail);
        animator->Initialize(State().BalanceChangedEvent, *timing);
    }
    // The animator holds a reference to the timing, so the scene is destroyed and given a frame
    // before the timing is reset.
    void TearDown() override {
        // The scene ends before the game, as in the game.
        std::set<engine::GameObject*> roots;
        engine::Object::ForEachComponent(true, [&roots](engine::Component& component) {
            engine::GameObject* object = &component.GetGameObject();
            while (object->Parent() != nullptr) object = object->Parent();
            roots.insert(object);
            return true;
        });
        // Comes after the walk, with one entry per root, so nothing is destroyed twice or during
        // the walk.
        for (engine::GameObject* root : roots) engine::Object::Destroy(*root);
        Harness().Step();
        timing.reset();
        testing::GameStateTest::TearDown();
    }

    // Builds a complete counter: a target the animator can find by currency type, a label on a
    // child object, and the bar that joins them. Parts and target are set before Initialize, which
    // reads the balance and starts following it.
    HUDCurrencyBar& Bar(const std::string& currency, CurrencyType type) {
        engine::GameObject& object = engine::GameObject::Create(currency + "Bar");
        auto& rect = object.AddComponent<engine::RectTransform>();
        // The test of the flight from a building relies on this x of 100 when it judges how far an
        // icon has come.
        rect.SetAnchoredPosition({100, 600});
        auto& target = object.AddComponent<CurrencyAnimationTarget>();
        target.SetCurrencyType(type);
        target.SetDestination(&rect);
        engine::GameObject& labelObject = engine::GameObject::Create("Label", object.GetTransform());
        labelObject.AddComponent<engine::Text>();
        auto& label = labelObject.AddComponent<LocalizedText>();
        engine::GameObject& icon = engine::GameObject::Create("Icon", object.GetTransform());
        auto& bar = object.AddComponent<HUDCurrencyBar>();
        bar.AddCurrencyAnimationTarget(target);
        bar.SetParts(&TimedTweener(icon, BumpSeconds), currency, &label);
        // Shorter than the 0.3 s the tests wait before they read the value shown.
        bar.SetTweenTime(0.25f);
        bar.Initialize(State());
        return bar;
    }

    // Counts the icon objects in the scene, so one that has landed and waits for its sparkles is
    // still included.
    std::size_t IconsInFlight() const { return engine::Object::FindObjectsOfType<FlyingCurrency>().size(); }

    std::unique_ptr<Timing> timing;
    CurrencyAnimator* animator = nullptr;
};

TEST_F(HUDCountersTest, ADecreaseShowsAtOnceAnIncreaseWhenItsIconLands) {
    HUDCurrencyBar& cash = Bar("Cash", CurrencyType::Cash);
    EXPECT_EQ(cash.CurrentValue(), D("1000"));

    State().SpendCurrencies(Currency::CashCurrency(D("100")), CurrenciesSpentReason::Expansion);
    // The value to reach changes with the spending itself, while the value shown needs the 0.25 s
    // tween and is read after the run below.
    EXPECT_EQ(cash.EndValue(), D("900"));
    EXPECT_EQ(IconsInFlight(), 0u);  // spending never flies
    Harness().RunFor(0.3);
    EXPECT_EQ(cash.CurrentValue(), D("900"));

    State().EarnCurrencies(Currency::CashCurrency(D("100")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 1));
    EXPECT_EQ(IconsInFlight(), 1u);
    EXPECT_EQ(cash.FlyingCurrenciesPlaying(), 1);
    // 0.4 s of a 0.5 s flight, so the icon has not arrived. The next run brings the total to 0.55
    // s, just past the landing and inside the 0.2 s bump.
    Harness().RunFor(FlightSeconds - 0.1);
    EXPECT_EQ(cash.EndValue(), D("900"));  // still on its way
    Harness().RunFor(0.15);
    EXPECT_EQ(cash.EndValue(), D("1000"));
    EXPECT_TRUE(cash.ActiveTweener()->IsPlaying());  // the bump
    // The icon has landed, but the counter stays busy through the bump.
    EXPECT_EQ(cash.FlyingCurrenciesPlaying(), 1);
    // Takes the total to 0.85 s, past flight and bump together at 0.7 s.
    Harness().RunFor(BumpSeconds + 0.1);
    EXPECT_EQ(cash.FlyingCurrenciesPlaying(), 0);
    EXPECT_EQ(cash.CurrentValue(), D("1000"));
    EXPECT_EQ(IconsInFlight(), 0u);
}

TEST_F(HUDCountersTest, AnIconWithATrailHidesOnLandingAndStaysUntilItsSparklesAreDone) {
    HUDCurrencyBar& keys = Bar("SilverKey", CurrencyType::SilverKey);
    // The new game's number of keys is not assumed; the check after the landing is relative to
    // this value.
    const Decimal before = keys.EndValue();
    State().EarnCurrencies(Currency("SilverKey", D("5")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 1));
    ASSERT_EQ(IconsInFlight(), 1u);
    FlyingCurrency* icon = engine::Object::FindObjectsOfType<FlyingCurrency>()[0];
    auto* sparkles = icon->GetComponentInChildren<engine::ParticleSystem>();
    Harness().RunFor(FlightSeconds / 2);
    EXPECT_GT(sparkles->ParticleCount(), 0);  // shed along the way
    Harness().RunFor(FlightSeconds / 2 + 0.05);
    EXPECT_EQ(keys.EndValue(), before + D("5"));  // landed: the counter has it
    ASSERT_EQ(IconsInFlight(), 1u);
    // The image is switched off on landing, so the waiting object shows nothing but its sparkles.
    EXPECT_FALSE(icon->CurrencyImage()->Enabled());
    // Brings the total to 1.0 s, past the 0.5 s flight and the 0.4 s trail.
    Harness().RunFor(TrailSeconds + 0.05);
    EXPECT_EQ(IconsInFlight(), 0u);
}

TEST_F(HUDCountersTest, AStreamOfFiveIconsMovesTheCounterOnlyWithTheLast) {
    HUDCurrencyBar& cash = Bar("Cash", CurrencyType::Cash);
    std::vector<bool> playing;
    // Records each announcement, to show at the end that the whole stream made one start and one
    // stop and did not report per icon.
    cash.FlyingCurrencyPlayingChangedEvent.Add([&playing](bool isPlaying) { playing.push_back(isPlaying); });
    State().EarnCurrencies(Currency::CashCurrency(D("100")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 5));
    EXPECT_EQ(IconsInFlight(), 1u);
    std::size_t most = 0;
    std::int32_t highestCount = 0;
    // Ends when the value changes, with a limit of 60 frames so that a counter that never moves
    // fails the test and does not hang it.
    for (int frame = 0; frame < 60 && cash.EndValue() == D("1000"); ++frame) {
        Harness().Step();
        // Sampled after every frame, because the moment with all five in the air is short: the
        // fifth leaves at about 0.4 s and the first lands at about 0.5 s.
        most = std::max(most, IconsInFlight());
        highestCount = std::max(highestCount, cash.FlyingCurrenciesPlaying());
    }
    // Five icons 0.1 s apart and a 0.5 s flight: all five were in the air at once, each one counted.
    EXPECT_EQ(most, 5u);
    EXPECT_EQ(highestCount, 5);
    // The amount arrives whole with the last icon, going from 1000 to 1100 with no steps of 20
    // between.
    EXPECT_EQ(cash.EndValue(), D("1100"));
    EXPECT_EQ(IconsInFlight(), 0u);  // the fifth was the last to land
    Harness().RunFor(BumpSeconds + 0.1);
    EXPECT_EQ(cash.FlyingCurrenciesPlaying(), 0);
    EXPECT_EQ(playing, (std::vector<bool>{true, false}));
}

TEST_F(HUDCountersTest, NothingFliesForAnAmountOfZeroAndADecreaseIsNeverAppliedTwice) {
    HUDCurrencyBar& cash = Bar("Cash", CurrencyType::Cash);
    // The balance rises by 50 but no icon is asked for, so there is no landing to wait for and the
    // counter must take the amount at once.
    State().EarnCurrencies(Currency::CashCurrency(D("50")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 0));
    EXPECT_EQ(IconsInFlight(), 0u);
    EXPECT_EQ(cash.CurrentValue(), D("1050"));  // at once, without tween
    EXPECT_FALSE(cash.ActiveTweener()->IsPlaying());
    EXPECT_EQ(cash.FlyingCurrenciesPlaying(), 0);

    // A decrease announced with no icons: the counter shows it once.
    const Currencies before = State().Balance();
    const Currencies after = before - Currency::CashCurrency(D("200"));
    // Raises the event by hand without spending, so the state still holds 1050 while the counter
    // goes to 850. Had it applied the 200 twice it would stand at 650.
    State().BalanceChangedEvent.Invoke(before, after, FlyingCurrenciesData(nullptr, 0));
    Harness().RunFor(0.3);
    EXPECT_EQ(cash.EndValue(), D("850"));
    EXPECT_EQ(cash.CurrentValue(), D("850"));
}

TEST_F(HUDCountersTest, AnIncreaseWhoseIconCannotFlyIsStillDelivered) {
    // No icon template for gold: the amount reaches the gold counter at once.
    HUDCurrencyBar& gold = Bar("Gold", CurrencyType::Gold);
    // One icon is asked for and none can be made. The 5 must still be added to the 10 of the new
    // game, and the counter must not be left waiting for a landing.
    State().EarnCurrencies(Currency::GoldCurrency(D("5")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 1));
    EXPECT_EQ(gold.CurrentValue(), D("15"));
    EXPECT_EQ(gold.FlyingCurrenciesPlaying(), 0);
}

TEST_F(HUDCountersTest, ASecondTargetOfATypeIsRefusedAndItsEndLeavesTheFirst) {
    HUDCurrencyBar& cash = Bar("Cash", CurrencyType::Cash);
    CurrencyAnimationTarget* first = animator->RegisteredTarget(CurrencyType::Cash);
    ASSERT_NE(first, nullptr);
    // A second counter for a currency that already has a target; the animator keeps the first.
    HUDCurrencyBar& second = Bar("Cash", CurrencyType::Cash);
    EXPECT_EQ(animator->RegisteredTarget(CurrencyType::Cash), first);
    // The refused target also takes its leave when destroyed, and must not remove a registration
    // that belongs to another.
    engine::Object::Destroy(second.GetGameObject());
    Harness().Step();
    EXPECT_EQ(animator->RegisteredTarget(CurrencyType::Cash), first);

    State().EarnCurrencies(Currency::CashCurrency(D("10")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 1));
    Harness().RunFor(FlightSeconds + 0.1);
    // The icon lands on the first counter, which shows that the registration still works and is
    // not just present.
    EXPECT_EQ(cash.EndValue(), D("1010"));
    // The first one's own end does remove the registration.
    engine::Object::Destroy(cash.GetGameObject());
    Harness().Step();
    EXPECT_EQ(animator->RegisteredTarget(CurrencyType::Cash), nullptr);
}

TEST_F(HUDCountersTest, AnEarnWhoseSourceRegistersInTheSameFrameStartsThereAFrameLater) {
    Bar("Cash", CurrencyType::Cash);
    // Serves by its address alone, as the identity that ties the earning to its source.
    int building = 0;
    State().EarnCurrencies(Currency::CashCurrency(D("10")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(&building, 1));
    EXPECT_EQ(IconsInFlight(), 0u);  // queued for its source
    engine::GameObject& sourceObject = engine::GameObject::Create("Building");
    // Placed before it registers, since the icon starts from the source's position.
    sourceObject.GetTransform().SetPosition({300, 200, 0});
    auto& source = sourceObject.AddComponent<CurrencyAnimationSource>();
    // Registers under the address the earning named, which is what releases the waiting icon on
    // the next frame.
    source.Initialize(&building);
    Harness().Step();
    const std::vector<FlyingCurrency*> icons = engine::Object::FindObjectsOfType<FlyingCurrency>();
    ASSERT_EQ(icons.size(), 1u);
    // It set off from the source (one frame of its flight towards the bar at 100 done).
    EXPECT_GT(icons[0]->GetTransform().Position().x, 250.0f);
}

TEST_F(HUDCountersTest, ACurrencyBarHiddenByAPopupStaysWhileCoinsFlyToIt) {
    HUDCurrencyBar& cash = Bar("Cash", CurrencyType::Cash);
    auto& element = cash.GetGameObject().AddComponent<HUDRegionCurrencyElement>();
    // Tells the region's element which counter to ask whether coins are flying; the region itself
    // sits on the same object and so hides the bar.
    element.SetHudCurrencyTweenHelper(&cash);
    auto& region = cash.GetGameObject().AddComponent<HUDRegion>();
    region.SetHudRegion(HUDRegionType::CurrencyBars);
    region.AddElement(element);
    // Until the region first hides or shows, landing coins leave the counter as the scene made it.
    State().EarnCurrencies(Currency::CashCurrency(D("10")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 1));
    Harness().RunFor(FlightSeconds + BumpSeconds + 0.2);
    EXPECT_TRUE(cash.GetGameObject().ActiveSelf());
    // Its address identifies who asked for the hiding.
    int popup = 0;
    region.RequestHide(&popup);
    EXPECT_FALSE(cash.GetGameObject().ActiveSelf());
    // The request to hide is still in force, yet the bar comes back as soon as an icon sets off,
    // so the coins have somewhere visible to land.
    State().EarnCurrencies(Currency::CashCurrency(D("10")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 1));
    EXPECT_TRUE(cash.GetGameObject().ActiveSelf());
    Harness().RunFor(FlightSeconds + 0.05);
    EXPECT_TRUE(cash.GetGameObject().ActiveSelf());  // the bump after the arrival
    // 0.85 s in total, past flight and bump. The counter is idle again and the pending request
    // takes effect.
    Harness().RunFor(BumpSeconds + 0.1);
    EXPECT_FALSE(cash.GetGameObject().ActiveSelf());
}

// Adds a level badge to the same set-up; the experience icon template is already registered by the
// parent fixture.
class HUDLevelViewTest : public HUDCountersTest {
protected:
    // Wires a badge whose target takes experience, with two tweeners: the short bump on landing
    // and a 0.3 s celebration played when the bar is full. It also gets the popup queue, since it
    // opens the level-up popups itself and waits for them.
    HUDLevelView& Level() {
        engine::GameObject& object = engine::GameObject::Create("Level");
        auto& rect = object.AddComponent<engine::RectTransform>();
        auto& target = object.AddComponent<CurrencyAnimationTarget>();
        target.SetCurrencyType(CurrencyType::XP);
        target.SetDestination(&rect);
        engine::GameObject& labelObject = engine::GameObject::Create("Label", object.GetTransform());
        labelObject.AddComponent<engine::Text>();
        label = &labelObject.AddComponent<LocalizedText>();
        engine::GameObject& barObject = engine::GameObject::Create("Progress", object.GetTransform());
        bar = &barObject.AddComponent<engine::Image>();
        engine::GameObject& icon = engine::GameObject::Create("Icon", object.GetTransform());
        engine::GameObject& celebration = engine::GameObject::Create("LevelUp", object.GetTransform());
        auto& view = object.AddComponent<HUDLevelView>();
        view.AddCurrencyAnimationTarget(target);
        view.SetParts(&TimedTweener(icon, BumpSeconds), label, bar, &TimedTweener(celebration, 0.3f), nullptr);
        view.SetTweenTime(0.25f);
        view.Initialize(State(), Popups());
        return view;
    }
    // The level-up request shown now, or none.
    std::shared_ptr<LevelUpPopupRequest> OpenLevelUp() { return std::dynamic_pointer_cast<LevelUpPopupRequest>(Popups().TopPopup()); }

    // Filled by Level(), so they are null until a test has built the badge.
    LocalizedText* label = nullptr;
    engine::Image* bar = nullptr;
};

TEST_F(HUDLevelViewTest, TwoLevelsGainedAtOnceAreShownOneAfterTheOtherEachWithItsPopup) {
    HUDLevelView& view = Level();
    EXPECT_EQ(view.CurrentlyShowingLevel(), 1);
    std::vector<std::int32_t> visual;
    // This event follows what the badge has shown, unlike the state's level, which is raised by
    // the earning itself.
    State().VisuallyLevelledUpEvent.Add([&visual](std::int32_t level) { visual.push_back(level); });

    // 300 experience: level 3 (thresholds 100 and 250), 50 of the 250 to level 4.
    State().EarnCurrencies(Currency::XPCurrency(D("300")), CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 1));
    // The state is at level 3 already, before the icon has landed, while the badge still has both
    // steps to show.
    ASSERT_EQ(State().Level(), 3);
    Harness().RunFor(FlightSeconds + 0.3 + 0.35);  // flight, fill to the end, celebration
    std::shared_ptr<LevelUpPopupRequest> first = OpenLevelUp();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Level(), 2);
    EXPECT_EQ(first->Reward().GetValue("Cash"), D("20"));
    // The badge takes the new level when the popup opens, but the event for it has to wait until
    // the popup closes.
    EXPECT_EQ(view.CurrentlyShowingLevel(), 2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_TRUE(view.WaitingForPopup());
    // The second level is outstanding all this time, so a badge that did not wait would have
    // replaced the popup or moved on.
    Harness().RunFor(1.0);  // nothing moves while the popup is open
    EXPECT_EQ(OpenLevelUp(), first);

    Popups().ClosePopup(first, true);
    // Closing the popup announces level 2 and restarts the bar within the call, before any frame
    // runs.
    EXPECT_EQ(visual, (std::vector<std::int32_t>{2}));
    EXPECT_LT(bar->FillAmount(), 0.1f);  // the bar starts from 0 again
    // The icon's flight is over, so this round needs the fill and the celebration alone.
    Harness().RunFor(0.3 + 0.35);
    std::shared_ptr<LevelUpPopupRequest> second = OpenLevelUp();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Level(), 3);
    Popups().ClosePopup(second, true);
    // Long enough for the 0.25 s tween from 0 to the final fill.
    Harness().RunFor(0.4);
    EXPECT_EQ(visual, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(OpenLevelUp(), nullptr);
    EXPECT_EQ(view.CurrentlyShowingLevel(), 3);
    // Level 3 starts at 250, so 300 experience leaves 50 of the 250 needed for level 4, a fill of
    // 0.2.
    EXPECT_NEAR(bar->FillAmount(), 50.0f / 250.0f, 0.01f);
}

}  // namespace
}  // namespace kor
