// The city bars over the game state's island-wide totals: fills, labels and the happiness face,
// including a city without housing or jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hudviews/HUDGameStateCityProgressBars.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"

namespace kor {
namespace {

// Puts the three city progress bars on a real game state and compares slider fill, label text and
// face sprite with totals written straight into that state. The fixture builds a slider, a label
// and a progress view per bar, hands them to the component that drives them, and keeps raw
// pointers so the tests can read the results. A test has to call the component's Initialize
// itself, which lets totals be set before or after it. Later changes reach the bars without a
// frame being run. The scene is destroyed before the game state it reads.
struct Bar {
    HUDProgressBar* View = nullptr;
    engine::Slider* Slider = nullptr;
    engine::Text* Label = nullptr;
};

class HUDCityBarsTest : public testing::GameStateTest {
protected:
    // The base fixture and the English culture come before any label exists, so the texts built
    // later use one known language. The bars component gets its views and face here but no state
    // yet.
    void SetUp() override {
        testing::GameStateTest::SetUp();
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
        StartGameState();
        happiness = MakeBar("Happiness");
        population = MakeBar("Population");
        jobs = MakeBar("Jobs");
        engine::GameObject& object = engine::GameObject::Create("CityBars");
        face = &object.AddComponent<engine::Image>();
        bars = &object.AddComponent<HUDGameStateCityProgressBars>();
        bars->SetBars(happiness.View, population.View, jobs.View);
        bars->SetHappinessImage(face, low, medium, high);
    }
    // Climbs from each component to its topmost object, and the set keeps one entry for a root
    // reached through many components. Destruction starts after the walk, so the walk never runs
    // over objects that are going away.
    void TearDown() override {
        // The scene ends before the game, as in the game.
        std::set<engine::GameObject*> roots;
        engine::Object::ForEachComponent(true, [&roots](engine::Component& component) {
            engine::GameObject* object = &component.GetGameObject();
            while (object->Parent() != nullptr) object = object->Parent();
            roots.insert(object);
            return true;
        });
        for (engine::GameObject* root : roots) engine::Object::Destroy(*root);
        // Gives the engine a frame to carry out the destruction while the game state still exists.
        Harness().Step();
        Localization::ResetForTesting();
        testing::GameStateTest::TearDown();
    }
    // The label sits on a child object carrying both the plain text and the localized text. The
    // view writes through the localized one, and the tests read the result from the plain one.
    static Bar MakeBar(const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        Bar bar;
        bar.Slider = &object.AddComponent<engine::Slider>();
        engine::GameObject& labelObject = engine::GameObject::Create("Label", object.GetTransform());
        bar.Label = &labelObject.AddComponent<engine::Text>();
        auto& label = labelObject.AddComponent<LocalizedText>();
        bar.View = &object.AddComponent<HUDProgressBar>();
        bar.View->SetParts(&label, bar.Slider);
        return bar;
    }

    Bar happiness, population, jobs;
    // Declared before the sprites cut from it, so it is destroyed after them.
    engine::Texture2D texture{4, 4};
    // The three sprites show the same area of the same texture, so the face checks tell them apart
    // by address alone.
    std::unique_ptr<engine::Sprite> lowSprite = engine::Sprite::Create(&texture, engine::Rect(0, 0, 4, 4));
    std::unique_ptr<engine::Sprite> mediumSprite = engine::Sprite::Create(&texture, engine::Rect(0, 0, 4, 4));
    std::unique_ptr<engine::Sprite> highSprite = engine::Sprite::Create(&texture, engine::Rect(0, 0, 4, 4));
    // Members initialise in declaration order, so these pointers must stay below the owners they
    // are taken from.
    const engine::Sprite* low = lowSprite.get();
    const engine::Sprite* medium = mediumSprite.get();
    const engine::Sprite* high = highSprite.get();
    engine::Image* face = nullptr;
    HUDGameStateCityProgressBars* bars = nullptr;
};

TEST_F(HUDCityBarsTest, ACityWithoutHousingOrJobsHasEmptyBarsAndAMediumFace) {
    // Population and employees without housing or jobs (one divisor 0, the maximum not).
    State().AddGlobalPopulation(5);
    State().AddGlobalEmployees(3);
    // The totals are set before this call, so the bars must pick up what the state already holds.
    bars->Initialize(State());
    EXPECT_FLOAT_EQ(population.Slider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(jobs.Slider->Value(), 0.0f);
    EXPECT_EQ(population.Label->GetText(), "5/0");
    EXPECT_EQ(jobs.Label->GetText(), "3/0");
    EXPECT_FLOAT_EQ(happiness.Slider->Value(), 0.0f);
    // With happiness and housing both 0 the ratio counts as 1, so the label reads 100 percent and
    // the face is medium, although the fill is 0.
    EXPECT_EQ(happiness.Label->GetText(), Localization::Percentage(1.0f, 0)->Translate());
    EXPECT_EQ(face->GetSprite(), medium);
}

TEST_F(HUDCityBarsTest, TheBarsFollowTheTotals) {
    bars->Initialize(State());
    EXPECT_FLOAT_EQ(population.Slider->Value(), 0.0f);  // everything 0
    struct Case {
        int happiness, housing, population, jobs, employees;
        float populationFill, jobsFill;
        const engine::Sprite* face;
    };
    const Case cases[] = {
        {30, 40, 20, 10, 5, 0.5f, 0.5f, medium},  // ratio 0.75: medium
        {20, 40, 40, 10, 10, 1.0f, 1.0f, low},    // ratio 0.5
        {60, 40, 40, 10, 10, 1.0f, 1.0f, high},   // ratio 1.5; the fill stops at 1
    };
    for (const Case& c : cases) {
        // The state offers additions, so each total is moved by the difference to its target: from
        // 30 to 20 happiness adds -10.
        State().AddGlobalHappiness(c.happiness - State().GlobalHappiness());
        State().AddGlobalHousing(c.housing - State().GlobalHousing());
        State().AddGlobalPopulation(c.population - State().GlobalPopulation());
        State().AddGlobalJobs(c.jobs - State().GlobalJobs());
        State().AddGlobalEmployees(c.employees - State().GlobalEmployees());
        // The happiness fill is measured against the largest of these four totals, without the
        // employees: 30 of 40 gives 0.75, and 60 of 60 gives 1. Population is measured against
        // housing, and employees against jobs.
        const float maximum = static_cast<float>(std::max({c.happiness, c.housing, c.population, c.jobs}));
        EXPECT_FLOAT_EQ(happiness.Slider->Value(), std::min(1.0f, c.happiness / maximum)) << c.happiness;
        EXPECT_FLOAT_EQ(population.Slider->Value(), c.populationFill) << c.happiness;
        EXPECT_FLOAT_EQ(jobs.Slider->Value(), c.jobsFill) << c.happiness;
        EXPECT_EQ(face->GetSprite(), c.face) << c.happiness;
        EXPECT_EQ(population.Label->GetText(), std::to_string(c.population) + "/" + std::to_string(c.housing));
    }
    // The last case leaves 60 happiness for 40 housing, so the label goes to 150 percent where the
    // fill stops at 1.
    EXPECT_EQ(happiness.Label->GetText(), Localization::Percentage(1.5f, 0)->Translate());
}

}  // namespace
}  // namespace kor
