// The city advisor: which advice each balance of the city gets, the body's key (with its singular or
// plural form), the building it names, and its popup with the way to the building's preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/CommunityBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "economy/state/KorIslandState.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "quests/advisor/AdvisorWalkerBalloon.h"
#include "quests/advisor/CityAdvisor.h"

namespace kor::testing {
namespace {

// Shops of 10, 25 and 40 jobs at their first level on grass; one of 30 on sand, one of 22 unlocked
// at level 8 and one of 21 that must be activated, none of which may be chosen on a grass island
// at level 1.
constexpr const char* AdvisorConfig =
    "shop10.type=commercial\nshop10.surface=Grass\nshop10.jobs=[10,50]\n"
    "shop40.type=commercial\nshop40.surface=Grass\nshop40.jobs=[40]\n"
    "shop25.type=commercial\nshop25.surface=Grass\nshop25.jobs=[25]\n"
    "beach30.type=commercial\nbeach30.surface=Sand\nbeach30.jobs=[30]\n"
    "late22.type=commercial\nlate22.surface=Grass\nlate22.jobs=[22]\nlate22.unlocks=[8]\n"
    "anyland35.type=commercial\nanyland35.surface=AnyTypeOfLand\nanyland35.jobs=[35]\n"
    "fixed21.type=commercial\nfixed21.surface=Grass\nfixed21.jobs=[21]\nfixed21.gridPositionX=3\nfixed21.gridPositionY=3\n"
    "house.type=residential\nhouse.surface=Grass\nhouse.people=[12]\n"
    "park.type=community\npark.surface=Grass\npark.happiness=[8]\n";

// A text as the tests see it: no translation table is loaded.
std::string KeyText(std::string_view key) { return "[KeyString=" + std::string(key) + "]"; }

// Holds the parsed configuration and one properties object per building, except that the building
// lists keep pointers to these objects and the tests compare addresses. An instance therefore has
// to outlive each list or advisor made from it.
class AdvisorConfiguration {
public:
    // The second source is an empty property text, so what the buildings hold comes from
    // AdvisorConfig or from their own defaults.
    AdvisorConfiguration()
        : _dict(ConfigurationText{AdvisorConfig}, PropertiesDictionary(Parser::ParsePropertyFileFormat(""))),
          Shop10(_dict, "shop10"),
          Shop40(_dict, "shop40"),
          Shop25(_dict, "shop25"),
          Beach30(_dict, "beach30"),
          Late22(_dict, "late22"),
          Fixed21(_dict, "fixed21"),
          AnyLand35(_dict, "anyland35"),
          House(_dict, "house"),
          Park(_dict, "park") {}

private:
    // This has to stay declared before the buildings. Members are initialised in the order of
    // declaration, whatever the initialiser list says, and each building reads from this
    // dictionary in its constructor.
    CombinedPropertiesDictionary _dict;

public:
    const CommercialBuildingProperties Shop10, Shop40, Shop25, Beach30, Late22, Fixed21, AnyLand35;
    const ResidentialBuildingProperties House;
    const CommunityBuildingProperties Park;
};

TEST(CityAdvisorRules, EveryBalanceGetsItsAdvice) {
    struct Row {
        const char* name;
        std::int32_t happiness, housing, jobs, used, unlocked;
        bool landLeft;
        AdviceType type;
        std::int32_t deficiency;  // -1: left as it was
    };
    // Happiness of 95 for housing of 100 still asks for decorations, with a shortfall of 5, while
    // 96 passes. With 3 % of the land free, buying land comes before the missing jobs, but only if
    // land is left to buy. Otherwise the gap between housing and jobs decides: 100 against 80
    // needs 20 jobs, 130 jobs against 100 housing need houses for 30. Once these are equal, 10 %
    // free land is already little enough to advise buying.
    const Row rows[] = {
        {"housing 100, happiness 94", 94, 100, 0, 0, 100, true, AdviceType::BuildDecorations, 6},
        {"happiness 95 is still too little", 95, 100, 100, 0, 100, true, AdviceType::BuildDecorations, 5},
        {"3 % free land, land left", 96, 100, 0, 97, 100, true, AdviceType::BuyLand, -1},
        {"3 % free land, no land left", 96, 100, 80, 97, 100, false, AdviceType::CreateJobs, 20},
        {"housing 100, happiness 120, jobs 80", 120, 100, 80, 0, 100, true, AdviceType::CreateJobs, 20},
        {"jobs above housing", 120, 100, 130, 0, 100, true, AdviceType::BuildHouses, 30},
        {"all zero", 0, 0, 0, 0, 100, true, AdviceType::BuildDecorations, 0},
        {"housing 0, jobs 0, happiness 10", 10, 0, 0, 0, 100, true, AdviceType::AttractPeople, 10},
        {"balanced, 10 % free, land left", 97, 100, 100, 90, 100, true, AdviceType::BuyLand, -1},
        {"balanced, 20 % free, land left", 97, 100, 100, 80, 100, true, AdviceType::ContinueBuilding, -1},
        {"balanced, 10 % free, no land left", 97, 100, 100, 90, 100, false, AdviceType::ContinueBuilding, -1},
        {"balanced, happier than housed", 130, 100, 100, 0, 100, true, AdviceType::AttractPeople, 30},
        {"no unlocked cells: no land rule", 97, 100, 100, 0, 0, true, AdviceType::ContinueBuilding, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The function writes the shortfall only for advice that has one. Starting from -1 shows
        // when it was left alone, which a start of 0 could not, since 0 is a real result in the
        // row where everything is zero.
        std::int32_t deficiency = -1;
        EXPECT_EQ(CityAdvisor::DetermineType(row.happiness, row.housing, row.jobs, row.used, row.unlocked, row.landLeft,
                                             deficiency),
                  row.type);
        EXPECT_EQ(deficiency, row.deficiency);
    }
}

TEST(CityAdvisorRules, TheBodyKeyFollowsTheIslandAndTheQuantity) {
    struct Row {
        AdviceType type;
        std::int32_t deficiency, population, housing, jobs;
        const char* key;
    };
    // Each type looks at its own figure to choose between the wording for a running island and the
    // one for a start from nothing: population for decorations, jobs for CreateJobs, housing for
    // BuildHouses and AttractPeople. The ending "$n" is used from 2 upwards, and both 1 and 0 take
    // "$1". A value outside the enumeration gives an empty key.
    const Row rows[] = {
        {AdviceType::BuildDecorations, 6, 5, 0, 0, "city_advisor_not_happy"},
        {AdviceType::BuildDecorations, 6, 0, 0, 0, "city_advisor_build_decorations"},
        {AdviceType::BuyLand, 0, 5, 5, 5, "city_advisor_expand"},
        {AdviceType::CreateJobs, 20, 0, 0, 3, "city_advisor_jobs_needed$n"},
        {AdviceType::CreateJobs, 1, 0, 0, 3, "city_advisor_jobs_needed$1"},
        {AdviceType::CreateJobs, 0, 0, 0, 3, "city_advisor_jobs_needed$1"},
        {AdviceType::CreateJobs, 20, 0, 0, 0, "city_advisor_make_money"},
        {AdviceType::BuildHouses, 2, 0, 4, 0, "city_advisor_more_people_needed$n"},
        {AdviceType::BuildHouses, 1, 0, 4, 0, "city_advisor_more_people_needed$1"},
        {AdviceType::BuildHouses, 2, 0, 0, 0, "city_advisor_people_needed"},
        {AdviceType::AttractPeople, 10, 0, 3, 0, "city_advisor_atttract_more_people"},
        {AdviceType::AttractPeople, 10, 0, 0, 0, "city_advisor_atttract_people"},
        {AdviceType::ContinueBuilding, 0, 1, 1, 1, "city_advisor_balanced"},
        {static_cast<AdviceType>(9), 0, 1, 1, 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(CityAdvisor::TextKey(row.type, row.deficiency, row.population, row.housing, row.jobs), row.key);
    }
}

TEST(CityAdvisorRules, TheChosenBuildingIsTheSmallestThatReachesTheShortfall) {
    const AdvisorConfiguration config;
    // The list is not sorted by jobs, so the right choice cannot come from taking the first
    // building that fits.
    const std::vector<const BuildingProperties*> shops{&config.Shop40, &config.Beach30, &config.Late22,
                                                       &config.Fixed21, &config.Shop10, &config.Shop25};
    // The cast is unchecked and holds because the lists in this test contain commercial buildings
    // only. Just the first level counts, so Shop10 offers 10 jobs here and not the 50 of its
    // second level.
    const Callback<std::int32_t(const BuildingProperties&)> jobs = [](const BuildingProperties& building) {
        return static_cast<const CommercialBuildingProperties&>(building).EmployeesPerLevel().front();
    };
    const std::unordered_set<SurfaceType> grass{SurfaceType::Grass};
    struct Row {
        std::int32_t deficiency, level;
        const BuildingProperties* chosen;
    };
    // For a shortfall of 20 at level 1 the candidates are 10, 25 and 40 jobs, and 25 is the
    // smallest that is enough. At level 8 the shop with 22 joins them and is closer. A shortfall
    // of 0 is reached by any of them, so the smallest wins.
    const Row rows[] = {
        {20, 1, &config.Shop25},   // not the activatable 21 nor the locked 22
        {20, 8, &config.Late22},   // unlocked now
        {25, 1, &config.Shop25},   // reaching it exactly
        {26, 1, &config.Shop40},
        {0, 1, &config.Shop10},
        {99, 1, &config.Shop40},   // none reaches it: the largest
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.deficiency) + " at level " + std::to_string(row.level));
        EXPECT_EQ(CityAdvisor::ChooseBuilding(shops, jobs, row.deficiency, row.level, grass), row.chosen);
    }
    // On sand the grass shops drop out, and Beach30 meets the shortfall of 30 exactly.
    EXPECT_EQ(CityAdvisor::ChooseBuilding(shops, jobs, 30, 1, {SurfaceType::Sand}), &config.Beach30);
    // Fixed21 would cover a shortfall of 1, but a building that must be activated is no candidate,
    // and without candidates the result is null, not the largest building.
    EXPECT_EQ(CityAdvisor::ChooseBuilding({&config.Fixed21}, jobs, 1, 1, grass), nullptr);
    // A building for any land counts on a grid with land of any kind, and on no other.
    const std::vector<const BuildingProperties*> withAnyLand{&config.Shop40, &config.AnyLand35, &config.Shop25};
    // AnyLand35 competes with the grass shops on equal terms: for 30 jobs, 25 is too few and 35 is
    // closer than 40.
    EXPECT_EQ(CityAdvisor::ChooseBuilding(withAnyLand, jobs, 30, 1, grass), &config.AnyLand35);
    EXPECT_EQ(CityAdvisor::ChooseBuilding({&config.AnyLand35}, jobs, 30, 1, {SurfaceType::Sand}), &config.AnyLand35);
    EXPECT_EQ(CityAdvisor::ChooseBuilding({&config.AnyLand35}, jobs, 30, 1, {SurfaceType::Water}), nullptr);
    // A grid without any surface has no land either, so the building is not chosen.
    EXPECT_EQ(CityAdvisor::ChooseBuilding({&config.AnyLand35}, jobs, 30, 1, {}), nullptr);
}

// Runs the advisor against the game state, statistics and popup manager of the base fixture.
// SetCity sets the balance, the advisor opens its popups through the manager, and the handler
// added in SetUp records each one in _opened. The island is supplied by a function that reads the
// fixture's fields when it is called, so a test can still change _loaded or _landLeft after SetUp.
class CityAdvisorTest : public GameStatsTest {
protected:
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        _island.Initialize(IslandStateStorage("Island01"), State(), 0, true);
        _advisor = std::make_unique<CityAdvisor>(
            Stats(), State(), &Popups(),
            CityAdvisor::Buildings{{&_config.Park}, {}, {&_config.Shop10, &_config.Shop25, &_config.Shop40}, {&_config.House}},
            [this]() -> std::optional<CityAdvisor::Island> {
                // An empty result is how the advisor learns that no island is loaded.
                if (!_loaded) return std::nullopt;
                return CityAdvisor::Island{&_island, &_surfaces, _landLeft};
            });
        // The popups are kept in the order they opened, so the last entry is the newest one.
        Popups().PopupOpenedEvent.Add([this](const PopupRequestPtr& request) { _opened.push_back(request); });
    }
    void TearDown() override {
        // The advisor was built on the statistics, state and popup manager of the base fixture, so
        // it is released before the base tears them down.
        _advisor.reset();
        GameStatsTest::TearDown();
    }
    // Brings the city's totals to the given values. The state is changed by adding, so the
    // difference to the current total is added: going from 120 to 0 adds -120. This lets a test
    // call it repeatedly.
    void SetCity(std::int32_t happiness, std::int32_t housing, std::int32_t jobs, std::int32_t used,
                 std::int32_t unlocked) {
        State().AddGlobalHappiness(happiness - State().GlobalHappiness());
        State().AddGlobalHousing(housing - State().GlobalHousing());
        State().AddGlobalJobs(jobs - State().GlobalJobs());
        Stats().SetNumberOfUsedElements(used);
        Stats().SetNumberOfUnlockedElements(unlocked);
    }
    // Returns null both when nothing has opened and when the newest popup is of another type, so
    // callers check for null before using it.
    std::shared_ptr<GenericPopupRequest> LastGeneric() const {
        return _opened.empty() ? nullptr : std::dynamic_pointer_cast<GenericPopupRequest>(_opened.back());
    }

