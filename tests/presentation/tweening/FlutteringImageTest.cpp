// Fluttering and scrolling images on the frame-stepping harness and the game's clocks: a rectangle 600 units
// high, images 100 pixels square (extents 50) moving up at 100 units a second: a travel time of 7 s
// and a pool of 70 at the shortest delay of 0.1 s. The images are copies of an inactive template.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/time/Timing.h"
#include "presentation/tweening/AnimatedSpriteImage.h"
#include "presentation/tweening/FlutteringImage.h"
#include "presentation/tweening/FlutteringImageSystem.h"
#include "presentation/tweening/ScrollingImage.h"

namespace kor {
namespace {

class FlutteringImageTest : public ::testing::Test {
protected:
    FlutteringImageTest() : timing(storage), texture(100, 100), sprite(engine::Sprite::Create(&texture)) {
        auto& rect = engine::GameObject::Create("system").AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({400, 600});
        system = &rect.GetGameObject().AddComponent<FlutteringImageSystem>();
        engine::GameObject& prefab = engine::GameObject::Create("Sparkle");
        prefab.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
        auto& image = prefab.AddComponent<engine::Image>();
        image.SetSprite(sprite.get());
        auto& fluttering = prefab.AddComponent<ScaleFlutteringImage>();
        fluttering.SetImage(&image);
        prefab.SetActive(false);
        system->SetTemplate(&fluttering);
    }

    engine::testing::Harness harness;
    testing::OfflineGameServer offline;  // before the timing, whose clock asks the server
    StorageDictionary storage;
    Timing timing;
    engine::Texture2D texture;
    std::unique_ptr<engine::Sprite> sprite;
    FlutteringImageSystem* system = nullptr;
};

TEST_F(FlutteringImageTest, PoolIsSizedForTheDensestFlowAndPlayFillsTheRectangle) {
    system->Initialize(timing);
    EXPECT_FLOAT_EQ(system->TravelTime(), 7.0f);
    EXPECT_EQ(system->PoolCount(), 70u);
    system->Play();
    system->Play();  // one flow
    const std::size_t filled = system->ActiveCount();
    // Over 7 s of flow with delays of 0.1 to 0.6 s: between 12 and 70 images are on their way.
    EXPECT_GE(filled, 12u);
    EXPECT_LE(filled, 70u);
    EXPECT_EQ(system->PoolCount() + filled, 70u);
    for (const auto& image : system->ActiveImages()) {
        const float y = image->GetTransform().LocalPosition().y;
        EXPECT_GE(y, -350.0f);  // at or above the entry, fully below the bottom edge at most
        EXPECT_LT(y - 50, 300.0f);  // not yet fully out at the top
        const float scale = image->GetTransform().LocalScale().x;
        EXPECT_GE(scale, 0.6f);
        EXPECT_LE(scale, 1.0f);
    }
    system->Stop();
    EXPECT_EQ(system->ActiveCount(), 0u);
    EXPECT_EQ(system->PoolCount(), 70u);
    system->Play();
    EXPECT_GT(system->ActiveCount(), 0u);  // filled again at once
    EXPECT_FALSE(harness.Log().Contains(engine::LogType::Warning, "not enough"));
}

TEST_F(FlutteringImageTest, AnImageEntersBelowTheBottomAndLeavesOnceFullyAboveTheTop) {
    system->SetSpawnDelays(100, 100);  // no spawns during the test
    system->Initialize(timing);
    system->Play();
    system->Stop();
    system->Spawn();
    ASSERT_EQ(system->ActiveCount(), 1u);
    FlutteringImage* image = system->ActiveImages()[0].Get();
    EXPECT_FLOAT_EQ(image->GetTransform().LocalPosition().y, -350);
    system->MoveAll(6.99f);
    EXPECT_EQ(system->ActiveCount(), 1u);
    system->MoveAll(0.01f);  // its bottom reaches the top edge
    EXPECT_EQ(system->ActiveCount(), 0u);
    EXPECT_FALSE(image->GetGameObject().ActiveSelf());
}

TEST_F(FlutteringImageTest, TheyMoveOnTheUnscaledClockEveryFrame) {
    system->SetSpawnDelays(100, 100);
    system->Initialize(timing);
    system->Play();
    system->Stop();
    system->Play();
    harness.Step();
    const FlutteringImage* image = system->ActiveImages().back().Get();
    const float y = image->GetTransform().LocalPosition().y;
    harness.Step(1, 0.25f);
    EXPECT_NEAR(image->GetTransform().LocalPosition().y - y, 25, 1e-2f);
}

TEST_F(FlutteringImageTest, ASpeedOrDelayThatIsNotPositiveIsRefusedWithAnError) {
    struct Case {
        const char* name;
        float speed, delayMin, delayMax;
    };
    for (const Case& c : {Case{"zero speed", 0, 0.1f, 0.6f}, Case{"negative speed", -5, 0.1f, 0.6f},
                          Case{"zero delay", 100, 0, 0.6f}, Case{"negative delays", 100, -1, -0.5f}}) {
        SCOPED_TRACE(c.name);
        harness.Log().Clear();
        auto& rect = engine::GameObject::Create("broken").AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({400, 600});
        auto& broken = rect.GetGameObject().AddComponent<FlutteringImageSystem>();
        broken.SetTemplate(engine::Object::FindObjectOfType<ScaleFlutteringImage>(true));
        broken.SetSpeed(c.speed);
        broken.SetSpawnDelays(c.delayMin, c.delayMax);
        broken.Initialize(timing);
        EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "must be above 0"));
        EXPECT_EQ(broken.PoolCount(), 0u);
        broken.Play();  // no endless fill
        EXPECT_FALSE(broken.IsPlaying());
        EXPECT_EQ(broken.ActiveCount(), 0u);
    }
}

