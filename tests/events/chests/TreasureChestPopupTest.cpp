// The chest popup on the frame clock and the engine's injected clock: the order in which a content
// comes out of the chest and the tap gating (three currencies; two taps within the cooldown; one
// landmark and two currencies; two landmarks), the overview's grouping (the gold stack with and
// without a landmark; Gold, Crane and Token; the totals of the buildings), a wooden content restored
// doubled, the video doubling, focus loss, and a close tapped twice giving the content once. The
// contents come from the chest manager's save, as a content left unconsumed by the last session
// does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../daily/DailyRewardsTestSupport.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/events/PointerEventData.h"
#include "events/chests/TreasureChestAnimator.h"
#include "events/chests/TreasureChestManager.h"
#include "events/chests/TreasureChestPopup.h"
#include "events/chests/TreasureChestPopupContentOverview.h"
#include "events/chests/TreasureChestPopupLandmarkView.h"
#include "events/chests/TreasureChestPopupOpeningView.h"
#include "events/chests/TreasureChestPopupRequest.h"
#include "events/chests/TreasureChestRenderer.h"
#include "events/chests/TreasureChestRewardItem.h"
#include "events/chests/TreasureChestRewards.h"
#include "events/chests/TreasureChestView.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/utilities/FPSLimiter.h"
#include "events/rewards/ReceiveRewardPopup.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/hud/CurrencyView.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "quests/tutorial/TutorialIntermediary.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"

namespace kor::testing {
namespace {

// Shorthand for currency lists written as name and amount pairs: C("Cash,100,Token,5") gives 100
// Cash and 5 Token. The order of the pairs matters to the tests, since the currencies come out of
// the chest in that order.
Currencies C(const char* text) { return Currencies::Parse(text); }

// Two ordinary buildings (one bought with cash, one with gold), two landmarks, the four chests and
// their key tables.
constexpr const char* ChestConfig =
    "cottage.type=residential\ncottage.stringReference=building_cottage\ncottage.blocksX=1\ncottage.blocksY=1\n"
    "cottage.surface=Grass\ncottage.constructionCost=Cash,100\ncottage.constructionCostKeysSilver=2\n"
    "villa.type=residential\nvilla.stringReference=building_villa\nvilla.blocksX=1\nvilla.blocksY=1\n"
    "villa.surface=Grass\nvilla.constructionCost=Gold,20\nvilla.constructionCostKeysGold=2\n"
    "lighthouse.type=landmark\nlighthouse.stringReference=building_lighthouse\nlighthouse.blocksX=2\nlighthouse.blocksY=2\n"
    "lighthouse.surface=Grass\nlighthouse.constructionCost=Gold,300\n"
    "fountain.type=landmark\nfountain.stringReference=building_fountain\nfountain.blocksX=2\nfountain.blocksY=2\n"
    "fountain.surface=Grass\nfountain.constructionCost=Gold,150\n"
    "buildingWarehouse.type=buildingWarehouse\nbuildingWarehouse.slotPrices=[100,200]\n"
    "treasureChests.type=treasureChests\n"
    "treasureChests.silverKeyValues=[Cash,100,Gold,2,GoldKey,0.2,Token,3,LevelUp,40]\n"
    "treasureChests.goldKeyValues=[Cash,500,Gold,10,Token,15,LevelUp,8,Crane,5]\n"
    "Wooden.type=treasureChest\nWooden.value=SilverKey,2\nWooden.contains=[Cash]\n"
    "Silver.type=treasureChest\nSilver.cost=SilverKey,10\nSilver.value=SilverKey,10\nSilver.contains=[Cash]\n"
    "Gold.type=treasureChest\nGold.cost=GoldKey,10\nGold.value=GoldKey,10\nGold.contains=[Gold]\n"
    "Platinum.type=treasureChest\nPlatinum.cost=GoldKey,30\nPlatinum.value=GoldKey,30\nPlatinum.contains=[Gold]\n";

// SetUp builds the popup side and the services, but no chest manager. The contents have to be in
// the save before the manager is constructed, so each test calls StartWith with its own contents
// and then drives the popup with taps and frames.
class TreasureChestPopupTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        // The services are built from the bottom up: the tile configuration takes the properties,
        // the warehouse takes both, and the crane manager takes the timing, so each one exists
        // before it is handed on.
        _config = std::make_unique<Properties>(ConfigurationText{ChestConfig}, OrderedStringDictionary());
        _tiles = std::make_unique<PropertiesTileConfiguration>(*_config);
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _warehouse = std::make_unique<BuildingWarehouseManager>(
            StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager"), State(), *_tiles,
            _config->BuildingWarehouseProperties(), Popups());
        _cranes = std::make_unique<CraneManager>(StorageController::GameRoot().GetStorageDict("CraneManager"), *_timing,
                                                 Popups());
        _runner = std::make_unique<RoutineRunner>("ChestTest");
        engine::GameObject::Create("FPSLimiter").AddComponent<FPSLimiter>();
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        _popup = &TreasureChestPopup::Create(canvas);
        _view->AddPopup(*_popup);
        _reward = &ReceiveRewardPopup::Create(canvas);
        _view->AddPopup(*_reward);
        // Both popups are added to the view before it is tied to the popup manager. The reward
        // popup is there for the test that opens a second popup over the chest.
        _view->Initialize(Popups(), nullptr);
        Harness().Step();
    }
    // Runs in reverse of the setup. The popups are cleared and given a frame while the chest
    // manager still exists, then the manager is released, and the runner, cranes and warehouse it
    // was given go last.
    void TearDown() override {
        Popups().ClearAllPopups();
        Harness().Step();
        // The manager exists only once StartWith has run, so a test that stops before that point
        // still tears down.
        if (_manager) _manager->Release();
        _manager.reset();
        // The view sits on the popup canvas, so destroying its object takes both popups with it.
        // The frame after it runs before the services are reset.
        engine::Object::Destroy(_view->GetGameObject());
        Harness().Step();
        _runner.reset();
        _cranes.reset();
        _warehouse.reset();
        GameStatsTest::TearDown();
    }