    // Declared before _advisor and therefore destroyed after it, since the advisor holds pointers
    // to these buildings.
    const AdvisorConfiguration _config;
    KorIslandState _island;
    std::unordered_set<SurfaceType> _surfaces{SurfaceType::Grass};
    bool _loaded = true;
    bool _landLeft = true;
    std::unique_ptr<CityAdvisor> _advisor;
    std::vector<PopupRequestPtr> _opened;
};

TEST_F(CityAdvisorTest, AdviceWithABuildingOffersItsPreview) {
    SetCity(120, 100, 80, 0, 100);
    // The totals decide the type of advice, but the island's own jobs decide the wording. Without
    // these the key would be "city_advisor_make_money", the text for an island that has no jobs
    // yet.
    _island.AddJobs(3);
    _advisor->Show();
    ASSERT_EQ(_advisor->AdviceType(), AdviceType::CreateJobs);
    EXPECT_EQ(_advisor->CurrentAdvice()->textKey, "city_advisor_jobs_needed$n");
    // Shop10 offers too few jobs for the shortfall and Shop40 more than Shop25, which is already
    // enough.
    EXPECT_EQ(_advisor->CurrentAdvice()->advicedBuilding, &_config.Shop25);
    auto popup = LastGeneric();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->AnalyticsScreenName(), "city_advisor");
    EXPECT_EQ(popup->Title()->ToString(), KeyText("city_advisor"));
    EXPECT_EQ(popup->GreenButton()->Text()->ToString(), KeyText("build"));
    ASSERT_TRUE(popup->RedButton().has_value());
    EXPECT_EQ(popup->RedButton()->Text()->ToString(), KeyText("perhaps_later"));

