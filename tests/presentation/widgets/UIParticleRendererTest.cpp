// The interface particle renderer over a particle system on its own object under a canvas: the cap
// on the system's maximum, the texture-sheet animation switched off with its warning, the scene
// renderer switched off, white without a sprite, the quad of an unturned particle, a sprite changed
// at run time, world-space particles brought into the graphic's space, an inactive object drawing
// nothing; stepped on real time even when the game's time stands still.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/widgets/UIParticleRenderer.h"

namespace kor {
namespace {

class UIParticleRendererTest : public ::testing::Test {
protected:
    UIParticleRendererTest() : texture(8, 8, "white"), sprite(engine::Sprite::Create(&texture, engine::Rect(2, 0, 4, 8))) {
        engine::GameObject& root = engine::GameObject::Create("canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        canvas = &root;
    }

    // A system at (100, 50) on the canvas with one particle of size 10 born at once and not moving.
    engine::ParticleSystem& System(int maxParticles = 50) {
        engine::GameObject& object = engine::GameObject::Create("particles", canvas->GetTransform());
        object.AddComponent<engine::RectTransform>().SetAnchoredPosition({0, 0});
        object.GetTransform().SetPosition({100, 50, 0});
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.SetMaxParticles(maxParticles);
        system.SetRandomSeed(3);
        system.Main().StartSpeed = 0;
        system.Main().StartSize = 10;
        system.Emission().RateOverTime = 0;
        system.Emission().Bursts = {{0, 1}};
        return system;
    }

    engine::testing::Harness harness;
    engine::Texture2D texture;
    std::unique_ptr<engine::Sprite> sprite;
    engine::GameObject* canvas = nullptr;
};

TEST_F(UIParticleRendererTest, SetUpCapsTheSystemAndTakesOverItsDrawing) {
    struct Case {
        int maxParticles;
        int expected;
    };
    for (const Case c : {Case{20000, 14000}, Case{14000, 14000}, Case{10, 10}}) {
        engine::ParticleSystem& system = System(c.maxParticles);
        auto& ui = system.GetGameObject().AddComponent<UIParticleRenderer>(&system, nullptr);
        EXPECT_EQ(system.MaxParticles(), c.expected);
        EXPECT_EQ(system.Main().ScalingMode, engine::ParticleSystemScalingMode::Hierarchy);
        EXPECT_FALSE(system.AutoStep());
        EXPECT_EQ(ui.MainTexture(), nullptr);  // plain white, tinted by the particles' colour
        EXPECT_EQ(ui.ImageUV(), (std::array<float, 4>{0, 0, 1, 1}));
        engine::Object::Destroy(system.GetGameObject());
        harness.Step();
    }

    engine::ParticleSystem& system = System();
    auto& scene = system.GetGameObject().AddComponent<engine::ParticleSystemRenderer>();
    system.TextureSheetAnimation().Enabled = true;
    system.GetGameObject().AddComponent<UIParticleRenderer>(&system, sprite.get());
    EXPECT_FALSE(system.TextureSheetAnimation().Enabled);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "Texture Sheet Animation is not (yet) supported by the UIParticleRenderer."));
    EXPECT_FALSE(scene.Enabled());

    // Without a system the component switches itself off.
    auto& none = engine::GameObject::Create("none", canvas->GetTransform()).AddComponent<UIParticleRenderer>(nullptr, nullptr);
    EXPECT_FALSE(none.Enabled());
}

TEST_F(UIParticleRendererTest, AnUnturnedParticleIsASquareOfItsSizeAndTheSpriteCanChange) {
    engine::ParticleSystem& system = System();
    auto& ui = system.GetGameObject().AddComponent<UIParticleRenderer>(&system, nullptr);
    engine::Time::SetTimeScale(0);  // the interface's particles run on real time
    harness.Step(1, 0.1f);
    const auto& quad = ui.BuildQuads();
    ASSERT_EQ(quad.size(), 4u);
    const float expected[4][2] = {{-5, -5}, {-5, 5}, {5, 5}, {5, -5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(quad[static_cast<std::size_t>(k)].X, expected[k][0]);
        EXPECT_FLOAT_EQ(quad[static_cast<std::size_t>(k)].Y, expected[k][1]);
    }
    // On the screen (y down) the square stands at the object's place, wherever the canvas put it.
    engine::RenderPipeline pipeline;
    engine::DrawList list;
    const int height = engine::Screen::Height();
    pipeline.Build(list, engine::Screen::Width(), height);
    const engine::Vector3 at = system.GetTransform().Position();
    ASSERT_EQ(list.Primitives(), 1);
    EXPECT_FLOAT_EQ(list.Vertices()[0].X, at.x - 5);
    EXPECT_FLOAT_EQ(list.Vertices()[0].Y, static_cast<float>(height) - (at.y - 5));

    ui.SetParticleSprite(sprite.get());
    EXPECT_EQ(ui.MainTexture(), nullptr);  // taken at the next late update
    harness.Step(1, 0.1f);
    EXPECT_EQ(ui.MainTexture(), &texture);
    EXPECT_EQ(ui.ImageUV(), (std::array<float, 4>{0.25f, 0, 0.75f, 1}));
    const auto& textured = ui.BuildQuads();
    EXPECT_FLOAT_EQ(textured[0].U, 0.25f);
    EXPECT_FLOAT_EQ(textured[0].V, 1);  // the bottom-left corner takes the bottom of the texture
    EXPECT_FLOAT_EQ(textured[2].U, 0.75f);
    EXPECT_FLOAT_EQ(textured[2].V, 0);
}

TEST_F(UIParticleRendererTest, TurnedAndWorldSpaceParticlesAndAnInactiveObject) {
    engine::ParticleSystem& system = System();
    system.Main().StartRotation = 90;  // a quarter turn clockwise
    system.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
    auto& ui = system.GetGameObject().AddComponent<UIParticleRenderer>(&system, nullptr);
    harness.Step(1, 0.1f);
    const auto& quad = ui.BuildQuads();
    ASSERT_EQ(quad.size(), 4u);
    // Born at the world point (100, 50), which is the graphic's origin; the first corner, the
    // bottom-left one unturned, goes a quarter turn clockwise to the top left.
    EXPECT_NEAR(quad[0].X, -5, 1e-4f);
    EXPECT_NEAR(quad[0].Y, 5, 1e-4f);
    // The system moves; its world-space particle stays, so in the graphic's space it moves back.
    system.GetTransform().SetPosition({130, 50, 0});
    harness.Step(1, 0.01f);
    EXPECT_NEAR(ui.BuildQuads()[0].X, -35, 1e-4f);

    system.GetGameObject().SetActive(false);
    EXPECT_TRUE(ui.BuildQuads().empty());
}

TEST_F(UIParticleRendererTest, ACopiedTreeDrawsItsOwnSystem) {
    engine::ParticleSystem& system = System();
    system.GetGameObject().AddComponent<UIParticleRenderer>(&system, sprite.get());
    engine::GameObject& copy = engine::GameObject::Instantiate(system.GetGameObject(), &canvas->GetTransform());
    auto* ui = copy.GetComponent<UIParticleRenderer>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetParticleSystem(), copy.GetComponent<engine::ParticleSystem>());
    EXPECT_EQ(ui->MainTexture(), &texture);
    harness.Step(1, 0.1f);
    EXPECT_EQ(ui->BuildQuads().size(), 4u);
}

}  // namespace
}  // namespace kor