    // The properties stay owned by the configuration. Tests compare these pointers directly, as in
    // LandmarkView()->Building() == B("lighthouse"), so they rely on a name giving the same object
    // each time.
    const BuildingProperties* B(const char* name) { return _config->GetProperties<BuildingProperties>(name); }

    // The manager restored from a save holding these contents, unconsumed: it shows the first.
    void StartWith(std::vector<std::shared_ptr<TreasureChestRewards>> contents) {
        // The contents are written to this storage first and the manager is then built on the same
        // storage. That order is what makes them look like contents left by an earlier session.
        StorageDictionary storage = StorageController::GameRoot().GetStorageDict("TreasureChestManager");
        storage.Set(TreasureChestManager::UnconsumedRewardsKey, contents,
                    [](const std::shared_ptr<TreasureChestRewards>& rewards) { return rewards->Serialize(); });
        // The services are the fixture's own objects, which must outlive the manager. The video
        // placement is a fake, so a test decides whether a video is ready and how watching it
        // ends; no multipliers are supplied.
        const TreasureChestManager::Services services{
            .gameState = &State(),
            .craneManager = _cranes.get(),
            .warehouse = _warehouse.get(),
            .routineRunner = _runner.get(),
            .popupManager = &Popups(),
            .gameStats = &Stats(),
            .properties = &_config->TreasureChestManagerProperties(),
            .allBuildings = &_config->AllBuildingProperties(),
            .configuration = _tiles.get(),
            .multipliers = nullptr,
            .videoPlacement = &_video,
            .tutorialIntermediary = &_tutorials,
        };
        _manager = std::make_unique<TreasureChestManager>(storage, services, KorGameVersion(1, 7, 0));
        // The popup needs the manager, so it can be initialized only after the manager is built.
        _popup->Initialize(TreasureChestPopup::Services{.Manager = _manager.get(),
                                                        .State = &State(),
                                                        .Stats = &Stats(),
                                                        .Warehouse = _warehouse.get(),
                                                        .Video = &_video,
                                                        .Clocks = _timing.get()});
        // One frame is enough for a stored content to bring the popup up: the tests look at the
        // open popup and its chest straight after StartWith.
        Harness().Step();
    }
    // Wraps a reward in a chest content of the given type. The type matters beyond the picture:
    // the overview stacks gold for a gold chest but not for a silver one.
    static std::shared_ptr<TreasureChestRewards> Content(TreasureChestType type, Reward reward) {
        auto content = std::make_shared<TreasureChestRewards>(type);
        content->Reward() = std::move(reward);
        return content;
    }