TEST_F(FlutteringImageTest, AnimatedImagesAreSizedByTheirFirstFrameAndEachCopyPlaysItsOwn) {
    // Two frames of 100 pixels and 60 pixels: the first gives the extents, so the same travel time.
    engine::Texture2D wide(100, 100);
    std::unique_ptr<engine::Sprite> first = engine::Sprite::Create(&texture);
    std::unique_ptr<engine::Sprite> second = engine::Sprite::Create(&wide, engine::Rect(0, 0, 60, 60));
    engine::GameObject& prefab = engine::GameObject::Create("Star");
    prefab.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
    auto& image = prefab.AddComponent<engine::Image>();
    auto& animation = prefab.AddComponent<AnimatedSpriteImage>(&image);
    animation.SetPlayOnStart(false);
    animation.SetFPS(4);
    animation.ReplaceSprites({first.get(), second.get()});
    auto& fluttering = prefab.AddComponent<AnimatedFlutteringImage>();
    fluttering.SetAnimatedImage(&animation);
    prefab.SetActive(false);
    EXPECT_FLOAT_EQ(fluttering.Extents().y, 50);

    auto& rect = engine::GameObject::Create("stars").AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({400, 600});
    auto& stars = rect.GetGameObject().AddComponent<FlutteringImageSystem>();
    stars.SetTemplate(&fluttering);
    stars.SetSpawnDelays(100, 100);  // one image from the prewarm, none spawned while the test runs
    stars.Initialize(timing);
    EXPECT_FLOAT_EQ(stars.TravelTime(), 7.0f);
    stars.Play();
    ASSERT_EQ(stars.ActiveCount(), 1u);
    FlutteringImage* copy = stars.ActiveImages()[0].Get();
    const auto* copyAnimation = copy->GetGameObject().GetComponent<AnimatedSpriteImage>();
    const auto* copyImage = copy->GetGameObject().GetComponent<engine::Image>();
    ASSERT_NE(copyAnimation, nullptr);
    EXPECT_NE(copyAnimation, &animation);
    EXPECT_TRUE(copyAnimation->IsPlaying()) << "made playing, though the template does not play on start";
    const engine::Sprite* templateSprite = image.GetSprite();
    harness.Step(1, 0.01f);
    EXPECT_EQ(copyImage->GetSprite(), first.get());
    harness.Step(1, 0.25f);  // a frame at 4 frames a second
    EXPECT_EQ(copyImage->GetSprite(), second.get()) << "the copy animates its own image";
    EXPECT_EQ(image.GetSprite(), templateSprite) << "the template's image is left alone";
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(FlutteringImageTest, AFlowDenserThanThePoolsCapIsCapped) {
    system->SetSpawnDelays(0.0001f, 0.0002f);
    system->Initialize(timing);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "the pool keeps"));
    EXPECT_EQ(system->PoolCount(), static_cast<std::size_t>(FlutteringImageSystem::MaximumPoolSize));
    system->Play();
    harness.Step(10);
    EXPECT_LE(system->ActiveCount() + system->PoolCount(),
              static_cast<std::size_t>(FlutteringImageSystem::MaximumPoolSize));
}

// A scrolling image moves its picture one full width in 10 s at (0.1, 0): halfway, the rectangle
// shows the picture's second half, then its first half.
TEST(ScrollingImageTest, TheOffsetGrowsWithScaledTimeAndThePictureWraps) {
    engine::testing::Harness harness;
    engine::GameObject& canvas = engine::GameObject::Create("canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& rect = engine::GameObject::Create("waves", canvas.GetTransform()).AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 100});
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    auto& scrolling = rect.GetGameObject().AddComponent<tweening::ScrollingImage>();
    scrolling.SetImage(&image);
    scrolling.SetScrollOffset({0.1f, 0});
    harness.Step();
    harness.RunFor(5, 0.1f);
    EXPECT_NEAR(scrolling.Offset().x, 0.5f, 0.02f);
    image.SetTextureOffset({0.5f, 0});  // exactly halfway, for the drawing below
    engine::RenderPipeline pipeline;
    engine::DrawList list;
    pipeline.Build(list, 1280, 720);
    ASSERT_EQ(list.Primitives(), 2);
    // The left half of the rectangle shows the picture from its middle to its end.
    EXPECT_FLOAT_EQ(list.Vertices()[0].U, 0.5f);
    EXPECT_FLOAT_EQ(list.Vertices()[1].U, 1.0f);
    EXPECT_FLOAT_EQ(list.Vertices()[1].X - list.Vertices()[0].X, 100);
    EXPECT_FLOAT_EQ(list.Vertices()[4].U, 0.0f);
    engine::Time::SetTimeScale(0);
    const float before = scrolling.Offset().x;
    harness.Step(10);
    EXPECT_FLOAT_EQ(scrolling.Offset().x, before);
}

}  // namespace
}  // namespace kor
