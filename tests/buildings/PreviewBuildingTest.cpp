// The building preview: its flip folds the picture before the mirroring changes and opens it again,
// a landmark's boost range under it, its sounds, the picture following the finger while dragged, a
// drag that moves it as far as the finger from where it took hold (on its floor or its picture), and
// the hand-over of a finger that is down already when it first comes over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildModeTestSupport.h"
#include "buildings/landmarks/BoostUnderlay.h"
#include "engine/core/Time.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "foundation/utilities/FPSLimiter.h"

namespace kor::testing {
namespace {

class PreviewBuildingTest : public BuildModeTest {
protected:
    void SetUp() override {
        BuildModeTest::SetUp();
        PreviewBuilding::SoundPlayedForTesting = [this](Clip clip) { _sounds.push_back(ToString(clip)); };
    }
    void TearDown() override {
        PreviewBuilding::SoundPlayedForTesting = nullptr;
        BuildModeTest::TearDown();
    }
    PreviewBuilding& Preview() { return *_builder->PreviewTile(); }
    float PictureWidth() { return Preview().Hover()->GetTransform().LocalScale().x; }

    std::vector<std::string> _sounds;
};

TEST_F(PreviewBuildingTest, FlipFoldsThePictureThenMirrorsAndOpensIt) {
    _builder->BeginBuild(Building("house"), false, true, false);
    _sounds.clear();
    _builder->UpdateMirrored(true);
    EXPECT_EQ(_sounds, std::vector<std::string>{"FlipBuilding"});
    EXPECT_TRUE(Preview().IsFlipping());
    EXPECT_FALSE(Preview().Mirrored()) << "the mirroring changes only once the picture is on its edge";
    // Half way into the fold: narrower, not yet mirrored.
    Harness().RunFor(PreviewBuilding::FlipHalfSeconds * 0.5);
    EXPECT_GT(PictureWidth(), 0.0f);
    EXPECT_LT(PictureWidth(), 1.0f);
    EXPECT_FALSE(Preview().Mirrored());
    // Past the fold: mirrored (the preview's own scale flips), opening again.
    Harness().RunFor(PreviewBuilding::FlipHalfSeconds);
    EXPECT_TRUE(Preview().Mirrored());
    EXPECT_LT(Preview().GetTransform().LocalScale().x, 0.0f);
    Harness().StepUntil([this] { return !Preview().IsFlipping(); }, 120);
    EXPECT_FLOAT_EQ(PictureWidth(), 1.0f);
    EXPECT_TRUE(Preview().Mirrored());
    // Asking for the mirroring it has already does nothing.
    _sounds.clear();
    _builder->UpdateMirrored(true);
    EXPECT_FALSE(Preview().IsFlipping());
    EXPECT_TRUE(_sounds.empty());

    // A confirmation in the middle of a fold lands the building as the confirmation tested it
    // (not mirrored yet), with its picture whole.
    _builder->UpdateMirrored(false);
    Harness().RunFor(PreviewBuilding::FlipHalfSeconds * 0.5);
    ASSERT_TRUE(Preview().Mirrored());
    ASSERT_TRUE(_builder->CanBuild());
    KorBuilding* landed = nullptr;
    _builder->FinishBuild([&landed](KorBuilding& building) { landed = &building; });
    Land();
    ASSERT_NE(landed, nullptr);
    EXPECT_TRUE(landed->Mirrored());
}

TEST_F(PreviewBuildingTest, ALandmarksPreviewMarksItsBoostRange) {
    // statue: 2 x 2 cells, boostTiles [2]: 2 + 2 x 2 = 6 cells wide, lifted to the middle of 2 cells.
    _builder->BeginBuild(Building("statue"), false, true, false);
    ASSERT_NE(Preview().Underlay(), nullptr);
    const engine::Transform& marking = Preview().Underlay()->GetTransform();
    EXPECT_EQ(marking.LocalScale(), (engine::Vector3{6, 6, 6}));
    EXPECT_EQ(marking.LocalPosition(), (engine::Vector3{0, BoostUnderlay::CellHeight, 0}));
    EXPECT_TRUE(marking.GetGameObject().ActiveInHierarchy());
    _builder->CancelBuild();
    // Other buildings have none.
    _builder->BeginBuild(Building("house"), false, true, false);
    EXPECT_EQ(Preview().Underlay(), nullptr);
    _builder->CancelBuild();
}

TEST_F(PreviewBuildingTest, SoundsOfPickUpStepsAndDrop) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> heard;
    };
    KorBuilding* house = nullptr;
    const Step steps[] = {
        {"a new building shows", [&] { _builder->BeginBuild(Building("house"), false, true, false); }, {"NewBuilding"}},
        {"a step to another cell", [&] { Preview().UpdatePosition({4, 4}, {}, true); }, {"MoveBuilding"}},
        {"the same cell again (the drag's end)", [&] { Preview().UpdatePosition({4, 4}, {}, false); }, {}},
        {"cancelled", [&] { _builder->CancelBuild(); }, {"DropBuilding"}},
        {"a placed building lifted", [&] {
             house = &static_cast<KorBuilding&>(Place("house", {8, 8}));
             _builder->BeginMove(*house, false);
         }, {"LiftBuilding"}},
        {"dropped where it stands", [&] {
             _builder->FinishBuild({});
             Land();
         }, {"DropBuilding"}},
    };
    for (const Step& step : steps) {
        _sounds.clear();
        step.act();
        EXPECT_EQ(_sounds, step.heard) << step.what;
    }
    EXPECT_EQ(GridContents(), std::vector<std::string>{"house(8,8)"});
}