    // Dereferences without a check, so it may be used only while the popup has a chest, that is
    // after StartWith with at least one content.
    TreasureChestView& Chest() { return *_popup->Chest(); }
    // A tap on the chest, then frames of the given length.
    void Tap(double thenSeconds = 0.0) {
        // The click handler is called directly, without a raycast. A tap therefore arrives even
        // when the chest's input is disabled, and the chest itself has to refuse it, which the
        // focus test depends on.
        engine::PointerEventData data;
        Chest().OnPointerClick(data);
        // With zero seconds no frame runs, so the test sees what the tap did at once. Otherwise
        // time passes in steps of 0.05 s, so 0.2 s is about four frames.
        if (thenSeconds > 0) Harness().RunFor(thenSeconds, 0.05f);
    }
    void Run(double seconds) { Harness().RunFor(seconds, 0.05f); }
    // The base keys or currency names of the items in the order they come out.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        // A building is listed by its base key and a currency by its item text, which is the
        // amount: Cash,100 followed by a lighthouse reads "100", "lighthouse".
        for (const RewardItemData& item : Chest().Items())
            names.push_back(item.Building != nullptr ? item.Building->BaseKey() : item.Text->Translate());
        return names;
    }
    // Taps that open the chest (two, the cooldown apart) and the opening's end.
    void OpenChest() {
        // The first tap shakes the chest, the second opens it, and opening brings out the first
        // item. The chest is therefore at reward index 1 afterwards, and a test's next tap brings
        // out the second item.
        Tap(0.6);
        Tap(0.6);
    }

    // Members are destroyed in reverse order of declaration, so the configuration, declared first,
    // outlives the tile configuration built from it.
    std::unique_ptr<Properties> _config;
    std::unique_ptr<PropertiesTileConfiguration> _tiles;
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<BuildingWarehouseManager> _warehouse;
    std::unique_ptr<CraneManager> _cranes;
    std::unique_ptr<RoutineRunner> _runner;
    TutorialIntermediary _tutorials;
    FakeVideoPlacement _video;
    std::unique_ptr<TreasureChestManager> _manager;
    // These three are not owned here: they are components on the popup canvas and are gone once
    // TearDown has destroyed it.
    PopupManagerView* _view = nullptr;
    TreasureChestPopup* _popup = nullptr;
    ReceiveRewardPopup* _reward = nullptr;
};

TEST_F(TreasureChestPopupTest, ThreeCurrenciesComeOutOnePerAcceptedTapThenTheChestLeavesForTheOverview) {
    StartWith({Content(TreasureChestType::Silver, Reward(C("Cash,100,SilverKey,3,Token,5")))});
    ASSERT_TRUE(_popup->IsOpen());
    ASSERT_NE(_popup->Chest(), nullptr);
    EXPECT_TRUE(_popup->HoldsUnlimitedFrameRate());
    EXPECT_EQ(_popup->CurrentContent(), TreasureChestPopup::Content::Opening);
    EXPECT_EQ(Order(), (std::vector<std::string>{"100", "3", "5"}));
    std::vector<std::pair<bool, bool>> taps;
    // Records both flags of each tap event, in order, for the comparison at the end of the test.
    // The handler refers to the local vector, so the taps must stay within this test body.
    Chest().TreasureChestTappedEvent += [&taps](bool afterCooldown, bool finalTap) { taps.emplace_back(afterCooldown, finalTap); };
    TreasureChestPopupOpeningView& opening = *_popup->OpeningView();
    EXPECT_TRUE(opening.TapToOpenShown());

    // The first tap only shakes the chest; the second opens it and the opening rewards the first item.
    Tap(0.6);
    EXPECT_FALSE(Chest().ChestOpened());
    // The reward index counts the items that have come out, so it is still 0 while the chest is
    // closed.
    EXPECT_EQ(Chest().RewardIndex(), 0u);
    Tap(0.6);
    EXPECT_TRUE(Chest().ChestOpened());
    EXPECT_EQ(Chest().RewardIndex(), 1u);
    EXPECT_FALSE(opening.TapToOpenShown());
    ASSERT_NE(opening.SingleItem(), nullptr);
    Tap(0.6);
    EXPECT_EQ(Chest().RewardIndex(), 2u);
    // Two of the three items are out, so the popup does not offer to continue yet.
    EXPECT_FALSE(opening.ContinueShown());
    Tap(0.1);  // the last item: the chest closes after it
    EXPECT_EQ(Chest().RewardIndex(), 3u);
    // Gives the closing animation time to finish; the state checked next is its end state.
    Run(1.0);
    EXPECT_EQ(Chest().GetGameObject().GetComponent<TreasureChestAnimator>()->CurrentState(), TreasureChestAnimator::State::Shut);
    EXPECT_TRUE(opening.ContinueShown());
    // An emptied and shut chest does not move on by itself. The popup stays on the opening until
    // the player taps once more.
    EXPECT_EQ(_popup->CurrentContent(), TreasureChestPopup::Content::Opening);
    // One more tap is the continue: the chest leaves, then the overview shows.
    Tap(1.0);
    EXPECT_EQ(_popup->CurrentContent(), TreasureChestPopup::Content::Overview);
    // Five taps in all: two to open, two for the second and third items, and one to continue. They
    // are far enough apart that each reports the cooldown as passed, and only the continue is
    // marked as final.
    EXPECT_EQ(taps, (std::vector<std::pair<bool, bool>>{{true, false}, {true, false}, {true, false}, {true, false}, {true, true}}));
}

