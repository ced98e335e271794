// The upgrade sign on a building: its look for a level (the colour thirds, the maximum level's
// sparkles in place of the plaques, the mirroring), its sparkles stopping while hidden, and when the
// building shows it (the level-0 sign for a player of level 10 who can pay, never on a decoration or
// an inactive building); and the experience an activation pays, once, only for a timed activation
// below the maximum player level, with its sound even where the building has no plings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityTestSupport.h"
#include "buildings/particles/BuildingParticles.h"
#include "buildings/upgradesign/UpgradeSign.h"
#include "buildings/upgradesign/UpgradeSignLevelText.h"
#include "currency/CurrenciesEarnedReason.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "currency/FlyingCurrenciesData.h"

namespace kor::testing {
namespace {

const engine::Color Low(0.8f, 0.5f, 0.3f);
const engine::Color Mid(0.8f, 0.8f, 0.9f);
const engine::Color High(1.0f, 0.8f, 0.2f);

// A sign as the building template makes it, without pictures, under `parent`.
UpgradeSign& MakeSign(engine::GameObject& parent) {
    engine::GameObject& object = engine::GameObject::Create("UpgradeSign", parent.GetTransform());
    auto& level0 = engine::GameObject::Create("Level0", object.GetTransform()).AddComponent<engine::SpriteRenderer>();
    auto& upgraded = engine::GameObject::Create("Upgraded", object.GetTransform()).AddComponent<engine::SpriteRenderer>();
    upgraded.GetGameObject().SetActive(false);
    auto& text = engine::GameObject::Create("Level", upgraded.GetTransform()).AddComponent<UpgradeSignLevelText>();
    auto& particles = engine::GameObject::Create("Particles", parent.GetTransform()).AddComponent<BuildingParticles>();
    auto& sign = object.AddComponent<UpgradeSign>();
    sign.SetParts(&level0, &upgraded, &text, &particles);
    sign.SetColors(Low, Mid, High);
    return sign;
}

bool Shown(const engine::Component* part) { return part->GetGameObject().ActiveSelf(); }

// On the frame harness of the city tests, for the sparkles' routine.
class UpgradeSignLookTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        engine::GameObject& root = engine::GameObject::Create("Building");
        _objects.emplace_back(&root);
        _sign = &MakeSign(root);
    }
    UpgradeSign* _sign = nullptr;
};