    // The advisor moves on; the button still opens the named building.
    SetCity(0, 0, 0, 0, 100);
    _advisor->UpdateAdvice();
    // The first pair of parentheses fetches the button's callback and the second runs it.
    popup->GreenButton()->OnClick()();
    auto preview = std::dynamic_pointer_cast<BuildingPopupRequest>(_opened.back());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->BuildingProperties(), &_config.Shop25);
    EXPECT_EQ(preview->Content(), BuildingPopupContent::Preview);
}

TEST_F(CityAdvisorTest, AdviceWithoutABuildingOnlyThanks) {
    // Happiness of 96 for housing of 100 is enough, and 97 of 100 cells in use leave 3 % free, so
    // land comes before the 100 missing jobs. This advice names no building, which leaves a single
    // button.
    SetCity(96, 100, 0, 97, 100);
    _advisor->Show();
    EXPECT_EQ(_advisor->AdviceType(), AdviceType::BuyLand);
    auto popup = LastGeneric();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Body()->ToString(), KeyText("city_advisor_expand"));
    EXPECT_EQ(popup->GreenButton()->Text()->ToString(), KeyText("thank_you"));
    EXPECT_FALSE(popup->RedButton().has_value());
    // The count is taken after the advice popup has opened, so it shows that the click itself
    // opens nothing further.
    const std::size_t opened = _opened.size();
    popup->GreenButton()->OnClick()();
    EXPECT_EQ(_opened.size(), opened);
}