TEST_F(TreasureChestPopupTest, TwoTapsWithinTheCooldownRewardOneItemOnceOpenButBothCountBeforeIt) {
    StartWith({Content(TreasureChestType::Silver, Reward(C("Cash,100,SilverKey,3,Token,5")))});
    // Before the chest is open both quick taps reach its animation: the second opens it.
    Tap(0.2);
    // This tap comes 0.2 s after the first, a gap that is too short for a reward once the chest is
    // open.
    Tap(0.05);
    EXPECT_EQ(Chest().GetGameObject().GetComponent<TreasureChestAnimator>()->CurrentState(),
              TreasureChestAnimator::State::Opening);
    Run(0.6);
    ASSERT_TRUE(Chest().ChestOpened());
    // Two taps have brought out one item, because the first item belongs to the opening and not to
    // a tap of its own.
    EXPECT_EQ(Chest().RewardIndex(), 1u);
    // Open: a tap after the cooldown rewards, one 0.2 s after it does not, one after the cooldown does.
    Tap(0.2);
    EXPECT_EQ(Chest().RewardIndex(), 2u);
    // Comes 0.2 s after the accepted tap, so it is refused. The 0.4 s that follow put the next tap
    // 0.6 s after the accepted one, which is past the cooldown.
    Tap(0.4);
    EXPECT_EQ(Chest().RewardIndex(), 2u);
    // No frames are run here, so the index must rise during the tap itself.
    Tap(0.0);
    EXPECT_EQ(Chest().RewardIndex(), 3u);
}

TEST_F(TreasureChestPopupTest, ALandmarkComesOutLastAndIsPresentedBeforeTheOverview) {
    StartWith({Content(TreasureChestType::Gold, Reward(C("Cash,100,Gold,5"), {B("lighthouse")}))});
    EXPECT_EQ(Order(), (std::vector<std::string>{"100", "5", "lighthouse"}));
    OpenChest();
    // Opening gave the cash, so this tap brings out the gold as item 2 and the next one the
    // lighthouse as item 3.
    Tap(0.6);
    EXPECT_EQ(Chest().RewardIndex(), 2u);
    Tap(0.05);
    EXPECT_EQ(Chest().RewardIndex(), 3u);
    EXPECT_FALSE(Chest().InputEnabled());  // the landmark stops the taps
    // The presentation comes in two stages: the background is up about 0.75 s after the landmark's
    // tap, and the landmark view has taken over after a further 0.8 s.
    Run(0.7);
    EXPECT_TRUE(_popup->LandmarkBackgroundShown());
    Run(0.8);
    ASSERT_EQ(_popup->CurrentContent(), TreasureChestPopup::Content::Landmark);
    EXPECT_EQ(_popup->LandmarkView()->Building(), B("lighthouse"));
    // Continuing switches to the overview at once; no frame is run before the check.
    _popup->LandmarkView()->OnContinueClicked();
    EXPECT_EQ(_popup->CurrentContent(), TreasureChestPopup::Content::Overview);
    EXPECT_EQ(_popup->Overview()->ShownLandmark(), B("lighthouse"));
}

TEST_F(TreasureChestPopupTest, OfTwoLandmarksOnlyTheFirstReachedIsPresentedAndTheOverviewShowsBoth) {
    StartWith({Content(TreasureChestType::Platinum, Reward(C("Cash,100"), {B("lighthouse"), B("fountain")}))});
    // Landmarks last, in reverse of their order in the reward.
    EXPECT_EQ(Order(), (std::vector<std::string>{"100", "fountain", "lighthouse"}));
    OpenChest();
    // Opening gave the only currency, so this tap already reaches the first landmark in the order,
    // the fountain.
    Tap(0.05);
    EXPECT_EQ(Chest().RewardIndex(), 2u);
    Run(1.5);
    ASSERT_EQ(_popup->CurrentContent(), TreasureChestPopup::Content::Landmark);
    EXPECT_EQ(_popup->LandmarkView()->Building(), B("fountain"));
    Tap(0.6);  // the chest takes no more taps: the second landmark is not presented
    // The index stays at 2 of 3: the lighthouse never comes out of the chest and is seen only in
    // the overview.
    EXPECT_EQ(Chest().RewardIndex(), 2u);
    _popup->LandmarkView()->OnContinueClicked();
    ASSERT_EQ(_popup->CurrentContent(), TreasureChestPopup::Content::Overview);
    // The overview's landmark place goes to the lighthouse, the first landmark in the reward,
    // although the fountain was the one presented. The fountain becomes the single ordinary
    // building picture, so neither is lost.
    EXPECT_EQ(_popup->Overview()->ShownLandmark(), B("lighthouse"));
    EXPECT_EQ(_popup->Overview()->BuildingPictures(), 1u);
}