TEST_F(PreviewBuildingTest, WhileDraggedThePictureFollowsTheFingerAndSettlesOnTheCell) {
    _builder->BeginBuild(Building("house"), false, true, false);
    const auto picture = [this] { return Preview().Hover()->GetTransform().LocalPosition(); };
    Preview().UpdatePosition({4, 4}, {12, -7, 0}, true);
    EXPECT_EQ(picture(), (engine::Vector3{12, -7, 0}));
    EXPECT_EQ(Preview().Index(), GridIndex(4, 4)) << "the floor stays on the cell";
    // Mirrored, the picture's object is flipped with the preview: the same offset on screen.
    _builder->UpdateMirrored(true);
    Harness().StepUntil([this] { return !Preview().IsFlipping(); }, 120);
    Preview().UpdatePosition({4, 4}, {12, -7, 0}, true);
    EXPECT_EQ(picture(), (engine::Vector3{-12, -7, 0}));
    // The finger lifts: back onto the cell.
    Preview().UpdatePosition({4, 4}, {12, -7, 0}, false);
    EXPECT_EQ(picture(), (engine::Vector3{0, 0, 0}));
    _builder->CancelBuild();
}

TEST_F(PreviewBuildingTest, ADragRunsAtTheFullFrameRateUntilItEndsOrThePreviewGoes) {
    engine::GameObject::Create("FPSLimiter").AddComponent<FPSLimiter>();
    Harness().Step();
    ASSERT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::LimitedFPSDefault);
    _builder->BeginBuild(Building("house"), false, true, false);
    engine::PointerEventData drag(nullptr);
    Preview().OnBeginDrag(drag);
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::UnlimitedFPSDefault);
    Preview().OnEndDrag(drag);
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::LimitedFPSDefault);
    // Cancelled in the middle of a drag: the preview lets go of its request as it goes.
    Preview().OnBeginDrag(drag);
    _builder->CancelBuild();
    Harness().Step();
    EXPECT_EQ(engine::Time::TargetFrameRate(), FPSLimiter::LimitedFPSDefault);
}

// A finger that takes hold of the preview anywhere on it moves it as far as the finger moves: the
// few pixels a tap or the start of a drag slides never make it jump to the cell under the finger. A
// finger handed over from the shop (no drag began on the preview) brings the building under it.
TEST_F(PreviewBuildingTest, ADragMovesThePreviewAsFarAsTheFingerFromWhereItTookHold) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(300);
    const engine::Vector3 middle = _grid->GetWorldPositionForGridIndex({6, 5});
    cameraObject.GetTransform().SetPosition({middle.x, middle.y, -10});
    const auto screen = [&](float u, float v) {
        const engine::Vector3 world = _grid->GetWorldPositionForGridPoint(GridPoint(u, v));
        const engine::Vector3 point = camera.WorldToScreenPoint({world.x, world.y, 0});
        return engine::Vector2{point.x, point.y};
    };
    // The house covers the cells (5..6, 4..5) from its anchor (6, 5), the grid points (5, 4) to
    // (7, 6); one cell along u on the screen.
    const engine::Vector2 cellAlongU = screen(7, 5) - screen(6, 5);
    struct Case {
        const char* what;
        engine::Vector2 pressed;  // on the screen
        engine::Vector2 moved;    // from there
        bool beganOnPreview;
        GridIndex expected;
    };
    const Case cases[] = {
        {"the floor's middle, a slide of a tap", screen(6, 5), {6, 3}, true, {6, 5}},
        {"beside the floor's bottom corner, a slide of a tap", screen(6.9f, 5.9f), {-4, 5}, true, {6, 5}},
        {"the floor's middle, a cell along u", screen(6, 5), cellAlongU, true, {7, 5}},
        {"beside the floor's bottom corner, a cell along u", screen(6.9f, 5.9f), cellAlongU, true, {7, 5}},
        {"high above the floor (the roof), a cell along u", screen(4.2f, 3.2f), cellAlongU, true, {7, 5}},
        // Lowered by half the building's height, the point (3.5, 2.5) stands for the cell (4, 3).
        {"handed over from the shop", screen(3.5f, 2.5f), {0, 0}, false, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _builder->BeginBuild(Building("house"), false, true, false);
        Preview().UpdatePosition({6, 5}, {}, false);
        engine::PointerEventData finger(nullptr);
        finger.PressPosition = c.pressed;
        finger.Position = c.pressed + c.moved;
        if (c.beganOnPreview) {
            Preview().OnBeginDrag(finger);
        } else {
            Preview().OnDrag(finger);
        }
        EXPECT_EQ(Preview().Index(), c.expected);
        Preview().OnEndDrag(finger);
        EXPECT_EQ(Preview().Index(), c.expected) << "the finger lifted: it stays";
        _builder->CancelBuild();
        Harness().Step();
    }
}

