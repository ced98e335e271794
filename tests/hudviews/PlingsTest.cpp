// Plings over an object and flying objects, on the harness's frames with the game's animation clock.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/time/Timing.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/PlingAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/hud/FlyingObject.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/hud/Pling.h"
#include "presentation/hud/PlingManager.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/TransformTweenerTracks.h"

namespace kor {
namespace {

using testing::D;

// Pins the point plings come from to (100, 50, 0), so the tests can compare positions without
// laying out a real screen view.
class FixedPlingManager final : public PlingManager {
public:
    engine::Vector3 PlingPosition() const override { return {100, 50, 0}; }
};

// Adds a tweener with one track that scales the object itself from half to full size in x and y,
// while z stays at 1. The track has to be complete before the tweener gets it, and the tweener
// sits on the scaled object, where the tests look for it.
tweening::Tweener& ScaleTweener(engine::GameObject& object, float seconds) {
    auto& track = object.AddComponent<tweening::TransformScaleTweenerTrack>();
    track.SetTrackComponent(&object.GetTransform());
    track.SetFrom({0.5f, 0.5f, 1});
    track.SetTarget({1, 1, 1});
    track.SetDuration(seconds);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(track);
    return tweener;
}

// The factory given to the asset collection: it receives a bare object and must return a finished
// pling. The intro scales the pling's root for 0.2 s and the move scales its label for 0.5 s. They
// stay on separate objects so that the two scale tracks never write the same transform, and so
// that GetComponent on the root finds the intro.
Pling& MakePling(engine::GameObject& object) {
    engine::GameObject& labelObject = engine::GameObject::Create("Value", object.GetTransform());
    labelObject.AddComponent<engine::Text>();
    auto& label = labelObject.AddComponent<LocalizedText>();
    tweening::Tweener& intro = ScaleTweener(object, 0.2f);
    tweening::Tweener& move = ScaleTweener(labelObject, 0.5f);
    auto& pling = object.AddComponent<Pling>();
    pling.SetParts(&label, nullptr, &intro, &move);
    return pling;
}

// Sets up what a pling needs to show: an animation clock, an overlay with a camera, an asset
// collection and a manager with a fixed point.
class PlingsTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        testing::GameStateTest::SetUp();
        // The clock takes its dictionary from the game's storage root, so it is made after the
        // base fixture's set-up and released before the base tear-down.
        timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(360);
        overlays = &engine::GameObject::Create("OverlayCanvas").AddComponent<OverlayManager>();
        overlays->SetWorldCamera(&camera);
        std::vector<std::optional<PlingAssetCollection::Plings>> entries;
        // Three types share one factory. Cranes get no entry, which the test of currencies without
        // plings relies on.
        for (PlingType type : {PlingType::Cash, PlingType::Xp, PlingType::Citizen})
            entries.emplace_back(PlingAssetCollection::Plings(type, &MakePling));
        engine::GameObject::Create("Plings").AddComponent<PlingAssetCollection>(std::move(entries));
        manager = &engine::GameObject::Create("Shop").AddComponent<FixedPlingManager>();
        manager->Initialize(*overlays);
    }
    void TearDown() override {
        // Roots are gathered first and destroyed afterwards, so that no object goes while the
        // components are still being walked. Many components lead up to the same root, and the set
        // keeps each root once.
        std::set<engine::GameObject*> roots;
        engine::Object::ForEachComponent(true, [&roots](engine::Component& component) {
            engine::GameObject* object = &component.GetGameObject();
            while (object->Parent() != nullptr) object = object->Parent();
            roots.insert(object);
            return true;
        });
        for (engine::GameObject* root : roots) engine::Object::Destroy(*root);
        // The step lets the destruction finish while the clock still exists; only then is the
        // clock released.
        Harness().Step();
        timing.reset();
        testing::GameStateTest::TearDown();
    }

    static std::vector<Pling*> Plings() { return engine::Object::FindObjectsOfType<Pling>(); }

    std::unique_ptr<Timing> timing;
    OverlayManager* overlays = nullptr;
    FixedPlingManager* manager = nullptr;
};

TEST_F(PlingsTest, CurrencyPlingsStackDownwardsAndShowOneAfterTheOther) {
    manager->ShowCurrencyPlings(*timing, Currencies{Currency::CashCurrency(D("120")), Currency::XPCurrency(D("15"))});
    std::vector<Pling*> plings = Plings();
    ASSERT_EQ(plings.size(), 2u);
    // The search promises no order, so the plings are told apart by their label: the one reading
    // 120 is the cash pling.
    Pling* cash = plings[0]->GetComponentInChildren<engine::Text>()->GetText() == "120" ? plings[0] : plings[1];
    Pling* xp = cash == plings[0] ? plings[1] : plings[0];
    EXPECT_EQ(xp->GetComponentInChildren<engine::Text>()->GetText(), "15");
    // MakePling sets no particles, so the effect type seen here was given to the pling after the
    // factory returned it.
    EXPECT_EQ(cash->Particles(), std::optional<ParticleType>(ParticleType::CashFountain));
    EXPECT_EQ(xp->Particles(), std::nullopt);
    // The cash one at the manager's point, the experience 30 units (screen pixels here) below it.
    const float cashY = cash->GetTransform().Position().y, xpY = xp->GetTransform().Position().y;
    EXPECT_NEAR(cashY - xpY, 30.0f, 0.01f);
    // Shown in order, 0.06 s of animation time apart.
    auto* cashIntro = cash->GetGameObject().GetComponent<tweening::Tweener>();
    auto* xpIntro = xp->GetGameObject().GetComponent<tweening::Tweener>();
    // The first pling plays as soon as the call returns, before any frame has run.
    EXPECT_TRUE(cashIntro->IsPlaying());
    EXPECT_FALSE(xpIntro->IsPlaying());
    // 0.1 s is past the 0.06 s delay but well short of 0.26 s, when the second intro ends, so that
    // intro must be caught playing.
    Harness().RunFor(0.1);
    EXPECT_TRUE(xpIntro->IsPlaying());
    // Each goes once it has risen and popped out.
    Harness().RunFor(1.5);
    EXPECT_TRUE(Plings().empty());
}