TEST_F(TreasureChestPopupTest, TheOverviewGroupsTheContent) {
    struct Case {
        const char* name;
        TreasureChestType type;
        const char* currencies;
        std::vector<const char*> buildings;
        // Empty means that no gold stack is expected, which is different from a stack of zero.
        std::optional<int> goldStack;
        const char* landmark;
        std::vector<std::string> specials;
        std::vector<std::string> listed;  // "name value"
        std::size_t pictures;
        int totalGold, totalCash, rare;
    };
    // The last case traces the totals: two villas at 20 and a lighthouse at 300 make 340 gold, and
    // the cottage makes 100 cash. The rare count of 3 matches the three buildings priced in gold.
    // Only three pictures are expected for four buildings, because the lighthouse has the landmark
    // place.
    const Case cases[] = {
        {"gold chest without a landmark: the gold stack", TreasureChestType::Gold, "Gold,500,Cash,20", {}, 500, nullptr,
         {}, {"Cash 20"}, 0, 0, 0, 0},
        {"gold chest with a landmark: gold in its group", TreasureChestType::Gold, "Gold,500,Cash,20", {"lighthouse"},
         std::nullopt, "lighthouse", {"Gold"}, {"Cash 20"}, 0, 300, 0, 1},
        {"silver chest with gold: no stack", TreasureChestType::Silver, "Gold,500", {}, std::nullopt, nullptr, {"Gold"},
         {}, 0, 0, 0, 0},
        {"Gold, Crane and Token: Token among the others", TreasureChestType::Silver, "Gold,20,Crane,2,Token,7,Cash,50",
         {}, std::nullopt, nullptr, {"Gold", "Crane"}, {"Token 7", "Cash 50"}, 0, 0, 0, 0},
        {"buildings and their totals", TreasureChestType::Platinum, "Cash,10", {"villa", "cottage", "lighthouse", "villa"},
         std::nullopt, "lighthouse", {}, {"Cash 10"}, 3, 340, 100, 3},
    };
    // This content only brings up the popup and its overview. The cases then go straight into that
    // one overview, one after another, so anything left over from an earlier case would fail a
    // later one.
    StartWith({Content(TreasureChestType::Silver, Reward(C("Cash,1")))});
    TreasureChestPopupContentOverview& overview = *_popup->Overview();
    for (const Case& c : cases) {
        Reward::BuildingList buildings;
        for (const char* name : c.buildings) buildings.push_back(B(name));
        overview.Initialize(Content(c.type, Reward(C(c.currencies), buildings)), nullptr);
        overview.SetActive(true);
        Run(0.5);
        EXPECT_EQ(overview.GoldStack().has_value(), c.goldStack.has_value()) << c.name;
        // The check above does not stop the test on a mismatch, so both sides are tested again
        // before either is dereferenced.
        if (c.goldStack && overview.GoldStack()) {
            EXPECT_EQ(*overview.GoldStack(), Decimal(*c.goldStack)) << c.name;
        }
        EXPECT_EQ(overview.ShownLandmark(), c.landmark != nullptr ? B(c.landmark) : nullptr) << c.name;
        EXPECT_EQ(overview.SpecialGroupsShown(), c.specials) << c.name;
        std::vector<std::string> listed;
        for (const Currency& currency : overview.ListedCurrencies())
            listed.push_back(currency.Name() + " " + currency.Value().ToString());
        EXPECT_EQ(listed, c.listed) << c.name;
        EXPECT_EQ(overview.BuildingPictures(), c.pictures) << c.name;
        EXPECT_EQ(overview.BuildingGroupShown(), c.pictures > 0) << c.name;
        EXPECT_EQ(overview.TotalGoldValue(), Decimal(c.totalGold)) << c.name;
        EXPECT_EQ(overview.TotalCashValue(), Decimal(c.totalCash)) << c.name;
        EXPECT_EQ(overview.TotalRareBuildings(), Decimal(c.rare)) << c.name;
        // The totals group belongs to the buildings: it is hidden when all three totals are zero,
        // as in the cases with currencies alone.
        EXPECT_EQ(overview.BottomGroupShown(), c.totalGold + c.totalCash + c.rare > 0) << c.name;
    }
}

TEST_F(TreasureChestPopupTest, AWoodenContentRestoredDoubledShowsTheBadgeAndNoVideoOffer) {
    auto doubled = Content(TreasureChestType::Wooden, Reward(C("Cash,200")));
    // The doubled flag is set in the serialized form and read back by the restoring constructor,
    // so the test covers the path a saved content takes.
    StorageDictionary stored = doubled->Serialize();
    stored.Set(TreasureChestRewards::IsDoubledKey, true);
    auto restored = std::make_shared<TreasureChestRewards>(stored, *_tiles);
    ASSERT_TRUE(restored->IsDoubled());
    // A video is made ready so that the missing button can only come from the content being
    // doubled, not from having no video to show.
    _video.SetReady(true);
    StartWith({restored});
    // Goes to the overview without tapping through the opening, which is covered by the tests
    // above.
    _popup->ShowRewards();
    Run(0.5);
    EXPECT_TRUE(_popup->Overview()->DoubledBadgeShown());
    EXPECT_FALSE(_popup->Overview()->DoubleButtonShown());
    EXPECT_EQ(_popup->Overview()->ListedCurrencies().size(), 1u);
}