// The drag shape: the footprint and, above it, the building's picture up to its top, so a finger on
// the roof takes hold of the building too.
TEST_F(PreviewBuildingTest, APressOnTheFloorOrOnThePictureTakesHoldOfThePreview) {
    auto& house = static_cast<KorBuilding&>(Place("house", {6, 5}));
    // A picture 200 wide and 260 high standing on the anchor's bottom corner (a unit a pixel).
    engine::Texture2D texture(200, 260);
    const std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&texture, {0.5f, 0.0f}, 1);
    house.GetGameObject().GetComponent<engine::SpriteRenderer>()->SetSprite(sprite.get());
    _builder->BeginMove(house, false);
    const auto* shape = Preview().GetGameObject().GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(shape, nullptr);
    const engine::Vector3 origin = Preview().GetTransform().Position();
    const auto holds = [&](float x, float y) { return shape->OverlapPoint({origin.x + x, origin.y + y}); };
    // The 2 x 2 floor reaches from the bottom corner (0, 0) to its top corner (0, 100), and 100 to
    // either side at half that height.
    EXPECT_TRUE(holds(0, 50)) << "the floor";
    EXPECT_TRUE(holds(0, 200)) << "the roof, above the floor";
    EXPECT_TRUE(holds(-90, 240)) << "the roof's corner";
    EXPECT_FALSE(holds(0, 270)) << "above the picture";
    EXPECT_FALSE(holds(-60, 5)) << "beside the floor, below the picture's sides";
    _builder->CancelBuild();
}

TEST_F(PreviewBuildingTest, AFingerAlreadyDownIsHandedOverOnce) {
    _builder->BeginBuild(Building("house"), false, true, false);
    engine::GameObject& preview = Preview().GetGameObject();
    engine::GameObject& elsewhere = engine::GameObject::Create("ShopItem");
    engine::RaycastResult overPreview;
    overPreview.Object = &preview;

    // A pointer that presses nothing (a finger landing right on the preview) is not taken over: its
    // own press starts the drag.
    engine::PointerEventData hovering(nullptr);
    hovering.PointerCurrentRaycast = overPreview;
    Preview().OnPointerEnter(hovering);
    EXPECT_EQ(hovering.PointerDrag.Get(), nullptr);

    // A finger held down since the shop comes over the preview: its press and drag move to it.
    engine::PointerEventData held(nullptr);
    held.PointerPress = &elsewhere;
    held.PointerDrag = &elsewhere;
    held.PointerCurrentRaycast = overPreview;
    Preview().OnPointerEnter(held);
    EXPECT_EQ(held.PointerPress.Get(), &preview);
    EXPECT_EQ(held.PointerDrag.Get(), &preview);
    EXPECT_EQ(held.PointerPressRaycast.GetGameObject(), &preview);

    // Once per preview: a second finger (a pan passing over it) keeps its own drag.
    engine::PointerEventData panning(nullptr);
    panning.PointerPress = &elsewhere;
    panning.PointerDrag = &elsewhere;
    panning.PointerCurrentRaycast = overPreview;
    Preview().OnPointerEnter(panning);
    EXPECT_EQ(panning.PointerPress.Get(), &elsewhere);
    EXPECT_EQ(panning.PointerDrag.Get(), &elsewhere);
    _builder->CancelBuild();
}

}  // namespace
}  // namespace kor::testing
