// The building popup: what each content shows (subtitle, management buttons and their taps, the
// statistics block), the statistic rows and values per building kind, the build buttons' texts, and
// storing a building, which puts it into the warehouse before it leaves the island; the upgrade and
// demolish buttons over a real popup queue.
#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "BuildModeTestSupport.h"
#include "analytics/IVideoAdPlacement.h"
#include "buildings/conversion/CurrencyConversionButton.h"
#include "engine/ui/Button.h"
#include "economy/state/CurrencyConversionManager.h"
#include "buildings/popup/BuildingPopup.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "buildings/popup/BuildingPopupStatsContainer.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManagerView.h"

namespace kor::testing {
namespace {

// A null text becomes "(none)", so an expectation table can say "no text shown here" with an
// ordinary string instead of a separate null check.
std::string Text(const ILocalizedStringPtr& text) { return text != nullptr ? text->Translate() : "(none)"; }

// The expectations compare translated, formatted strings, so the fixture pins the language. It
// also offers a building that is past its construction, the starting point of nearly all tests
// here.
class BuildingPopupTest : public BuildModeTest {
protected:
    // The culture is chosen after the base set-up. Expected texts such as "Upgrade to level 1",
    // "1,200" and "5m" hold in English; if no culture has that identifier, the loop changes
    // nothing and the current one stays.
    void SetUp() override {
        BuildModeTest::SetUp();
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
    }
    // The current culture is static state shared by the whole test program, so it is reset here,
    // or the English choice would carry over into tests that run later.
    void TearDown() override {
        Localization::ResetForTesting();
        BuildModeTest::TearDown();
    }
    // Places the named building and skips its construction time. The cast is unchecked, so the
    // name must belong to a building that really is a KorBuilding. Callers that need residential
    // or commercial methods cast the result once more, under the same condition.
    KorBuilding& Finished(const char* name, GridIndex at) {
        auto& building = static_cast<KorBuilding&>(Place(name, at));
        building.BuildFromWarehouse(false, 0);  // opened at once, as a stored building is
        return building;
    }
};

// Describe is static and receives all it needs as arguments: the placed building or null, the
// properties, the content and the number of free warehouse slots. The table can therefore cover
// the popup's state without creating a popup.
TEST_F(BuildingPopupTest, ContentTable) {
    KorBuilding& house = Finished("house", {4, 4});
    KorBuilding& park = Finished("park", {8, 8});
    KorBuilding& tower = Finished("tower", {6, 2});
    // The subtitle names the level that follows the current one, so level 0 gives "Upgrade to
    // level 1".
    house.SetCurrentLevel(0);
    // The building and its properties are separate inputs because a preview has properties but no
    // placed building yet.
    struct Case {
        const char* name;
        const KorBuilding* building;
        const char* properties;
        BuildingPopupContent content;
        std::int32_t vacantSlots;
        const char* subtitle;
        bool management, move, warehouse, demolish, stats;
    };
    // The first two rows differ only in free slots, 1 and 0, and only the warehouse button
    // changes. The "no building" row has a free slot and still loses that button, so a slot alone
    // is not enough: there must be a building to store. In the rows without management the three
    // buttons are off as well.
    const std::vector<Case> cases{
        {"placed house", &house, "house", BuildingPopupContent::Upgrade, 1, "Upgrade to level 1", true, true, true, true, true},
        {"placed house, warehouse full", &house, "house", BuildingPopupContent::Upgrade, 0, "Upgrade to level 1", true, true,
         false, true, true},
        {"park: not movable, no upgrades", &park, "park", BuildingPopupContent::Upgrade, 1, "Level 0", true, false, false,
         true, true},
        {"tower: no upgrades", &tower, "tower", BuildingPopupContent::Upgrade, 1, "Level 0", true, true, true, true,
         true},
        {"no building", nullptr, "house", BuildingPopupContent::Upgrade, 1, "Upgrade to level 1", true, true, false, true,
         true},
        {"activation", &house, "house", BuildingPopupContent::Activate, 1, "Activate", false, false, false, false, true},
        {"preview on grass", nullptr, "house", BuildingPopupContent::Preview, 1, "Must be built on Grass", false, false,
         false, false, true},
        {"preview on any land", nullptr, "tower", BuildingPopupContent::Preview, 1, "(none)", false, false, false, false,
         true},
        {"landmark preview", nullptr, "statue", BuildingPopupContent::LandmarkPreview, 1, "(none)", false, false, false,
         false, true},
    };
    for (const Case& c : cases) {
        const BuildingPopup::ContentState state =
            BuildingPopup::Describe(c.building, Building(c.properties), c.content, c.vacantSlots);
        // The case name is streamed into each check because all rows share these lines; without it
        // a failure would not tell which row broke.
        EXPECT_EQ(Text(state.Subtitle), c.subtitle) << c.name;
        EXPECT_EQ(state.ManagementShown, c.management) << c.name;
        EXPECT_EQ(state.MoveInteractable, c.move) << c.name;
        EXPECT_EQ(state.WarehouseInteractable, c.warehouse) << c.name;
        EXPECT_EQ(state.DemolishInteractable, c.demolish) << c.name;
        EXPECT_EQ(state.StatsShown, c.stats) << c.name;
    }
}

// Rows gets a null building here, so the values must come from the properties alone, as when the
// player looks at something not yet built.
TEST_F(BuildingPopupTest, StatRowsPerKind) {
    using P = BuildingProperty;
    struct Case {
        const char* name;
        const char* properties;
        BuildingPopupContent content;
        std::vector<std::pair<P, std::string>> rows;
    };
    // The rows are compared as a vector, so their order counts too: construction XP comes first in
    // every preview. A value of zero still gets its row, as the park and the statue show with "0".
    // The shop's "1m 30s" is 90 seconds written as a duration.
    const std::vector<Case> cases{
        {"residential preview", "house", BuildingPopupContent::Preview, {{P::ConstructionXp, "20"}, {P::People, "10"}}},
        {"commercial preview", "shop", BuildingPopupContent::Preview,
         {{P::ConstructionXp, "15"}, {P::Profit, "100"}, {P::Employees, "4"}, {P::TimeUntilProfit, "1m 30s"}}},
        {"community preview", "park", BuildingPopupContent::Preview, {{P::ConstructionXp, "0"}, {P::Happiness, "25"}}},
        {"landmark preview", "statue", BuildingPopupContent::LandmarkPreview,
         {{P::ConstructionXp, "0"}, {P::BoostPercentage, "10%"}, {P::BoostReach, "2"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<P, std::string>> rows;
        // Only the property and its value are collected; the bonus and boost columns of a row have
        // tests of their own further down.
        for (const auto& row : BuildingPopupStatsContainer::Rows(nullptr, Building(c.properties), c.content))
            rows.emplace_back(row.Property, Text(row.Value));
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

// The same house is read three times: in the upgrade content, in the activation content and again
// after a boost. With a placed building the value comes from the building, 7 people of at most 10,
// and no construction XP row appears.
TEST_F(BuildingPopupTest, PlacedBuildingsShowTheirOwnValues) {
    auto& house = static_cast<KorResidentialBuilding&>(Finished("house", {4, 4}));
    house.SetMaxPeople(10);
    house.SetPeople(7);
    std::vector<std::string> shown;
    for (const auto& row : BuildingPopupStatsContainer::Rows(&house, Building("house"), BuildingPopupContent::Upgrade))
        shown.push_back(Text(row.Value));
    EXPECT_EQ(shown, std::vector<std::string>{"7/10"});
    // In its activation content a residential building shows its first level's people.
    shown.clear();
    for (const auto& row : BuildingPopupStatsContainer::Rows(&house, Building("house"), BuildingPopupContent::Activate))
        shown.push_back(Text(row.Value));
    EXPECT_EQ(shown, std::vector<std::string>{"10"});
    // A boosted building gets the boost row.
    house.AddBoostPercentage(15);
    const auto rows = BuildingPopupStatsContainer::Rows(&house, Building("house"), BuildingPopupContent::Upgrade);
    // The boost row is appended after the people row. The size is asserted, not merely expected,
    // because the next lines index the second row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Property, BuildingProperty::BoostPercentage);
    EXPECT_EQ(Text(rows[1].Value), "15%");
}

// Three price pairs cover the rules for the two build buttons. A cash price of 1200 is shown with
// a thousands separator and 300 seconds as "5m".
TEST_F(BuildingPopupTest, ButtonTexts) {
    const auto paid = BuildingPopupStatsContainer::Buttons(Currency::CashCurrency(Decimal(1200)), 300,
                                                           Currency::GoldCurrency(Decimal(5)));
    EXPECT_FALSE(paid.Free);
    EXPECT_EQ(Text(paid.CostText), "1,200");
    EXPECT_EQ(Text(paid.DurationText), "5m");
    EXPECT_TRUE(paid.InstantShown);
    EXPECT_EQ(Text(paid.InstantText), "5");
    // A price of zero counts as free and reads "Free" instead of "0". An invalid currency as the
    // instant price means there is no instant offer, so that button is hidden.
    const auto free = BuildingPopupStatsContainer::Buttons(Currency::CashCurrency(Decimal(0)), 60, Currency::Invalid);
    EXPECT_TRUE(free.Free);
    EXPECT_EQ(Text(free.CostText), "Free");
    EXPECT_FALSE(free.InstantShown);
    // The two roles are swapped compared with the case above: an invalid cash price is free as
    // well, and an instant price of zero gold hides the button just as a missing one does.
    const auto zero = BuildingPopupStatsContainer::Buttons(Currency::Invalid, 0, Currency::GoldCurrency(Decimal(0)));
    EXPECT_TRUE(zero.Free);
    EXPECT_FALSE(zero.InstantShown);
}

// A row has three texts: the amount now, what the next level adds, and the part of the amount that
// comes from boosts. The boost part is the amount minus the level's own amount: 13 - 10 = +3 for
// the house and 30 - 25 = +5 for the park, where 10 and 25 are the amounts their previews show.
TEST_F(BuildingPopupTest, UpgradeRowsShowTheNextLevelsGainAndTheBoostsShare) {
    auto& house = static_cast<KorResidentialBuilding&>(Finished("house", {4, 4}));
    KorBuilding& park = Finished("park", {8, 8});
    struct Case {
        const char* name;
        KorBuilding* building;
        std::int32_t level;
        std::int32_t boosted;  // the house's maximum people or the park's happiness
        BuildingPopupContent content;
        std::string value, bonus, boost;
    };
    // The bonus does not depend on the boost: the level 0 house shows "+4" with a maximum of 13
    // and with 10. The activation row ignores both the 5 people living there and the boosted 13,
    // and shows the plain 10.
    const std::vector<Case> cases{
        {"house boosted", &house, 0, 13, BuildingPopupContent::Upgrade, "5/13", "+4", "(+3)"},
        {"house unboosted", &house, 0, 10, BuildingPopupContent::Upgrade, "5/10", "+4", "(none)"},
        {"house at its last level", &house, 1, 14, BuildingPopupContent::Upgrade, "5/14", "(none)", "(none)"},
        {"house activation: no extras", &house, 0, 13, BuildingPopupContent::Activate, "10", "(none)", "(none)"},
        {"park boosted", &park, 0, 30, BuildingPopupContent::Upgrade, "30", "+15", "(+5)"},
        {"park at its last level", &park, 1, 40, BuildingPopupContent::Upgrade, "40", "(none)", "(none)"},
    };
    // Set once for all house rows: it is the number before the slash, and neither the changes of
    // level nor those of the maximum in the loop alter it.
    house.SetPeople(5);
    for (const Case& c : cases) {
        // The level goes in first and the amount after it, so the amount from the table is the
        // last value written before the rows are read.
        c.building->SetCurrentLevel(c.level);
        // The table holds base class pointers, so the address decides which setter applies: the
        // maximum of people exists on the residential type, while happiness is set on the park.
        if (c.building == &house) house.SetMaxPeople(c.boosted);
        else park.SetHappiness(c.boosted);
        const auto rows = BuildingPopupStatsContainer::Rows(c.building, *c.building->BuildingProperties(), c.content);
        // Exactly one row also shows that raising the amount by itself adds no boost row; that row
        // depends on the boost percentage, which this test leaves alone.
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(Text(rows[0].Value), c.value) << c.name;
        EXPECT_EQ(Text(rows[0].Bonus), c.bonus) << c.name;
        EXPECT_EQ(Text(rows[0].Boost), c.boost) << c.name;
    }
}

// The column is a difference between the current amount and the level's own one, so an amount that
// has not been calculated yet would come out negative. Such a building must show no boost text at
// all.
TEST_F(BuildingPopupTest, TheBoostColumnShowsOnlyWhatBoostsAdd) {
    auto& house = static_cast<KorResidentialBuilding&>(Finished("house", {4, 4}));
    KorBuilding& park = Finished("park", {8, 8});
    struct Case {
        const char* name;
        KorBuilding* building;
        std::int32_t value;   // the house's maximum people or the park's happiness
        std::int32_t boost;   // the landmark boost it receives
        std::string shown;
    };
    // The amounts fit the percentages: 10 people plus 30 % are 13, hence "(+3)", and 25 happiness
    // plus 20 % are 30, hence "(+5)".
    const std::vector<Case> cases{
        // A house loaded without its capacity: 0 of 10 is no boost of -10.
        {"house with its capacity not worked out", &house, 0, 0, "(none)"},
        {"house boosted by 30 %", &house, 13, 30, "(+3)"},
        {"park with its happiness not worked out", &park, 0, 0, "(none)"},
        {"park boosted by 20 %", &park, 30, 20, "(+5)"},
    };
    for (const Case& c : cases) {
        // AddBoostPercentage adds to what is there, so the difference to the wanted total is
        // passed. For the house the first case adds 0 and the second 30, which makes the total 30
        // whatever came before.
        c.building->AddBoostPercentage(c.boost - c.building->TotalBoostedPercentage());
        if (c.building == &house) house.SetMaxPeople(c.value);
        else park.SetHappiness(c.value);
        const auto rows = BuildingPopupStatsContainer::Rows(c.building, *c.building->BuildingProperties(),
                                                            BuildingPopupContent::Upgrade);
        // The number of rows varies here, since a building with a boost percentage gets an extra
        // row. The test therefore asks only for a non-empty list and reads the first row, which
        // holds the amount.
        ASSERT_FALSE(rows.empty()) << c.name;
        EXPECT_EQ(Text(rows[0].Boost), c.shown) << c.name;
    }
}

// The gold image is a separate object beside the instant button and not its child, so hiding the
// button does not hide it. The stats block has to switch both.
TEST_F(BuildingPopupTest, TheInstantButtonShowsTheGoldBesideItsPrice) {
    // The sprite collection is created before anything is shown, because filling the block looks
    // up the currency icons. The same collection later supplies the expected sprites.
    auto& icons = CurrencySpriteAssetCollection::AddTo(engine::GameObject::Create("CurrencySprites"));
    auto& stats = engine::GameObject::Create("Stats").AddComponent<BuildingPopupStatsContainer>();
    auto image = [&stats](const char* name) -> engine::Image& {
        return engine::GameObject::Create(name, stats.GetTransform()).AddComponent<engine::Image>();
    };
    engine::Image& cash = image("Cash");
    engine::Image& gold = image("Gold");
    engine::GameObject& instant = engine::GameObject::Create("Instant", stats.GetTransform());
    // Parts passed as null are simply not used by the block, so the test wires up nothing but the
    // images and the button object it checks.
    stats.SetCashButton(nullptr, nullptr, nullptr, &cash);
    stats.SetInstantButton(&instant, nullptr, &gold);
    KorBuilding& house = Finished("house", {4, 4});
    stats.ShowUpgradeContent(house, false);
    EXPECT_TRUE(instant.ActiveSelf());
    EXPECT_TRUE(gold.GetGameObject().ActiveSelf());
    // Both icons must be the smallest size of their currency; another size from the same
    // collection would be a different sprite.
    EXPECT_EQ(gold.GetSprite(), icons.GetCurrencySprite(CurrencyType::Gold, CurrencySpriteSize::Smallest));
    EXPECT_EQ(cash.GetSprite(), icons.GetCurrencySprite(CurrencyType::Cash, CurrencySpriteSize::Smallest));
    // No instant price: the button and its gold go.
    stats.ShowUpgradeContent(house, true);
    EXPECT_FALSE(instant.ActiveSelf());
    EXPECT_FALSE(gold.GetGameObject().ActiveSelf());
    // Showing a house starts a repeating refresh; hiding the block ends it before the test does.
    stats.Hide();
}

// The upload request fires once per fill, so its counter doubles as a count of fills. The test
// moves game time in quarter-second steps and stays clearly below or above each interval, so it
// does not depend on the exact step in which a refill lands.
TEST_F(BuildingPopupTest, StatsBlockRefillsOnGameTimeAndAsksForAnUploadOnEveryFill) {
    auto& stats = engine::GameObject::Create("Stats").AddComponent<BuildingPopupStatsContainer>();
    int uploads = 0;
    stats.SetSaveUploadRequest([&uploads] { ++uploads; });
    // Reads what the block shows at the moment, not what Rows would calculate now. That difference
    // is what reveals a missing or an early refill.
    const auto amounts = [&stats] {
        std::vector<std::string> shown;
        for (const auto& row : stats.ShownRowValues()) shown.push_back(Text(row.Value));
        return shown;
    };

    // A house's people move: its rows are filled again every game second.
    auto& house = static_cast<KorResidentialBuilding&>(Finished("house", {4, 4}));
    house.SetMaxPeople(10);
    house.SetPeople(3);
    stats.ShowUpgradeContent(house, false);
    // Showing a building fills the block at once, without waiting for the first interval.
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(amounts(), std::vector<std::string>{"3/10"});
    house.SetPeople(6);
    // 2 steps of 0.25 s are half a second, too short for the house's interval, so the change from
    // 3 to 6 people is not picked up yet.
    Harness().Step(2, 0.25f);
    EXPECT_EQ(uploads, 1);
    // 3 more steps bring the total to 1.25 s, past the one-second mark but short of the next, so
    // exactly one refill has happened.
    Harness().Step(3, 0.25f);
    EXPECT_EQ(uploads, 2);
    EXPECT_EQ(amounts(), std::vector<std::string>{"6/10"});
    EXPECT_EQ(stats.ShownButtons().CostText->Translate(), "1,200");

    // A finished park waits a minute; showing it stops the house's refresh.
    KorBuilding& park = Finished("park", {8, 8});
    stats.ShowUpgradeContent(park, false);
    EXPECT_EQ(uploads, 3);
    // 232 steps are 58 s, just under the park's minute. Had the house's refresh kept running, the
    // counter would have risen by dozens here.
    Harness().Step(232, 0.25f);
    EXPECT_EQ(uploads, 3);
    // 16 further steps are 4 s, 62 s in total, so the minute has passed exactly once.
    Harness().Step(16, 0.25f);
    EXPECT_EQ(uploads, 4);

    // The building goes away: the refresh ends with it.
    engine::Object::Destroy(park.GetGameObject());
    // 62.5 s is longer than the park's interval, so a refresh that outlived its building would
    // have shown up in the counter.
    Harness().Step(250, 0.25f);
    EXPECT_EQ(uploads, 4);
    EXPECT_FALSE(stats.IsRefreshing());

    // A preview has no building to follow; hiding stops a running refresh.
    stats.ShowPreviewContent(Building("house"));
    // The preview is filled once like any other content, but no refresh is started for it.
    EXPECT_EQ(uploads, 5);
    EXPECT_FALSE(stats.IsRefreshing());
    stats.ShowActivateContent(house);
    EXPECT_TRUE(stats.IsRefreshing());
    stats.Hide();
    // 3 s would bring several refills of a house. The count of 6 comes from the fill by
    // ShowActivateContent alone.
    Harness().Step(12, 0.25f);
    EXPECT_EQ(uploads, 6);
    EXPECT_FALSE(stats.IsRefreshing());
}

// The house and the tower ask for the short interval, a finished park does not. The park appears
// twice to show that the answer depends on the building's state as well as its kind: while
// unfinished it needs the short interval too.
TEST_F(BuildingPopupTest, FrequentRefreshWhileTheNumbersMove) {
    struct Case {
        const char* name;
        bool finished;
        bool frequent;
    };
    const std::vector<Case> cases{
        {"house", true, true}, {"tower", true, true}, {"park", true, false}, {"park", false, true}};
    int column = 0;
    for (const Case& c : cases) {
        // The buildings stay on the grid for the whole loop, so each gets its own place three
        // columns further on: 2, 5, 8 and 11.
        const GridIndex at{2 + 3 * column++, 5};
        KorBuilding& building = c.finished ? Finished(c.name, at) : static_cast<KorBuilding&>(Place(c.name, at));
        if (!c.finished) {
            // Makes sure the plain placement really left the park unfinished; otherwise the last
            // row would repeat the finished park with the opposite expectation.
            ASSERT_NE(building.State(), BuildingState::Normal) << c.name;
        }
        EXPECT_EQ(BuildingPopupStatsContainer::InfoRequiresFrequentRefresh(building), c.frequent) << c.name;
    }
}

// Housing and people come from the house, jobs and employees from the shop. Storing either must
// bring all four island totals back to zero, or the island would keep counting a building that is
// no longer there.
TEST_F(BuildingPopupTest, StoringGivesBackWhatTheBuildingGaveTheIsland) {
    for (const char* name : {"house", "shop"}) {
        SCOPED_TRACE(name);
        KorBuilding& building = Finished(name, {4, 4});
        Harness().RunFor(200.0, 1.0f);  // people move in, employees start
        // Without this check the zeros below would prove nothing, because a building that never
        // contributed would pass as well.
        const bool gaveSomething = _islandState->Housing() > 0 || _islandState->Jobs() > 0;
        ASSERT_TRUE(gaveSomething);
        ASSERT_TRUE(BuildingPopup::StoreInWarehouse(building, *_warehouse));
        // The building leaves the grid with the next step and not within the call, so the totals
        // and the grid are read after it.
        Harness().Step();
        EXPECT_EQ(_islandState->Housing(), 0);
        EXPECT_EQ(_islandState->Population(), 0);
        EXPECT_EQ(_islandState->Jobs(), 0);
        EXPECT_EQ(_islandState->Employees(), 0);
        EXPECT_TRUE(GridContents().empty());
        // Out again for the next one (the warehouse has one slot).
        _warehouse->RemoveBuilding(0, false);
    }
}

// The order matters for saving: the warehouse entry has to exist before the tile goes, so that at
// no moment the building is missing from both places.
TEST_F(BuildingPopupTest, StoringWritesTheWarehouseBeforeTheBuildingLeaves) {
    auto& house = static_cast<KorResidentialBuilding&>(Finished("house", {4, 4}));
    // A level other than the default and the cash mark are set so that the stored entry can be
    // shown to carry them over.
    house.SetCurrentLevel(2);
    house.SetWasBuiltWithCash(true);
    bool onGridWhenStored = false;
    // The handler runs inside StoreInWarehouse and records both facts at that moment. It reads the
    // stored list from the game's storage root and not from the warehouse object, so it proves
    // that the entry was written where it will be saved.
    _warehouse->WarehouseBuildingAddedEvent += [this, &onGridWhenStored](const BuildingProperties&) {
        onGridWhenStored = _grid->GetTileAt({4, 4}) != nullptr &&
                           StorageController::GameRoot()
                                   .GetStorageDict("BuildingWarehouseManager")
                                   .GetList<StorageDictionary>(BuildingWarehouseManager::StoredBuildingsKey)
                                   .size() == 1;
    };
    ASSERT_TRUE(BuildingPopup::StoreInWarehouse(house, *_warehouse));
    EXPECT_TRUE(onGridWhenStored);
    Harness().Step();
    EXPECT_TRUE(GridContents().empty());
    // The grid's saved data must be empty too; an entry left behind there would bring the building
    // back beside its stored copy.
    EXPECT_EQ(_grid->Storage().InternalDictionary()->Size(), 0u);
    ASSERT_EQ(_warehouse->StoredBuildingCount(), 1);
    EXPECT_EQ(_warehouse->StoredBuildings()[0].Level(), 2);
    EXPECT_TRUE(_warehouse->StoredBuildings()[0].IsCashBuilding());
    // The only slot is taken now: a second building stays.
    KorBuilding& other = Finished("tower", {8, 8});
    // A refused store returns false and leaves the grid as it was, so the player does not lose a
    // building to a full warehouse.
    EXPECT_FALSE(BuildingPopup::StoreInWarehouse(other, *_warehouse));
    EXPECT_EQ(GridContents(), std::vector<std::string>{"tower(8,8)"});
}

// The popup over a real popup queue: its buttons run the building's own upgrade and demolition.
class BuildingPopupButtonsTest : public BuildingPopupTest {
protected:
    // The popup gets its view and is added to the manager view before that is initialised with the
    // queue; from then on requests to the queue can open it. The conversion services stay unset
    // here, and tests that need them pass a complete set again.
    void SetUp() override {
        BuildingPopupTest::SetUp();
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        auto& view = canvas.AddComponent<PopupManagerView>();
        engine::GameObject& root = loader_scene::CreateElement("BuildingPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        _popup = &root.AddComponent<BuildingPopup>();
        _popup->SetView(&loader_scene::CreateElement("View", root, {0, 0}, {1, 1}).GetGameObject());
        view.AddPopup(*_popup);
        view.Initialize(Popups(), nullptr);
        BuildingPopup::Services services;
        services.warehouse = _warehouse.get();
        services.gameState = &State();
        services.gameStats = &Stats();
        _popup->SetServices(std::move(services));
        // The generic popups have no view here: the test answers them from the opened requests.
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) {
            // The queue reports every opened popup, including the building popup itself; the cast
            // lets just the generic ones through to the list.
            if (auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(request)) _generic.push_back(generic);
        };
    }
    // A request opens its popup during a step, not within the call. The assert leaves only this
    // helper, so a test goes on after a failed open, with the failure already recorded.
    void Open(KorBuilding& building) {
        Popups().RequestPopup(std::make_shared<BuildingPopupRequest>(building, BuildingPopupContent::Upgrade));
        Harness().Step();
        ASSERT_TRUE(_popup->IsOpen());
    }
    // Currencies can be earned but not set, so the difference to the wanted balance is earned.
    // With 800 cash and 20 gold left and "Cash,2000,Gold,20" wanted, that is 1200 cash and no
    // gold. XP is filtered out, or the difference would take the player's XP away.
    void SetBalance(const char* text) {
        const Currencies wanted = Currencies::Parse(text);
        State().EarnCurrencies(wanted - State().Balance().Filter({"XP"}), CurrenciesEarnedReason::Unknown,
                               FlyingCurrenciesData(nullptr, 0));
    }
    Decimal Balance(const char* name) { return State().Balance().GetValue(name); }

    BuildingPopup* _popup = nullptr;
    std::vector<std::shared_ptr<GenericPopupRequest>> _generic;
};

// A tap on a building opens its popup by what the island's record of the tapped cell says: a
// finished, idle building opens it on the record's building; a record that says it is under
// construction or upgrading opens none (whatever the component thinks).
TEST_F(BuildingPopupButtonsTest, ATapOpensThePopupByTheRecordOfTheTappedCell) {
    struct Case {
        const char* name;
        std::optional<BuildingState> recordState;  // none: as the building wrote it
        bool recordUpgrading;
        bool opens;
    };
    const Case cases[] = {
        {"finished and idle", std::nullopt, false, true},
        {"the record says it is under construction", BuildingState::Constructing, false, false},
        {"the record says it upgrades", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KorBuilding& house = Finished("house", {4, 4});
        // The house is placed at {4, 4}, while its record is looked up by the cell {3, 3}. The
        // pointer must be valid because the next lines write into that record's storage.
        const TileRecord* record = _grid->Model().RecordAt({3, 3});
        ASSERT_NE(record, nullptr);
        // Only the record is changed; the building itself stays finished and idle. The two now
        // disagree, which shows which of them the tap listens to.
        if (c.recordState) record->Storage().Set(TileRecord::StateKey, static_cast<std::int32_t>(*c.recordState));
        // An empty dictionary is enough: that the upgrade entry exists is what marks the record as
        // upgrading, not what it holds.
        if (c.recordUpgrading) record->Storage().Set(TileRecord::UpgradeProcessKey, StorageDictionary());
        house.OnBuildingPressed();
        Harness().Step();
        EXPECT_EQ(_popup->IsOpen(), c.opens);
        if (c.opens) {
            auto request = std::dynamic_pointer_cast<BuildingPopupRequest>(_popup->Request());
            ASSERT_NE(request, nullptr);
            EXPECT_EQ(request->Building(), &house);
        }
        // The popup is closed before its building is destroyed, and the cell is freed so that the
        // next case can place a house there again.
        Popups().CloseAllPopups(true);
        Harness().Step();
        house.DestroyTile();
        Harness().Step();
    }
}

TEST_F(BuildingPopupButtonsTest, UpgradeButtonsRunTheBuildingsUpgradeOrShowWhyNot) {
    struct Case {
        const char* name;
        std::int32_t level;
        bool instant;
        std::int32_t levelAfter;
        bool upgrading;
        int cashAfter;
        int goldAfter;
        const char* refusal;  // the reason popup's body, none when it upgraded
    };
    // house: upgradeCash [1200, 2500], upgradeInstantGold [5, 8], two levels.
    const Case cases[] = {
        {"timed for cash", 0, false, 0, true, 800, 20, nullptr},
        {"at once for gold", 1, true, 2, false, 2000, 12, nullptr},
        {"at its last level", 2, false, 2, false, 2000, 20, "Upgraded to the highest level"},
        {"at its last level, instant", 2, true, 2, false, 2000, 20, "Upgraded to the highest level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same balance, because the successful ones before it have spent
        // cash or gold.
        SetBalance("Cash,2000,Gold,20");
        KorBuilding& house = Finished("house", {4, 4});
        house.SetCurrentLevel(c.level);
        _generic.clear();
        Open(house);
        if (c.instant) {
            // The click handlers are called directly, so the test needs no buttons wired to the
            // popup.
            _popup->OnInstantButtonClicked();
        } else {
            _popup->OnCashButtonClicked();
        }
        Harness().Step(30);
        EXPECT_EQ(house.CurrentLevel(), c.levelAfter);
        EXPECT_EQ(house.IsUpgrading(), c.upgrading);
        EXPECT_EQ(Balance("Cash"), Decimal(c.cashAfter));
        EXPECT_EQ(Balance("Gold"), Decimal(c.goldAfter));
        if (c.refusal != nullptr) {
            // The reason shows over the building popup, which stays open and takes taps again.
            ASSERT_EQ(_generic.size(), 1u);
            EXPECT_EQ(_generic[0]->AnalyticsScreenName(), "building_cant_upgrade");
            EXPECT_EQ(Text(_generic[0]->Body()), c.refusal);
            EXPECT_TRUE(_popup->IsOpen());
            // The busy flag blocks further taps while an action runs. If it stayed set after a
            // refusal, the popup would be open but dead.
            EXPECT_FALSE(_popup->IsBusy());
        } else {
            EXPECT_TRUE(_generic.empty());
            EXPECT_FALSE(_popup->IsOpen());
        }
        Popups().CloseAllPopups(true);
        Harness().Step(30);
        house.DestroyTile();
        Harness().Step();
    }
}

TEST_F(BuildingPopupButtonsTest, DemolishAsksOnceThenRunsTheBuildingsDemolition) {
    KorBuilding& house = Finished("house", {4, 4});
    // The handle reads null once the building is destroyed, so it can be polled safely at the end,
    // when the plain reference no longer refers to a living object.
    engine::Handle<KorBuilding> handle(&house);
    Open(house);
    _popup->OnDemolishButtonClicked();
    _popup->OnDemolishButtonClicked();
    ASSERT_EQ(_generic.size(), 1u) << "a second tap opens no second confirmation";
    EXPECT_EQ(_generic[0]->AnalyticsScreenName(), "building_demolish_confirm");
    // Cancelled: nothing happens, the popup takes taps again.
    _generic[0]->RedButton()->OnClick()();
    // Both cancelling and confirming run through callbacks stored in the request; the test calls
    // them itself, since no generic popup view exists to do it.
    EXPECT_FALSE(_popup->IsBusy());
    EXPECT_EQ(house.State(), BuildingState::Normal);
    // Cancelling frees the building popup, but the confirmation is still open in the queue, so the
    // test closes it before asking again.
    Popups().ClosePopup(_generic[0], true);
    _popup->OnDemolishButtonClicked();
    ASSERT_EQ(_generic.size(), 2u);
    _generic[1]->GreenButton()->OnClick()();
    Harness().Step(30);
    EXPECT_FALSE(_popup->IsOpen());
    // Confirming closes the popup and starts the demolition, but the tile stays on the grid in its
    // new state until the time is up.
    EXPECT_EQ(house.State(), BuildingState::Demolishing);
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(4,4)"}) << "it stands until its timer ends";
    // demolishDurationSeconds 30 on the game clock.
    Harness().StepUntil([&handle] { return handle.Get() == nullptr; }, 40 * 60);
    EXPECT_TRUE(GridContents().empty());
    EXPECT_EQ(_grid->Storage().InternalDictionary()->Size(), 0u);
}

TEST_F(BuildingPopupButtonsTest, ACommercialBuildingOffersConversionsAndShowsTheRunningOne) {
    // The popup receives this manager by pointer, so it has to live for as long as the popup works
    // with it.
    CurrencyConversionManager conversions(State(), _config->CurrencyConversionsProperties());
    engine::GameObject& panel = loader_scene::CreateCanvas("Panel", 50);
    BuildingPopup::View view;
    // Two panels for the two states of the popup: the first takes the offer buttons, the second
    // stands for the conversion that is running. The test keeps the pointers in order to check
    // that exactly one of them is active.
    view.exchange = &loader_scene::CreateElement("Exchange", panel, {0, 0}, {1, 0.5f}).GetTransform();
    view.exchanging = &loader_scene::CreateElement("Exchanging", panel, {0, 0.5f}, {1, 1}).GetGameObject();
    _popup->SetViewParts(view);
    BuildingPopup::Services services;
    services.warehouse = _warehouse.get();
    services.gameState = &State();
    services.gameStats = &Stats();
    services.conversions = &conversions;
    _popup->SetServices(std::move(services));
    // 1000 cash lies between the two prices, so one offer can be paid and the other cannot.
    SetBalance("Cash,1000,Gold,20");
    auto& shop = static_cast<KorCommercialBuilding&>(Finished("shop", {4, 4}));

    // No conversion runs: one offer per conversion, pressable when it can be paid.
    Open(shop);
    ASSERT_EQ(_popup->ConversionButtons().size(), 2u);
    EXPECT_TRUE(view.exchange->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view.exchanging->ActiveSelf());
    std::vector<bool> pressable;
    // The conversion buttons are held through handles, hence Get before the button itself is
    // reached.
    for (const auto& button : _popup->ConversionButtons()) pressable.push_back(button.Get()->GetButton()->Interactable());
    EXPECT_EQ(pressable, (std::vector<bool>{true, false})) << "300 cash can be paid, 5000 not";

    // Pressed: the building pays and converts, and the popup switches to the running conversion.
    _popup->ConversionButtons()[0].Get()->OnClicked();
    Harness().Step();
    ASSERT_NE(shop.CurrencyConversionProcess(), nullptr);
    // 1000 - 300 = 700: the price is taken when the conversion starts, not when it ends.
    EXPECT_EQ(Balance("Cash"), Decimal(700));
    // Unlike an upgrade, a started conversion does not close the popup; it redraws itself around
    // the new state.
    EXPECT_TRUE(_popup->IsOpen());
    EXPECT_TRUE(_popup->Shown().ExchangingShown);
    EXPECT_TRUE(_popup->ConversionButtons().empty());
    EXPECT_FALSE(view.exchange->GetGameObject().ActiveSelf());
    EXPECT_TRUE(view.exchanging->ActiveSelf());
    // A shop that is converting cannot be stored, even though the warehouse has a free slot.
    EXPECT_FALSE(_popup->Shown().WarehouseInteractable);

    // Opened again while it runs: the running view straight away. When it ends, the popup closes.
    Popups().CloseAllPopups(true);
    Harness().Step(30);
    Open(shop);
    EXPECT_TRUE(view.exchanging->ActiveSelf());
    EXPECT_TRUE(_popup->ConversionButtons().empty());
    Harness().RunFor(601.0, 1.0f);
    EXPECT_EQ(shop.CurrencyConversionProcess(), nullptr);
    // A few more steps after the conversion has ended give the popup time to close.
    Harness().Step(30);
    EXPECT_FALSE(_popup->IsOpen());
}

// A rewarded-video placement whose videos end when the test says so.
class ScriptedPlacement final : public IVideoAdPlacement {
public:
    // Not ready while a video is pending, as with a real placement that can play one video at a
    // time. The popup's button follows this through its interactable state.
    bool IsReady() const override { return ready && !pending; }
    // The source is recorded before the outcome is decided, so attempts that fail to start are
    // listed too. When it returns false the callback is dropped, and the caller has to recover
    // without it.
    bool ShowAd(Callback<void(bool success, bool clicked)> callback, VideoSource source) override {
        sources.push_back(source);
        if (!startShows) return false;
        pending = std::move(callback);
        return true;
    }
    Event<void()>& AvailabilityChangedEvent() override { return _changed; }
    void End(bool success) {
        // The callback is taken out and the pending slot emptied before the call, so code reacting
        // to the end of the video already finds the placement ready again. Ending when nothing is
        // pending does nothing.
        auto callback = std::move(pending);
        pending = {};
        if (callback) callback(success, success);
    }

    bool ready = true;
    // False makes ShowAd refuse although the placement reports itself ready, which is the case of
    // a video that fails at the last moment.
    bool startShows = true;
    std::vector<VideoSource> sources;
    Callback<void(bool, bool)> pending;

private:
    Event<void()> _changed;
};

// Three outcomes are played in turn on one running conversion: a video that ends without success,
// one that does not start, and one that plays through. The first two must leave the conversion
// running, so that the third still has something to finish.
TEST_F(BuildingPopupButtonsTest, TheSpeedupVideoFinishesTheRunningConversionOnlyWhenItPlayed) {
    CurrencyConversionManager conversions(State(), _config->CurrencyConversionsProperties());
    engine::GameObject& panel = loader_scene::CreateCanvas("Panel", 50);
    BuildingPopup::View view;
    view.exchange = &loader_scene::CreateElement("Exchange", panel, {0, 0}, {1, 0.5f}).GetTransform();
    view.exchanging = &loader_scene::CreateElement("Exchanging", panel, {0, 0.5f}, {1, 1}).GetGameObject();
    // The speed-up button sits inside the panel of the running conversion, so it appears and
    // disappears with it.
    view.exchangingVideo = &loader_scene::CreateElement("Video", *view.exchanging, {0, 0}, {1, 1})
                                .GetGameObject()
                                .AddComponent<engine::Button>();
    _popup->SetViewParts(view);
    ScriptedPlacement video;
    BuildingPopup::Services services;
    services.warehouse = _warehouse.get();
    services.gameState = &State();
    services.gameStats = &Stats();
    services.conversions = &conversions;
    services.conversionVideo = &video;
    _popup->SetServices(std::move(services));
    SetBalance("Cash,1000,Gold,20");
    auto& shop = static_cast<KorCommercialBuilding&>(Finished("shop", {4, 4}));
    Open(shop);
    _popup->ConversionButtons()[0].Get()->OnClicked();
    Harness().Step();
    ASSERT_NE(shop.CurrencyConversionProcess(), nullptr);
    // The button can be pressed because a conversion runs and the placement is ready.
    EXPECT_TRUE(view.exchangingVideo->Interactable());

    // A video that does not play finishes nothing, and the button can be pressed again.
    _popup->OnSpeedupCurrencyConversionClicked();
    // The popup stays busy from the press until the video's callback arrives, which is what turns
    // the second press below into nothing.
    EXPECT_TRUE(_popup->IsBusy());
    EXPECT_FALSE(view.exchangingVideo->Interactable());
    _popup->OnSpeedupCurrencyConversionClicked();  // a second press while it plays starts nothing
    // One recorded source after two presses proves that the second one did not even reach the
    // placement.
    EXPECT_EQ(video.sources, std::vector<VideoSource>{VideoSource::CurrencyConversionSpeedup});
    video.End(false);
    EXPECT_FALSE(_popup->IsBusy());
    EXPECT_TRUE(view.exchangingVideo->Interactable());
    ASSERT_NE(shop.CurrencyConversionProcess(), nullptr);

    // A video that cannot start leaves the popup usable at once.
    video.startShows = false;
    _popup->OnSpeedupCurrencyConversionClicked();
    // No callback will come for a video that did not start, so the busy state has to be cleared
    // from ShowAd's return value; waiting for the callback would block the popup for good.
    EXPECT_FALSE(_popup->IsBusy());
    ASSERT_NE(shop.CurrencyConversionProcess(), nullptr);

    // A played video finishes the conversion for free; the popup then closes.
    video.startShows = true;
    // The balances are taken just before the video, so the price paid at the start of the
    // conversion does not blur the comparison.
    const Decimal cash = Balance("Cash");
    const Decimal gold = Balance("Gold");
    _popup->OnSpeedupCurrencyConversionClicked();
    video.End(true);
    Harness().Step(30);
    EXPECT_EQ(shop.CurrencyConversionProcess(), nullptr);
    EXPECT_EQ(Balance("Gold"), gold);
    // Gold must be exactly the same, while cash is only bounded from below: finishing may bring
    // cash in but must not cost any.
    EXPECT_GE(Balance("Cash"), cash);
    EXPECT_FALSE(_popup->IsOpen());
}

}  // namespace
}  // namespace kor::testing