TEST_F(TreasureChestPopupTest, AWatchedVideoDoublesTheWoodenContentShownAndGiven) {
    // The video must be ready before the overview is shown for the offer to appear. The mode makes
    // the fake report the video as watched to the end.
    _video.SetReady(true);
    _video.ShowMode = FakeVideoPlacement::Mode::Watched;
    StartWith({Content(TreasureChestType::Wooden, Reward(C("Cash,200")))});
    _popup->ShowRewards();
    Run(0.3);
    TreasureChestPopupContentOverview& overview = *_popup->Overview();
    ASSERT_TRUE(overview.DoubleButtonShown());
    EXPECT_FALSE(overview.DoubledBadgeShown());
    overview.OnWatchVideoForDoubleRewardClicked();
    // Leaves time for the video's result and the doubling to reach the overview, which then lists
    // 400 in place of 200.
    Run(1.5);
    EXPECT_TRUE(overview.DoubledBadgeShown());
    EXPECT_FALSE(overview.DoubleButtonShown());
    ASSERT_EQ(overview.ListedCurrencies().size(), 1u);
    EXPECT_EQ(overview.ListedCurrencies()[0].Value(), Decimal(400));
    // Read after the doubling and before the close, so the 400 gained can only come from closing:
    // the doubling itself does not pay out.
    const Decimal before = State().Balance().GetValue("Cash");
    _popup->OnCloseClicked();
    Run(0.5);
    EXPECT_EQ(State().Balance().GetValue("Cash"), before + Decimal(400));
}

TEST_F(TreasureChestPopupTest, ClosingTwiceGivesTheContentOnce) {
    StartWith({Content(TreasureChestType::Silver, Reward(C("Cash,100,Token,5")))});
    _popup->ShowRewards();
    Run(0.3);
    // The starting balances are taken with the overview already up, so the differences below
    // measure the close alone.
    const Decimal cash = State().Balance().GetValue("Cash");
    const Decimal tokens = State().Balance().GetValue("Token");
    _popup->OnCloseClicked();
    // A single short frame keeps the popup open, so the second tap lands during the close. With a
    // longer run it would reach a popup that is already closed and would test nothing.
    Harness().Step(1, 0.05f);  // the close animation is under way
    EXPECT_TRUE(_popup->IsOpen());
    _popup->OnCloseClicked();
    Run(1.0);
    EXPECT_FALSE(_popup->IsOpen());
    // If the second tap paid as well, the cash would rise by 200 and not by 100.
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash + Decimal(100));
    EXPECT_EQ(State().Balance().GetValue("Token"), tokens + Decimal(5));
    // The content must also leave the unconsumed list, because whatever stays there is shown again
    // from the save.
    EXPECT_TRUE(_manager->UnconsumedRewards().empty());
    EXPECT_FALSE(_popup->HoldsUnlimitedFrameRate());
}

TEST_F(TreasureChestPopupTest, APopupOverTheChestStopsItsTapsUntilItCloses) {
    StartWith({Content(TreasureChestType::Silver, Reward(C("Cash,100,Token,5")))});
    EXPECT_TRUE(Chest().InputEnabled());
    // Not queued: it opens over the chest at once.
    Popups().RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(Reward(C("Cash,1")), false));
    Run(0.5);
    ASSERT_TRUE(_reward->IsOpen());
    // The chest popup stays open underneath. It has lost the focus, and that alone turns the
    // chest's input off.
    EXPECT_FALSE(_popup->IsInFocus());
    EXPECT_FALSE(Chest().InputEnabled());
    // The same two taps that normally open a chest, sent straight to its handler; the chest has to
    // ignore both.
    Tap(0.6);
    Tap(0.6);
    EXPECT_FALSE(Chest().ChestOpened());
    _reward->OnCloseClicked();
    Run(0.8);
    ASSERT_TRUE(_popup->IsOpen());
    EXPECT_TRUE(_popup->IsInFocus());
    EXPECT_TRUE(Chest().InputEnabled());
    // With the focus back, the taps that did nothing under the other popup open the chest.
    OpenChest();
    EXPECT_TRUE(Chest().ChestOpened());
}

