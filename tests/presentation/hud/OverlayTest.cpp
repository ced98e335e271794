/*
 * Checks what the overlay manager does for overlays of whatever kind: placing them in a holder
 * that follows their object, rejecting unsuitable templates, and counting requests to disable
 * interaction. The fixture sets up a camera, a manager and one building with a collider, and the
 * tests create overlays on that building from small templates. Following and destruction are read
 * after stepping the harness, while creation results and interaction requests are read at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/OverlayLink.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {
namespace {

// Adds nothing to its base; it gives the typed creation a component type of its own to look for.
class TitleLike : public Overlay {};

// The least a template needs to be accepted. It adds no overlay component, yet the untyped
// creation still returns one.
OverlayTemplate WithRect(const char* name) {
    return {name, [](engine::GameObject& object) { object.AddComponent<engine::RectTransform>(); }};
}

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        // Half the view height: 720 units over a screen 720 pixels high make one unit one pixel,
        // which the positions below rely on.
        camera->SetOrthographicSize(360);
        manager = &engine::GameObject::Create("OverlayCanvas").AddComponent<OverlayManager>();
        manager->SetWorldCamera(camera);
        building = &engine::GameObject::Create("Building");
        building->AddComponent<engine::BoxCollider2D>().SetSize({100, 50});
    }

    engine::testing::Harness harness;
    engine::Camera* camera = nullptr;
    OverlayManager* manager = nullptr;
    engine::GameObject* building = nullptr;
};

TEST_F(OverlayTest, OverlaysOfOneObjectShareOneHolderThatGoesWithTheObject) {
    Overlay* first = manager->CreateOverlay(*building, WithRect("Progress"));
    Overlay* second = manager->CreateOverlay(*building, WithRect("Title"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    engine::GameObject* holder = first->GetGameObject().Parent();
    EXPECT_EQ(holder, second->GetGameObject().Parent());
    EXPECT_EQ(holder->Name(), "Overlay(Building)");
    // The holder sits over the object's box: 100 x 50 world units, one pixel each, mid-screen.
    auto* rect = holder->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->AnchoredPosition().x, 640, 0.01f);
    EXPECT_NEAR(rect->SizeDelta().x, 100, 0.01f);
    // The holder catches up on the next frame: 50 units to the right are 50 pixels, so 640 becomes
    // 690.
    building->GetTransform().SetPosition({50, 0, 0});
    harness.Step();
    EXPECT_NEAR(rect->AnchoredPosition().x, 690, 0.01f);

    const engine::Handle<engine::GameObject> held(holder);
    engine::Object::Destroy(*building);
    harness.Step();
    harness.Step();
    EXPECT_FALSE(held);
}

TEST_F(OverlayTest, AnOverlayWithoutItsRectangleOrTheAskedComponentIsDestroyed) {
    EXPECT_EQ(manager->CreateOverlay(*building, OverlayTemplate{"Bare", nullptr}), nullptr);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error,
                                       "OverlayManager was unable to find 'RectTransform' component in 'Bare' prefab!"));
    // The type argument decides what is searched for; the name only goes into the message, as the
    // successful creation at the end shows with the same name.
    EXPECT_EQ(manager->CreateOverlay<TitleLike>(*building, WithRect("Plain"), "TitleOverlay"), nullptr);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error,
                                       "Overlay prefab 'Plain' does not have a 'TitleOverlay' component "));
    // Rejected overlays are counted after a frame, when their destruction has taken effect. The
    // holder itself outlives the failures and is reached through the link on the building.
    harness.Step();
    const engine::GameObject& holder = building->GetComponent<OverlayLink>()->OverlayParent()->GetGameObject();
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0u);  // nothing is left over

    auto titled = OverlayTemplate{"Titled", [](engine::GameObject& object) {
                                      object.AddComponent<engine::RectTransform>();
                                      object.AddComponent<TitleLike>();
                                  }};
    EXPECT_NE(manager->CreateOverlay<TitleLike>(*building, titled, "TitleOverlay"), nullptr);
}

TEST_F(OverlayTest, InteractionReturnsOnlyWhenEveryRequestIsWithdrawn) {
    std::vector<bool> events;
    manager->InteractionEnabledChangedEvent += Callback<void(bool)>([&](bool enabled) { events.push_back(enabled); });
    // The addresses are the keys, so two equal zeros still make two separate requesters.
    const int builder = 0, minigame = 0;
    manager->DisableInteractionRequest(&builder);
    manager->DisableInteractionRequest(&builder);
    manager->DisableInteractionRequest(&minigame);
    EXPECT_EQ(events, (std::vector<bool>{false, false, false}));
    // Requests count per key: the builder asked twice and withdraws once, so one request of its
    // own remains after the minigame's is gone.
    manager->EnableInteractionRequest(&builder);
    manager->EnableInteractionRequest(&minigame);
    EXPECT_TRUE(manager->InteractionDisabled());
    manager->EnableInteractionRequest(&builder);
    EXPECT_FALSE(manager->InteractionDisabled());
    // Just the last event is checked, which leaves open whether the earlier withdrawals raise one.
    EXPECT_EQ(events.back(), true);
}

}  // namespace
}  // namespace kor