// The effect belongs to the overlay and not to the pling, so it can outlast the pling that started
// it.
TEST_F(PlingsTest, APlingWithParticlesStartsItsEffectBesideItWhereItStands) {
    ParticlesAssetCollection::AddTo(engine::GameObject::Create("Particles"));
    manager->ShowCurrencyPlings(*timing, Currencies{Currency::CashCurrency(D("120")), Currency::XPCurrency(D("15"))});
    Harness().RunFor(0.1);  // both shown; only the cash pling has particles
    std::vector<SpawnedParticles*> effects = engine::Object::FindObjectsOfType<SpawnedParticles>();
    ASSERT_EQ(effects.size(), 1u);
    Pling* cash = Plings()[0]->GetComponentInChildren<engine::Text>()->GetText() == "120" ? Plings()[0] : Plings()[1];
    EXPECT_EQ(effects[0]->GetTransform().Parent(), &overlays->GetTransform());
    EXPECT_NEAR(effects[0]->GetTransform().Position().x, cash->GetTransform().Position().x, 0.01f);
    EXPECT_NEAR(effects[0]->GetTransform().Position().y, cash->GetTransform().Position().y, 0.01f);
    int coins = 0;
    // An effect may consist of several particle systems, so their live particles are added up.
    for (engine::ParticleSystem* system : effects[0]->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>())
        coins += system->ParticleCount();
    EXPECT_GT(coins, 0);
    // The plings go first; the coins fall a little longer, then their effect goes too.
    engine::Handle<SpawnedParticles> effect(effects[0]);
    Harness().RunFor(1.0);
    EXPECT_TRUE(Plings().empty());
    // The handle turns false when its object is destroyed, where the plain pointer in the list
    // would dangle. At 1.1 s the effect must still live, and by 1.6 s it must be gone.
    EXPECT_TRUE(effect);
    Harness().RunFor(0.5);
    EXPECT_FALSE(effect);
}

TEST_F(PlingsTest, NothingForAmountsThatAreNotAboveZeroOrCurrenciesWithoutPlings) {
    // Zero and negative amounts fail on the amount, though their types have plings. Cranes and
    // Fish have positive amounts but no pling to show.
    manager->ShowCurrencyPlings(*timing, Currencies{Currency::CashCurrency(D("0")), Currency::XPCurrency(D("-5")),
                                                    Currency::CraneCurrency(D("2")), Currency("Fish", D("3"))});
    EXPECT_TRUE(Plings().empty());
}

TEST_F(PlingsTest, APlingShownAgainWhileItAnimatesStartsOver) {
    manager->ShowPling(PlingType::Citizen, Localization::Literal("+3"), TextStyleType::None);
    ASSERT_EQ(Plings().size(), 1u);
    Pling* pling = Plings()[0];
    Harness().RunFor(0.4);
    pling->Show();
    // Without the restart it would have gone after 0.5 s of rise and 0.2 s of outro.
    Harness().RunFor(0.4);
    // 0.8 s after the first showing, a pling that had not restarted would be past its 0.7 s. The
    // restarted one is only 0.4 s in; after 0.6 s more it is at 1.0 s and gone.
    EXPECT_EQ(Plings().size(), 1u);
    Harness().RunFor(0.6);
    EXPECT_TRUE(Plings().empty());
}

// The callback must run once on landing, and not at all for an object destroyed on its way.
TEST_F(PlingsTest, AFlyingObjectReportsItsArrivalOnlyWhenItArrives) {
    const auto make = [] {
        engine::GameObject& object = engine::GameObject::Create("Picture");
        object.AddComponent<engine::RectTransform>().SetSizeDelta({40, 30});
        auto& x = object.AddComponent<tweening::TransformPositionXTweenerTrack>();
        auto& y = object.AddComponent<tweening::TransformPositionYTweenerTrack>();
        x.SetTrackComponent(&object.GetTransform());
        y.SetTrackComponent(&object.GetTransform());
        x.SetDuration(0.5f);
        y.SetDuration(0.5f);
        auto& tweener = object.AddComponent<tweening::Tweener>();
        tweener.AddTrack(x);
        tweener.AddTrack(y);
        auto& flying = object.AddComponent<FlyingObject>();
        // One tweener drives both axes for 0.5 s each, so the object reaches its x and y together.
        flying.SetParts(&tweener, &x, &y);
        return &flying;
    };
    int arrived = 0;
    FlyingObject* first = make();
    EXPECT_FLOAT_EQ(first->Size().x, 40.0f);
    first->PlayAnimation({0, 0, 0}, {200, 100, 0}, [&arrived] { ++arrived; });
    Harness().RunFor(0.25);
    EXPECT_EQ(arrived, 0);
    // 0.65 s in all, past the 0.5 s flight, so the single arrival has been counted.
    Harness().RunFor(0.4);
    EXPECT_EQ(arrived, 1);

    FlyingObject* second = make();
    second->PlayAnimation({0, 0, 0}, {200, 100, 0}, [&arrived] { ++arrived; });
    Harness().RunFor(0.2);
    engine::Object::Destroy(second->GetGameObject());
    // The flight would have ended at 0.5 s and the clock now reaches 0.8 s, so a callback that
    // survived the destruction would raise the count to 2.
    Harness().RunFor(0.6);
    EXPECT_EQ(arrived, 1);
}

}  // namespace
}  // namespace kor