// The effects the chest plays in its scene: every tap throws sparkles out where it landed, and an item
// that flies out plays its fountain (from the scene's particle collection) two units above the chest;
// an item without one (experience) plays none.
TEST_F(TreasureChestPopupTest, TapsSparkleWhereTheyLandAndAnItemFliesOutWithItsFountain) {
    // The collection is in the scene and has had a frame before the chest appears, so the chest
    // can find its fountains there.
    ParticlesAssetCollection::AddTo(engine::GameObject::Create("Particles"));
    Harness().Step();
    StartWith({Content(TreasureChestType::Silver, Reward(C("Cash,100,XP,5")))});
    const engine::Vector3 chest = Chest().GetTransform().Position();
    // Each playing effect under the chest, by where it stands.
    const auto effects = [this] {
        std::vector<engine::Vector3> at;
        const engine::Transform& transform = Chest().GetTransform();
        // The effects are looked up among the chest's direct children. Children without spawned
        // particles are passed over, and the first particle system stands for the whole effect, so
        // one that has stopped no longer counts.
        for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
            const engine::Transform& child = transform.GetChild(i);
            const SpawnedParticles* spawned = child.GetGameObject().GetComponent<SpawnedParticles>();
            if (spawned == nullptr || spawned->ParticleSystems().empty()) continue;
            const engine::ParticleSystem* system = spawned->ParticleSystems().front().Get();
            if (system != nullptr && system->IsPlaying()) at.push_back(child.Position());
        }
        return at;
    };
    // Unlike Tap, this sets the world position the pointer hit, which is where the sparkles should
    // appear. The single frame lets the effect start before it is counted.
    const auto tapAt = [this](engine::Vector3 world) {
        engine::PointerEventData data;
        data.PointerCurrentRaycast.WorldPosition = world;
        Chest().OnPointerClick(data);
        Harness().Step(1, 0.05f);
    };
    // How many playing effects stand at a point.
    const auto effectsAt = [&effects](engine::Vector3 point) {
        int count = 0;
        // Only x and y are compared, with a small tolerance for float rounding; depth plays no
        // part.
        for (const engine::Vector3& at : effects())
            if (std::abs(at.x - point.x) < 1e-4f && std::abs(at.y - point.y) < 1e-4f) ++count;
        return count;
    };
    // Off the chest's centre on both axes, so sparkles played at the chest and not at the tap
    // would be noticed.
    const engine::Vector3 aside{chest.x + 0.5f, chest.y + 0.25f, chest.z};
    const engine::Vector3 above{chest.x, chest.y + TreasureChestView::ParticleHeight, chest.z};
    // The first tap on a closed chest brings out no item, so the sparkles are the only effect
    // expected.
    tapAt(aside);
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_EQ(effectsAt(aside), 1);
    Run(1.0);
    EXPECT_TRUE(effects().empty());  // the sparkles are gone again

    // The tap that opens the chest: the cash flies out with its fountain above the chest.
    tapAt(chest);
    EXPECT_EQ(effectsAt(chest), 1);
    Run(0.6);
    ASSERT_TRUE(Chest().ChestOpened());
    ASSERT_EQ(Chest().RewardIndex(), 1u);
    EXPECT_EQ(effectsAt(above), 1);
    // The fountain has to end before the next tap, since the counts below cover all effects under
    // the chest.
    Run(2.0);
    ASSERT_TRUE(effects().empty());

    // The experience: the tap's sparkles and no fountain.
    tapAt(chest);
    EXPECT_EQ(Chest().RewardIndex(), 2u);
    EXPECT_EQ(effectsAt(chest), 1);
    // One effect in total, and it stands where the tap landed, so nothing is playing above the
    // chest for the experience.
    EXPECT_EQ(effects().size(), 1u);
}

// The overview's rows hold only the content shown: shown again (in the same frame, as a restored
// content is when the popup opens, or by the next chest) its buildings and currencies take the rows'
// first places again, and the old ones have left the rows.
TEST_F(TreasureChestPopupTest, TheOverviewsRowsHoldOnlyTheContentShown) {
    StartWith({Content(TreasureChestType::Silver, Reward(C("Cash,1")))});
    TreasureChestPopupContentOverview& overview = *_popup->Overview();
    // The rows are found by the names of their objects and dereferenced directly, so renaming
    // these objects in the overview needs the same change here.
    engine::Transform& other = *overview.GetTransform().Find("Panel")->Find("Other");
    const engine::Transform& buildings = *other.Find("Buildings");
    const engine::Transform& currencies = *other.Find("Currencies");
    const auto show = [&] {
        // In a gold chest without a landmark the gold goes to the stack, so of the three
        // currencies only the keys and the cash take places in the row. That gives the two
        // children expected below, beside the two buildings.
        overview.Initialize(Content(TreasureChestType::Gold, Reward(C("Gold,4,SilverKey,8,Cash,1800"), {B("villa"), B("cottage")})),
                            nullptr);
    };
    show();
    ASSERT_EQ(buildings.ChildCount(), 2u);
    ASSERT_EQ(currencies.ChildCount(), 2u);
    // Reads the horizontal place of each child in a row. The cast relies on the children being
    // laid out with rect transforms.
    const auto xs = [](const engine::Transform& row) {
        std::vector<float> at;
        for (std::size_t i = 0; i < row.ChildCount(); ++i)
            at.push_back(static_cast<const engine::RectTransform&>(row.GetChild(i)).AnchoredPosition().x);
        return at;
    };
    const std::vector<float> buildingPlaces = xs(buildings), currencyPlaces = xs(currencies);
    // No frame has run since the first showing, so the old entries must leave the rows at once. If
    // they stayed until the end of the frame, the new ones would be placed after them and their
    // positions would differ.
    show();
    EXPECT_EQ(xs(buildings), buildingPlaces);
    EXPECT_EQ(xs(currencies), currencyPlaces);
    // Now with frames in between, as when the next chest's content follows.
    Run(0.2);
    show();
    EXPECT_EQ(xs(buildings), buildingPlaces);
    EXPECT_EQ(xs(currencies), currencyPlaces);
}

