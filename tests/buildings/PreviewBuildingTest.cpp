// The building preview: its flip folds the picture before the mirroring changes and opens it again,
// a landmark's boost range under it, its sounds, the picture following the finger while dragged, and the hand-over of a finger that is
// down already when it first comes over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildModeTestSupport.h"
#include "buildings/landmarks/BoostUnderlay.h"
#include "engine/core/Time.h"
#include "engine/events/PointerEventData.h"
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