TEST_F(CityAdvisorTest, WithoutAnIslandNothingShowsAndTheBalloonStillRefreshesTheType) {
    _loaded = false;
    SetCity(10, 0, 0, 0, 100);
    _advisor->Show();
    EXPECT_TRUE(_opened.empty());
    // Show leaves no advice behind either, so users of CurrentAdvice have to expect null.
    EXPECT_EQ(_advisor->CurrentAdvice(), nullptr);
    // The type depends on the city's totals and not on an island: happiness of 10 without housing
    // or jobs gives AttractPeople.
    _advisor->UpdateAdvice();
    EXPECT_EQ(_advisor->AdviceType(), AdviceType::AttractPeople);
}

TEST_F(CityAdvisorTest, TheAdvisorBalloonShowsTheAdviceAndRemembersIt) {
    // Both cooldowns are zero, so at the end of the test the repeated advice is the one thing that
    // can hold the balloon back, not a waiting time.
    const PropertiesDictionary dict(Parser::ParsePropertyFileFormat(
        "advisor.type=walkerBalloon\nadvisor.balloonType=Advisor\nadvisor.groupType=Advisor\n"
        "advisor.cooldownAfterClickMinutes=0\nadvisor.cooldownAfterShowMinutes=0\n"));
    const WalkerBalloonProperties properties(dict, "advisor");
    WalkerBalloonServices services;
    services.gameState = &State();
    services.popupManager = &Popups();
    services.routineRunner = &Runner();
    SetCity(94, 100, 0, 0, 100);
    AdvisorWalkerBalloon balloon(properties, services, *_advisor);
    // The test does not call Show or UpdateAdvice itself. The balloon brings the advice up to
    // date, and the two expectations that follow rely on this having happened.
    EXPECT_TRUE(balloon.IsAvailable());
    EXPECT_EQ(_advisor->AdviceType(), AdviceType::BuildDecorations);
    EXPECT_EQ(_advisor->CurrentAdvice()->deficiency, 6);
    // Collecting opens the advice popup and stores its type, which the balloon later compares with
    // the current advice.
    balloon.Collect();
    EXPECT_EQ(balloon.ShownAdviceType(), AdviceType::BuildDecorations);
    ASSERT_NE(LastGeneric(), nullptr);
    // The translation names the building: the body is the key's format filled with the park's name.
    EXPECT_EQ(_advisor->CurrentAdvice()->advicedBuilding, &_config.Park);
    // The key and the building's name are searched for separately, so the test does not depend on
    // how the two are joined when no translation is loaded.
    const std::string body = LastGeneric()->Body()->ToString();
    EXPECT_NE(body.find(KeyText("city_advisor_build_decorations")), std::string::npos) << body;
    EXPECT_NE(body.find(_config.Park.LocalizedName()->ToString()), std::string::npos) << body;
    // The same balloon would not offer the same advice again.
    EXPECT_FALSE(balloon.IsAvailable());
}

}  // namespace
}  // namespace kor::testing