// A chest content's reward item: a building's picture up to 225 wide with its price, the particles only
// for a landmark; a currency's picture up to 112 wide without a price.
TEST_F(TreasureChestPopupTest, AChestRewardItemSizesByKindAndPricesOnlyBuildings) {
    // An empty save still builds the manager and the popup's services, but there is no content to
    // show, so this test must not use Chest().
    StartWith({});
    engine::GameObject& canvas = loader_scene::CreateCanvas("ItemCanvas", 10);
    // The items arrive as cottage, lighthouse, cash: buildings before currencies, unlike the order
    // in which a chest brings them out. The item indexes in the cases follow this order.
    const std::vector<RewardItemData> items =
        RewardItemData::FromReward(Reward(C("Cash,100"), {B("cottage"), B("lighthouse")}), State(), Stats(), *_warehouse);
    // Must stop the test on failure, because the cases below index into the list.
    ASSERT_EQ(items.size(), 3u);
    struct Case {
        std::size_t item;
        float width;
        bool price;
        bool particles;
        std::string caption;
    };
    const Case cases[] = {
        {0, TreasureChestRewardItem::BuildingMaxImageWidth, true, false, B("cottage")->LocalizedName()->Translate()},
        {1, TreasureChestRewardItem::BuildingMaxImageWidth, true, true, B("lighthouse")->LocalizedName()->Translate()},
        {2, TreasureChestRewardItem::CurrencyMaxImageWidth, false, false, items[2].Text->Translate()},
    };
    for (const Case& c : cases) {
        // Each case builds its own object with all the parts, so a price or particles switched on
        // by one item cannot carry over to the next.
        engine::GameObject& object = kit::Element::At("Item", canvas, {0.5f, 0.5f}, {240, 240}).GetGameObject();
        BuildingImage& picture = BuildingImage::Create(object, "Picture", {0.5f, 0.6f}, {225, 200});
        engine::Text& caption = kit::Label::Plain("Caption", object, {0, 0}, {1, 0.2f}, 20);
        engine::GameObject& priceObject = kit::Element::At("Price", object, {0.5f, 0.1f}, {120, 40}).GetGameObject();
        auto& price = priceObject.AddComponent<CurrencyView>();
        price.SetParts(&kit::Label::Localize(kit::Label::Plain("Amount", priceObject, {0, 0}, {1, 1}, 20)), nullptr,
                       CurrencySpriteSize::Medium);
        engine::GameObject& particles = kit::Element::At("Particles", object, {0.5f, 0.5f}, {240, 240}).GetGameObject();
        auto& item = object.AddComponent<TreasureChestRewardItem>();
        // The parts are handed over before Initialize, which fills the picture and caption and
        // decides whether the price and particles show.
        item.SetContent(&picture, &caption);
        item.SetExtras(&price, &particles);
        item.Initialize(items[c.item]);
        EXPECT_EQ(item.MaxImageWidth(), c.width) << c.caption;
        EXPECT_EQ(item.PriceShown(), c.price) << c.caption;
        // The amount is compared only where a price is shown. The expected text comes from the
        // same formatting function the view offers, so the test does not depend on how amounts are
        // written.
        if (c.price) {
            EXPECT_EQ(price.AmountText()->GetGameObject().GetComponent<engine::Text>()->GetText(),
                      CurrencyView::AmountOf(items[c.item].Price.ToCurrencyType(), items[c.item].Price.Value())->Translate())
                << c.caption;
        }
        EXPECT_EQ(item.ParticlesShown(), c.particles) << c.caption;
        EXPECT_EQ(item.CaptionText(), c.caption);
    }
    // The item's price is the building's construction cost from the configuration, Cash,100 for
    // the cottage.
    EXPECT_EQ(items[0].Price, Currency("Cash", 100));
    // This canvas belongs to the test alone. TearDown destroys only the popup canvas, so it has to
    // be removed here.
    engine::Object::Destroy(canvas);
}

}  // namespace
}  // namespace kor::testing