TEST_F(UpgradeSignLookTest, TheLevelsColourFollowsItsThirdAndTheMaximumSparklesInstead) {
    struct Case {
        int level, maxLevel;
        const engine::Color* color;  // none: the maximum level's look
    };
    const std::vector<Case> cases{{32, 100, &Low},  {33, 100, &Mid},  {65, 100, &Mid},
                                  {66, 100, &High}, {99, 100, &High}, {100, 100, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        _sign->UpdateSign(false, c.level, c.maxLevel);
        EXPECT_TRUE(Shown(_sign));
        EXPECT_FALSE(Shown(_sign->IconLevel0()));
        if (c.color != nullptr) {
            EXPECT_TRUE(Shown(_sign->IconUpgraded()));
            EXPECT_EQ(_sign->CurrentLevelText()->Text(), std::to_string(c.level));
            EXPECT_EQ(_sign->CurrentLevelText()->FaceColor(), *c.color);
            EXPECT_EQ(_sign->CurrentLevelText()->DigitRenderers().size(), std::to_string(c.level).size());
            EXPECT_FALSE(_sign->PlaysParticles());
        } else {
            // Both plaques give way to the sparkles; the number is left as it was.
            EXPECT_FALSE(Shown(_sign->IconUpgraded()));
            EXPECT_EQ(_sign->CurrentLevelText()->Text(), "99");
            EXPECT_TRUE(_sign->PlaysParticles());
            EXPECT_TRUE(_sign->MaxLevelParticles()->IsLooping());
            EXPECT_TRUE(_sign->MaxLevelParticles()->IsRoutineRunning());
        }
    }
}

TEST_F(UpgradeSignLookTest, AMirroredBuildingsSignFlipsItsScaleBack) {
    _sign->GetTransform().SetLocalScale({2, 1, 1});
    _sign->UpdateSign(true, 1, 3);
    EXPECT_EQ(_sign->GetTransform().LocalScale().x, -2);
    _sign->UpdateSign(true, 2, 3);
    EXPECT_EQ(_sign->GetTransform().LocalScale().x, -2);
    _sign->UpdateSign(false, 2, 3);
    EXPECT_EQ(_sign->GetTransform().LocalScale().x, 2);
}

TEST_F(UpgradeSignLookTest, HiddenOrDisabledTheSparklesStopAndComeBackAfter) {
    BuildingParticles& particles = *_sign->MaxLevelParticles();
    _sign->SetHidden(true);
    _sign->SetHidden(false);
    EXPECT_FALSE(particles.IsLooping());  // nothing to come back before the maximum level
    _sign->UpdateSign(false, 3, 3);
    ASSERT_TRUE(particles.IsRoutineRunning());
    _sign->SetHidden(true);
    EXPECT_FALSE(particles.IsLooping());
    EXPECT_FALSE(particles.IsRoutineRunning());
    _sign->SetHidden(false);
    EXPECT_TRUE(particles.IsRoutineRunning());
    _sign->GetGameObject().SetActive(false);
    EXPECT_FALSE(particles.IsRoutineRunning());
    _sign->GetGameObject().SetActive(true);
    EXPECT_TRUE(particles.IsRoutineRunning());
}

// ---- On the buildings

// Levels every 100 experience up to level 12; a new game has 100 cash.
std::string TwelveLevels() {
    std::string text;
    for (int level = 1; level <= 12; ++level) {
        const std::string key = "level" + std::to_string(level);
        text += key + ".type=level\n" + key + ".xpNeeded=" + std::to_string((level - 1) * 100) + "\n";
    }
    return text + "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,100,Gold,10\n";
}

// An activatable community building paying 30 experience for its construction, a plain one, and a
// decoration with an upgrade as cheap as the plain one's.
constexpr const char* SignConfig =
    "pavilion.blocksX=1\npavilion.blocksY=1\npavilion.type=community\npavilion.surface=Grass\n"
    "pavilion.constructionCost=Cash,10\npavilion.constructionXP=30\npavilion.happiness=[1,2,3]\n"
    "pavilion.upgradeCash=[10,10]\npavilion.upgradeInstantGold=[1,1]\npavilion.upgradeDurationSeconds=[60,60]\n"
    "pavilion.gridPositionX=4\npavilion.gridPositionY=2\n"
    "kiosk.blocksX=1\nkiosk.blocksY=1\nkiosk.type=community\nkiosk.surface=Grass\nkiosk.constructionCost=Cash,10\n"
    "kiosk.constructionXP=30\nkiosk.happiness=[1,2]\nkiosk.upgradeCash=[100]\nkiosk.upgradeDurationSeconds=[60]\n"
    "bench.blocksX=1\nbench.blocksY=1\nbench.type=decoration\nbench.surface=Grass\nbench.constructionCost=Cash,10\n"
    "bench.happiness=[1,2]\nbench.upgradeCash=[100]\n";

class BuildingSignTest : public CityTest {
protected:
    void SetUp() override {
        _levels = TwelveLevels();
        CityTest::SetUp();
        auto& audio = engine::GameObject::Create("Audio");
        _objects.emplace_back(&audio);
        audio.AddComponent<AudioPlaybackEngine>();
        audio.AddComponent<AudioManager>();
        _prepare = [](Building& building) {
            static_cast<UpgradableBuilding&>(building).SetUpgradeSign(&MakeSign(building.GetGameObject()));
        };
    }
    std::string_view GameConfig() const override { return _levels; }

    // Earns the experience of the level's threshold, when the player has less.
    void ReachLevel(int level) {
        const Decimal missing = Decimal((level - 1) * 100) - State().Balance().GetValue("XP");
        if (missing > Decimal(0))
            State().EarnCurrencies(Currency("XP", missing), CurrenciesEarnedReason::Quest, FlyingCurrenciesData(nullptr, 1));
        ASSERT_EQ(State().Level(), level);
    }
    void EarnCash(int amount) {
        State().EarnCurrencies(Currency::CashCurrency(Decimal(amount)), CurrenciesEarnedReason::Quest,
                               FlyingCurrenciesData(nullptr, 1));
    }
    static bool SignShown(const UpgradableBuilding& building) {
        return building.GetUpgradeSign()->GetGameObject().ActiveSelf();
    }
    // The sound of the experience: the playback engine has no sounds here, so each request shows as
    // its warning.
    std::size_t ExperienceSounds() {
        std::size_t sounds = 0;
        for (const auto& entry : Harness().Log().Entries())
            if (entry.text == "Missing AudioClipSettings for CollectXP") ++sounds;
        return sounds;
    }

    std::string _levels;
    const CombinedPropertiesDictionary _dict{ConfigurationText{SignConfig},
                                             PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    const CommunityBuildingProperties _pavilion{_dict, "pavilion"};
    const CommunityBuildingProperties _kiosk{_dict, "kiosk"};
    const DecorationBuildingProperties _bench{_dict, "bench"};
};

TEST_F(BuildingSignTest, TheLevelZeroSignWaitsForLevelTenAndTheCashOfTheUpgrade) {
    auto& kiosk = Place<KorCommunityBuilding>(_kiosk, {6, 6});
    auto& decoration = Place<KorDecoration>(_bench, {8, 8});
    ASSERT_EQ(kiosk.UpgradeCost(), Currency::CashCurrency(Decimal(100)));
    ASSERT_EQ(State().Balance().GetValue("Cash"), Decimal(100));
    struct Case {
        int level;
        int cash;  // earned (above 0) or spent (below) before the check
        bool shown;
    };
    // Each case follows on the last: the sign follows the balance without being asked.
    const std::vector<Case> cases{{9, 0, false}, {10, 0, true}, {10, -1, false}, {11, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ReachLevel(c.level);
        if (c.cash > 0) EarnCash(c.cash);
        if (c.cash < 0) {
            ASSERT_TRUE(State().SpendCurrencies(Currency::CashCurrency(Decimal(-c.cash)),
                                                CurrenciesSpentReason::BuildingUpgrade));
        }
        EXPECT_EQ(SignShown(kiosk), c.shown);
        EXPECT_FALSE(SignShown(decoration));  // a decoration never shows one
    }
    // The plaque stays the level-0 one.
    EXPECT_TRUE(Shown(kiosk.GetUpgradeSign()->IconLevel0()));
    EXPECT_FALSE(Shown(kiosk.GetUpgradeSign()->IconUpgraded()));
}

TEST_F(BuildingSignTest, TheSignGoesWhileTheUpgradeRunsAndShowsTheLevelAfter) {
    auto& kiosk = Place<KorCommunityBuilding>(_kiosk, {6, 6});
    ReachLevel(10);
    ASSERT_TRUE(SignShown(kiosk));
    kiosk.StartUpgrade();
    ASSERT_TRUE(kiosk.IsUpgrading());
    EXPECT_FALSE(SignShown(kiosk));
    Seconds(61);
    ASSERT_EQ(kiosk.CurrentLevel(), 1);
    // Its only level: the maximum's sparkles.
    EXPECT_TRUE(SignShown(kiosk));
    EXPECT_TRUE(kiosk.GetUpgradeSign()->PlaysParticles());
    kiosk.SetHidden(true);
    EXPECT_FALSE(SignShown(kiosk));
    EXPECT_FALSE(kiosk.GetUpgradeSign()->MaxLevelParticles()->IsLooping());
    kiosk.SetHidden(false);
    EXPECT_TRUE(SignShown(kiosk));
    EXPECT_TRUE(kiosk.GetUpgradeSign()->MaxLevelParticles()->IsRoutineRunning());
}

TEST_F(BuildingSignTest, AnInactiveBuildingShowsNoSignAndAnActivatedOneShowsItsLevel) {
    auto& pavilion = Place<KorCommunityBuilding>(_pavilion, {4, 2});
    ASSERT_TRUE(pavilion.CanActivate());
    ReachLevel(10);
    EXPECT_FALSE(SignShown(pavilion));
    pavilion.UpgradeImmediately();
    ASSERT_EQ(pavilion.CurrentLevel(), 1);
    ASSERT_EQ(pavilion.DisplayLevel(), 0);
    EXPECT_TRUE(SignShown(pavilion));
    EXPECT_EQ(pavilion.GetUpgradeSign()->CurrentLevelText()->Text(), "1");
    EXPECT_EQ(pavilion.GetUpgradeSign()->CurrentLevelText()->FaceColor(), Mid);  // 1 of 2
}

TEST_F(BuildingSignTest, TheSignDrawsOverItsBuildingOnTheBuildingsLayer) {
    // The game's layers: the default one lies under the island's tiles.
    engine::SortingLayer::SetLayers({"Ground", "Default", "GridObjects"});
    _prepare = [](Building& building) {
        engine::GameObject& object = building.GetGameObject();
        auto& picture = object.AddComponent<engine::SpriteRenderer>();
        building.SetGridTileSpriteRenderer(&object.AddComponent<GridTileSpriteRenderer>(&picture, nullptr));
        static_cast<UpgradableBuilding&>(building).SetUpgradeSign(&MakeSign(object));
    };
    auto& kiosk = Place<KorCommunityBuilding>(_kiosk, {6, 6});
    const engine::SpriteRenderer& picture = *kiosk.GetGridTileSpriteRenderer()->SpriteRenderer();
    ASSERT_NE(picture.SortingLayerId(), 0);  // the tiles' own layer, not the default one
    for (const engine::SpriteRenderer* icon : {kiosk.GetUpgradeSign()->IconLevel0(), kiosk.GetUpgradeSign()->IconUpgraded()}) {
        EXPECT_EQ(icon->SortingLayerId(), picture.SortingLayerId());
        EXPECT_EQ(icon->SortingOrder(), picture.SortingOrder() + 2);
    }
    EXPECT_EQ(kiosk.GetUpgradeSign()->CurrentLevelText()->SortingOrder(), picture.SortingOrder() + 2);
    engine::SortingLayer::Reset();
}

TEST_F(BuildingSignTest, ATimedActivationPaysTheConstructionExperienceOnceBelowTheMaximumLevel) {
    struct Case {
        const char* name;
        int playerLevel;
        bool instant;
        int experience;  // paid by the activation and the next upgrade together
    };
    const std::vector<Case> cases{
        {"timed activation", 1, false, 30},
        {"instant activation", 1, true, 0},
        {"at the maximum player level", 12, false, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReachLevel(c.playerLevel);
        auto& pavilion = Place<KorCommunityBuilding>(_pavilion, {4 + 2 * index++, 2});
        const Decimal before = State().Balance().GetValue("XP");
        const std::size_t soundsBefore = ExperienceSounds();
        for (int upgrade = 0; upgrade < 2; ++upgrade) {
            if (c.instant) pavilion.UpgradeImmediately();
            else pavilion.StartUpgrade();
            Seconds(61);
        }
        ASSERT_EQ(pavilion.CurrentLevel(), 2);
        EXPECT_EQ(State().Balance().GetValue("XP") - before, Decimal(c.experience));
        // No plings here, but the experience is still heard.
        EXPECT_EQ(ExperienceSounds() - soundsBefore, c.experience > 0 ? 1u : 0u);
    }
}

}  // namespace
}  // namespace kor::testing
