// Pointer events through the event system, headless: interface elements are hit before world
// colliders, drags start past the threshold, the world raycaster sees only the layers of its mask,
// and a disabled event system delivers nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonCollider2D.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/events/DragPassThrough.h"
#include "engine/events/EventHandlers.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/events/Physics2DRaycaster.h"
#include "engine/events/PointerEventData.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/events/StandaloneInputModule.h"

namespace {

using namespace engine;

using Journal = std::vector<std::string>;

// Writes "tag:Event" for every pointer event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // The journal is kept by reference and must outlive the component. Sharing it between
    // recorders is what lets a test compare the order of events across objects.
    Recorder(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnScroll(PointerEventData& data) override {
        // The vertical wheel delta becomes part of the entry, cut to a whole number: a delta of 2
        // is written as "Scroll2".
        Note("Scroll" + std::to_string(static_cast<int>(data.ScrollDelta.y)));
    }

private:
    void Note(const std::string& what) { _journal.push_back(_tag + ":" + what); }
    Journal& _journal;
    std::string _tag;
};

// Only takes presses and clicks (so drags go to whoever above it handles them).
class ClickOnly : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Writes the same "tag:Event" form as Recorder, so entries of both classes can stand in one
    // expected journal.
    ClickOnly(Journal& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void OnPointerDown(PointerEventData&) override { _journal.push_back(_tag + ":Down"); }
    void OnPointerUp(PointerEventData&) override { _journal.push_back(_tag + ":Up"); }
    void OnPointerClick(PointerEventData&) override { _journal.push_back(_tag + ":Click"); }

private:
    Journal& _journal;
    std::string _tag;
};

// 1280 x 720 screen; the camera shows 10 units of height, 72 pixels per unit. The world crate covers
// the screen centre +-144 px; the interface button covers the centre +-50 px in front of it.
class EventSystemTest : public ::testing::Test {
protected:
    // The camera looks at the world origin, so this pixel is world x 0, y 0, and offsets from it
    // divide by 72 to give world units.
    static constexpr Vector2 Centre{640, 360};

    // Builds the world side (camera, crate) and the interface side (canvas, button) around one
    // event system. The two raycasters are separate components: the one on the camera finds
    // colliders and the one on the canvas finds images.
    EventSystemTest() {
        GameObject& cameraObject = GameObject::Create("camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<Camera>();
        raycaster = &cameraObject.AddComponent<Physics2DRaycaster>();

        crate = &GameObject::Create("crate");
        crate->AddComponent<SpriteRenderer>();
        // 4 units at 72 pixels each are 288 px, which gives the 144 px on either side of the
        // centre that the click positions rely on.
        crate->AddComponent<BoxCollider2D>().SetSize({4, 4});
        crate->AddComponent<Recorder>(journal, "crate");

        GameObject& systemObject = GameObject::Create("events");
        eventSystem = &systemObject.AddComponent<EventSystem>();
        module = &systemObject.AddComponent<StandaloneInputModule>();

        GameObject& canvasObject = GameObject::Create("canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<GraphicRaycaster>();

        GameObject& buttonObject = GameObject::Create("button", canvasObject.GetTransform());
        button = &buttonObject;
        buttonObject.AddComponent<RectTransform>().SetSizeDelta({100, 100});
        image = &buttonObject.AddComponent<Image>();
        // The button's entries carry the tag "image", not the object's name, so expected journals
        // read "image:Down".
        buttonObject.AddComponent<Recorder>(journal, "image");
        // Runs a frame on the finished scene, so that a test's first report does not fall into the
        // frame in which the objects start.
        harness.Step();
    }

    // A report is only queued; the step is what lets the event system deliver it. The helpers
    // therefore pair one report with one frame, and a test that needs several reports in a frame
    // calls PointerInput itself.
    void Press(Vector2 at) {
        PointerInput::ReportMouseButton(0, true, at);
        harness.Step();
    }
    void MoveTo(Vector2 at) {
        PointerInput::ReportMouseMove(at);
        harness.Step();
    }
    void Release(Vector2 at) {
        PointerInput::ReportMouseButton(0, false, at);
        harness.Step();
    }
    // Takes two frames, with the press and the release in separate ones, both at the same point so
    // that no drag can start.
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }

    Journal journal;  // outlives the objects that write to it
    // Members are built before the constructor body runs, so the harness is already there when the
    // body creates game objects and steps it.
    engine::testing::Harness harness;
    Physics2DRaycaster* raycaster = nullptr;
    GameObject* crate = nullptr;
    EventSystem* eventSystem = nullptr;
    StandaloneInputModule* module = nullptr;
    GameObject* button = nullptr;
    Image* image = nullptr;
};

TEST_F(EventSystemTest, ClickOnInterfaceImageReachesItAndNotTheWorldSpriteBehind) {
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));
}

TEST_F(EventSystemTest, ClickBesideTheImageReachesTheWorldSprite) {
    // 120 px is past the button's edge at 50 but inside the crate's at 144.
    Click({Centre.x + 120, Centre.y});
    EXPECT_EQ(journal, (Journal{"crate:Down", "crate:Up", "crate:Click"}));
    journal.clear();
    // 200 px is beyond both edges, so no object is hit and the journal has to stay empty.
    Click({Centre.x + 200, Centre.y});  // outside the crate too
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, ImagesThatLetPointersThroughPassTheClickToTheWorld) {
    // A case changes the new image in one way, and the click must then fall through to the crate.
    // The function pointer gets both the object and its image because some cases act on the one
    // and some on the other.
    struct Case {
        const char* name;
        void (*apply)(GameObject& button, Image& image);
    };
    const Case cases[] = {
        {"not a raycast target", [](GameObject&, Image& i) { i.SetRaycastTarget(false); }},
        {"image disabled", [](GameObject&, Image& i) { i.SetEnabled(false); }},
        {"object inactive", [](GameObject& b, Image&) { b.SetActive(false); }},
        {"canvas group not blocking",
         [](GameObject& b, Image&) { b.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case keeps one case's change from leaking into the next. It lies
        // under the canvas beside the button and covers the same 100 x 100 px.
        GameObject& other = GameObject::Create("other", button->GetTransform().Parent()->GetTransform());
        other.AddComponent<RectTransform>().SetSizeDelta({100, 100});
        Image& otherImage = other.AddComponent<Image>();
        // If the case failed to let the pointer through, this recorder would show it with "other:"
        // entries in place of the crate's.
        other.AddComponent<Recorder>(journal, "other");
        c.apply(other, otherImage);
        image->SetRaycastTarget(false);  // the original button is out of the way for all cases
        journal.clear();
        Click(Centre);
        EXPECT_EQ(journal, (Journal{"crate:Down", "crate:Up", "crate:Click"}));
        Object::Destroy(other);
        // The step completes the destruction, so the old object is gone before the next case puts
        // its own in the same place.
        harness.Step();
    }
}

TEST_F(EventSystemTest, LaterSiblingIsInFrontAndTakesTheClick) {
    GameObject& front = GameObject::Create("front", button->GetTransform().Parent()->GetTransform());
    // 40 x 40 px lies wholly within the button, so the clicked centre is over both images and
    // their sibling order alone decides.
    front.AddComponent<RectTransform>().SetSizeDelta({40, 40});
    front.AddComponent<Image>();
    front.AddComponent<Recorder>(journal, "front");
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"front:Down", "front:Up", "front:Click"}));
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrderThenByTheirPlace) {
    // A second canvas later in the scene draws over the first, unless the first sorts higher.
    GameObject& overlay = GameObject::Create("overlay");
    overlay.AddComponent<RectTransform>();
    Canvas& overlayCanvas = overlay.AddComponent<Canvas>();
    overlay.AddComponent<GraphicRaycaster>();
    GameObject& cover = GameObject::Create("cover", overlay.GetTransform());
    // 300 px square reaches 150 px to each side and hides the button completely, so the result
    // depends on which canvas is in front.
    cover.AddComponent<RectTransform>().SetSizeDelta({300, 300});
    cover.AddComponent<Image>();
    cover.AddComponent<Recorder>(journal, "overlay");
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"overlay:Down", "overlay:Up", "overlay:Click"}));
    journal.clear();
    // Raises the first canvas above the overlay, whose order has not been set yet. This outweighs
    // the overlay's later place in the scene.
    button->GetComponentInParent<Canvas>()->SetSortingOrder(1);
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));
    journal.clear();
    // 2 against 1 puts the overlay in front again, this time by its order and not by its place.
    overlayCanvas.SetSortingOrder(2);
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"overlay:Down", "overlay:Up", "overlay:Click"}));
}

TEST_F(EventSystemTest, EventsBubbleUpToTheNearestHandler) {
    // A child image without handlers: its parent button receives the events.
    GameObject& icon = GameObject::Create("icon", button->GetTransform());
    // The icon lies over the centre of its parent and is what the pointer hits. Having no handler,
    // it passes the events up to the button, which records them as if hit itself.
    icon.AddComponent<RectTransform>().SetSizeDelta({20, 20});
    icon.AddComponent<Image>();
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));
}

TEST_F(EventSystemTest, DragStartsOnlyBeyondTheThreshold) {
    // Set explicitly so that the distances below, 6 px and 12 px, fall on either side of it
    // whatever the default is.
    eventSystem->SetPixelDragThreshold(10);
    Press(Centre);
    MoveTo({Centre.x + 6, Centre.y});  // 6 px: still a press
    EXPECT_EQ(journal, (Journal{"image:Down"}));
    MoveTo({Centre.x + 12, Centre.y});  // 12 px from the press: a drag
    // BeginDrag and the first Drag come in the same frame, the one in which the distance from the
    // press passes the threshold.
    EXPECT_EQ(journal, (Journal{"image:Down", "image:BeginDrag", "image:Drag"}));
    MoveTo({Centre.x + 14, Centre.y});
    // Released where the last move ended, so the release adds no further Drag entry.
    Release({Centre.x + 14, Centre.y});
    // The pressed object handles the drag itself, so its press still clicks.
    EXPECT_EQ(journal, (Journal{"image:Down", "image:BeginDrag", "image:Drag", "image:Drag", "image:Up", "image:Click",
                                "image:EndDrag"}));
}

TEST_F(EventSystemTest, SmallMovementStaysAClick) {
    Press(Centre);
    // The pointer moves about 4.2 px (the root of 9 + 9), which has to stay within the threshold
    // the event system starts with, since this test sets none.
    MoveTo({Centre.x + 3, Centre.y + 3});
    Release({Centre.x + 3, Centre.y + 3});
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));
}

TEST_F(EventSystemTest, DragTakenByAParentEndsThePressWithoutAClick) {
    // The world crate drags; a click-only object in front of it loses its press once dragging starts.
    GameObject& flag = GameObject::Create("flag", crate->GetTransform());
    // The flag's collider spans 2.5 to 3.5 units from the crate's centre, while the crate's own
    // ends at 2. The crate therefore gets the drag as the flag's parent and not by lying under the
    // pointer. The local z of -1 brings the flag nearer to the camera.
    flag.GetTransform().SetLocalPosition({3, 0, -1});
    flag.AddComponent<BoxCollider2D>().SetSize({1, 1});
    flag.AddComponent<ClickOnly>(journal, "flag");
    // 3 units at 72 px put the pointer in the middle of the flag, 216 px from the centre.
    const Vector2 onFlag{Centre.x + 3 * 72, Centre.y};
    Press(onFlag);
    MoveTo({onFlag.x + 20, onFlag.y});
    Release({onFlag.x + 20, onFlag.y});
    // The crate's BeginDrag comes before the flag's Up: the drag is handed over first and the
    // press ends as a result. There is no Click, and the crate gets neither Down nor Up because
    // the press was not its own.
    EXPECT_EQ(journal, (Journal{"flag:Down", "crate:BeginDrag", "flag:Up", "crate:Drag", "crate:EndDrag"}));
}

TEST_F(EventSystemTest, ABadgeThatLetsDragsThroughKeepsItsTapsAndPassesDragsAndWheelTurnsToTheWorld) {
    // A click-only interface badge over the crate, beside the button.
    GameObject& badge = GameObject::Create("badge", *button->GetTransform().Parent());
    badge.AddComponent<RectTransform>().SetSizeDelta({40, 40});
    // The badge covers 80 to 120 px right of the centre: clear of the button, which ends at 50,
    // and within the crate, which ends at 144.
    badge.GetComponent<RectTransform>()->SetAnchoredPosition({100, 0});
    badge.AddComponent<Image>();
    badge.AddComponent<ClickOnly>(journal, "badge");
    const Vector2 onBadge{Centre.x + 100, Centre.y};
    // One row holds the entries expected from three gestures made in turn on the same badge: a
    // drag of 20 px, a wheel turn and a tap.
    struct Case {
        bool passThrough;
        Journal drag, wheel, tap;
    };
    const Case cases[] = {
        {true,
         {"badge:Down", "crate:BeginDrag", "badge:Up", "crate:Drag", "crate:EndDrag"},
         {"crate:Scroll2"},
         {"badge:Down", "badge:Up", "badge:Click"}},
        // A plain badge takes the whole press: the drag is lost, so is the wheel turn.
        {false, {"badge:Down", "badge:Up", "badge:Click"}, {}, {"badge:Down", "badge:Up", "badge:Click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passThrough ? "passes drags through" : "plain");
        // Both rows use the same badge, so their order matters: the first adds the component and
        // the second finds and destroys it. The step after this lets the change take effect before
        // the pointer is used.
        if (c.passThrough) badge.AddComponent<DragPassThrough>();
        else if (auto* mark = badge.GetComponent<DragPassThrough>()) Object::Destroy(*mark);
        harness.Step();
        journal.clear();
        Press(onBadge);
        MoveTo({onBadge.x + 20, onBadge.y});
        Release({onBadge.x + 20, onBadge.y});
        EXPECT_EQ(journal, c.drag);
        journal.clear();
        // The drag ended 20 px to the side and a wheel report carries no position, so the mouse
        // goes back to the middle of the badge first.
        MoveTo(onBadge);
        PointerInput::ReportScroll({0, 2});
        harness.Step();
        EXPECT_EQ(journal, c.wheel);
        journal.clear();
        Click(onBadge);
        EXPECT_EQ(journal, c.tap);
    }
}

TEST_F(EventSystemTest, DisabledEventSystemReceivesNothing) {
    eventSystem->SetEnabled(false);
    // Tries a click, a drag from the button's side and a wheel turn in one go, as none of them may
    // leave an entry.
    Click(Centre);
    Press({Centre.x + 120, Centre.y});
    MoveTo({Centre.x + 160, Centre.y});
    Release({Centre.x + 160, Centre.y});
    PointerInput::ReportScroll({0, 1});
    harness.Step();
    EXPECT_TRUE(journal.empty());
    // A press made while it was off is not delivered late once it is back on, nor is its release.
    PointerInput::ReportMouseButton(0, true, Centre);
    // The press is taken in during this frame, while the event system is off, so it is no longer
    // new when the system comes back on.
    harness.Step();
    eventSystem->SetEnabled(true);
    // Several frames give a late delivery the time to show up. The button is still held here, and
    // its release below must be ignored as well.
    harness.Step(3);
    Release(Centre);
    EXPECT_TRUE(journal.empty());
    // A full click afterwards shows that the ignored press left nothing behind that blocks new
    // ones.
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));
}

TEST_F(EventSystemTest, OnlyTheCurrentEventSystemDelivers) {
    GameObject& second = GameObject::Create("events 2");
    second.AddComponent<EventSystem>();
    second.AddComponent<StandaloneInputModule>();
    harness.Step();
    // The system enabled first stays current when another one joins it.
    EXPECT_EQ(EventSystem::Current(), eventSystem);
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));  // once, not twice
    eventSystem->SetEnabled(false);
    // The second system takes over as soon as the first is disabled, without a frame in between.
    EXPECT_EQ(EventSystem::Current(), second.GetComponent<EventSystem>());
    journal.clear();
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));
}

TEST_F(EventSystemTest, WheelScrollsTheObjectUnderTheMouse) {
    // A wheel report has no position of its own; the event goes to whatever the mouse was last
    // over.
    MoveTo(Centre);
    PointerInput::ReportScroll({0, 2});
    harness.Step();
    EXPECT_EQ(journal, (Journal{"image:Scroll2"}));
}

TEST_F(EventSystemTest, PressAndReleaseInOneFrameStillClick) {
    // Both reports wait in the queue for the same frame. A press looked up only by the button's
    // final state would be lost, as the button is already up again.
    PointerInput::ReportMouseButton(0, true, Centre);
    PointerInput::ReportMouseButton(0, false, Centre);
    // The journal is read after two frames, so the test leaves open in which of them the release
    // is delivered.
    harness.Step(2);
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwn) {
    const Vector2 onCrate{Centre.x + 120, Centre.y};
    PointerInput::ReportTouch(0, TouchPhase::Began, Centre);
    PointerInput::ReportTouch(1, TouchPhase::Began, onCrate);
    harness.Step();
    EXPECT_EQ(journal, (Journal{"image:Down", "crate:Down"}));
    // Asks without creating: with false, an id that has no pointer gives null, which the checks
    // after the lifts depend on.
    ASSERT_NE(module->GetPointerData(0, false), nullptr);
    ASSERT_NE(module->GetPointerData(1, false), nullptr);
    // The second finger drags past the threshold while the first stays.
    PointerInput::ReportTouch(1, TouchPhase::Moved, {onCrate.x + 20, onCrate.y});
    harness.Step();
    // The drag state belongs to one finger. Moving the second by 20 px must not turn the resting
    // first one into a drag.
    EXPECT_TRUE(module->GetPointerData(1, false)->Dragging);
    EXPECT_FALSE(module->GetPointerData(0, false)->Dragging);
    PointerInput::ReportTouch(0, TouchPhase::Ended, Centre);
    harness.Step();
    EXPECT_EQ(module->GetPointerData(0, false), nullptr);  // a lifted finger's data is gone
    PointerInput::ReportTouch(1, TouchPhase::Ended, {onCrate.x + 20, onCrate.y});
    harness.Step();
    // The first finger's Up and Click fall into the middle of the second one's drag, since the
    // fingers do not wait for each other. The crate handles its own drag, so it still gets a
    // Click, with EndDrag last.
    EXPECT_EQ(journal, (Journal{"image:Down", "crate:Down", "crate:BeginDrag", "crate:Drag", "image:Up", "image:Click",
                                "crate:Up", "crate:Click", "crate:EndDrag"}));
    EXPECT_EQ(module->GetPointerData(1, false), nullptr);
}

// Raycasts happen only in frames that can change what a pointer is over; the others keep the last
// hit. Each row is one frame's input (or camera change) and whether that frame raycasts.
TEST_F(EventSystemTest, APointerIsRaycastOnlyWhenItOrTheViewChanged) {
    // The raycaster sits on the camera's object, so the camera can be reached through it.
    Camera& camera = *raycaster->GetComponent<Camera>();
    struct Frame {
        const char* what;
        std::function<void()> input;
        bool raycasts;
    };
    const Vector2 beside{Centre.x + 100, Centre.y};  // on the crate, beside the button
    // The rows form one continuous session and cannot be reordered: "the mouse is reported where
    // it is" needs the move before it, and the rows of rest need the preceding row to have settled
    // the view.
    const std::vector<Frame> frames = {
        {"the mouse moves onto the button", [] { PointerInput::ReportMouseMove(Centre); }, true},
        {"nothing happens", [] {}, false},
        {"nothing happens again", [] {}, false},
        {"the mouse moves beside the button", [&] { PointerInput::ReportMouseMove(beside); }, true},
        {"the mouse is reported where it is", [&] { PointerInput::ReportMouseMove(beside); }, false},
        {"the button is pressed", [&] { PointerInput::ReportMouseButton(0, true, beside); }, true},
        {"it is held still", [] {}, false},
        {"it is released", [&] { PointerInput::ReportMouseButton(0, false, beside); }, true},
        {"the wheel turns", [] { PointerInput::ReportScroll({0, 1}); }, true},
        {"the camera moves", [&] { camera.GetTransform().SetPosition({0.5f, 0, -10}); }, true},
        {"the camera stands", [] {}, false},
        {"the camera zooms", [&] { camera.SetOrthographicSize(camera.OrthographicSize() * 2); }, true},
        {"a finger touches", [&] { PointerInput::ReportTouch(1, TouchPhase::Began, Centre); }, true},
        {"the finger rests", [] {}, false},
        {"the finger moves", [&] { PointerInput::ReportTouch(1, TouchPhase::Moved, beside); }, true},
        {"the finger lifts", [&] { PointerInput::ReportTouch(1, TouchPhase::Ended, beside); }, true},
    };
    harness.Step();  // the mouse's first frame, and the view as it starts
    for (const Frame& frame : frames) {
        frame.input();
        // Read after the input is reported and before the step, so the difference covers exactly
        // this frame.
        const std::uint64_t before = EventSystem::RaycastCount();
        harness.Step();
        // Tests whether the count grew, not by how much: one frame may need more than one raycast.
        EXPECT_EQ(EventSystem::RaycastCount() > before, frame.raycasts) << frame.what;
    }
}

TEST_F(EventSystemTest, APointerStandingStillKeepsWhatItIsOverAndForgetsWhatDied) {
    MoveTo(Centre);
    // The same data object is read again after later frames, which works because the mouse keeps
    // its data, while a finger's goes when it lifts.
    PointerEventData& data = *module->GetPointerData(PointerEventData::MouseLeftId, false);
    EXPECT_EQ(data.PointerCurrentRaycast.GetGameObject(), button);
    // Idle frames do not raycast, so the hit seen here is the one kept from the move.
    harness.Step(3);
    EXPECT_EQ(data.PointerCurrentRaycast.GetGameObject(), button);
    Object::Destroy(*button);
    harness.Step(2);
    // The kept hit must read as null once its object is destroyed, although the pointer has not
    // moved and no raycast has replaced it.
    EXPECT_EQ(data.PointerCurrentRaycast.GetGameObject(), nullptr);
    // Pressing looks again: the crate behind the button that went takes the click.
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"crate:Down", "crate:Up", "crate:Click"}));
}

TEST_F(EventSystemTest, WorldHitsFollowSortingThenDepth) {
    // A second, smaller collider in front of the crate in sorting order takes the click.
    GameObject& gem = GameObject::Create("gem");
    gem.GetTransform().SetPosition({1, 0, 0});
    gem.AddComponent<SpriteRenderer>().SetSortingOrder(5);
    // A diamond around the gem's position: a point is inside when its x and y distances add up to
    // no more than 0.5 units.
    gem.AddComponent<PolygonCollider2D>().SetPoints({{-0.5f, 0}, {0, 0.5f}, {0.5f, 0}, {0, -0.5f}});
    gem.AddComponent<Recorder>(journal, "gem");
    // The gem stands 1 unit right of the centre, which is 72 px and still over the crate.
    const Vector2 onGem{Centre.x + 72, Centre.y};
    Click(onGem);
    EXPECT_EQ(journal, (Journal{"gem:Down", "gem:Up", "gem:Click"}));
    journal.clear();
    // 0.4 + 0.4 = 0.8 is more than 0.5, so the point misses the diamond, though either distance
    // alone is within the box. It is still on the crate, at 1.4 units across.
    Click({onGem.x + 0.4f * 72, onGem.y + 0.4f * 72});  // inside the gem's box but outside the diamond
    EXPECT_EQ(journal, (Journal{"crate:Down", "crate:Up", "crate:Click"}));
    journal.clear();
    // Now below the crate's order, which was left unset, so the same point goes to the crate
    // although neither object has moved.
    gem.GetComponent<SpriteRenderer>()->SetSortingOrder(-5);
    Click(onGem);
    EXPECT_EQ(journal, (Journal{"crate:Down", "crate:Up", "crate:Click"}));
}

TEST_F(EventSystemTest, TheWorldRaycasterSeesOnlyTheLayersOfItsEventMask) {
    // The crate is a tile on "GridObjects"; a larger ground behind it, on Default, takes what the
    // crate does not.
    ASSERT_TRUE(LayerMask::SetLayerName(8, "GridObjects"));
    crate->SetLayer(LayerMask::NameToLayer("GridObjects"));
    GameObject& ground = GameObject::Create("ground");
    // At z 1 the ground is farther from the camera (at z -10) than the crate at 0. Its 8 units
    // also reach past the crate on each side, so any point on the crate is over both.
    ground.GetTransform().SetPosition({0, 0, 1});
    ground.AddComponent<BoxCollider2D>().SetSize({8, 8});
    ground.AddComponent<Recorder>(journal, "ground");
    const Vector2 onCrate{Centre.x + 120, Centre.y};
    EXPECT_EQ(raycaster->EventMask(), LayerMask::Everything);

    struct Case {
        const char* name;
        int mask;
        const char* receiver;  // null: nobody
    };
    // Taking the crate's layer out of the mask uncovers the ground behind it. With "only UI"
    // neither matches, since the crate is on GridObjects and the ground on Default.
    const Case cases[] = {
        {"every layer", LayerMask::Everything, "crate"},
        {"all but the tiles", LayerMask::Everything & ~LayerMask::GetMask("GridObjects"), "ground"},
        {"only the tiles", LayerMask::GetMask("GridObjects"), "crate"},
        {"only UI", LayerMask::GetMask("UI"), nullptr},
        {"nothing", LayerMask::Nothing, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raycaster->SetEventMask(c.mask);
        journal.clear();
        Click(onCrate);
        // Handled apart because a std::string must not be built from a null pointer.
        if (c.receiver == nullptr) {
            EXPECT_TRUE(journal.empty());
        } else {
            const std::string r = c.receiver;
            EXPECT_EQ(journal, (Journal{r + ":Down", r + ":Up", r + ":Click"}));
        }
    }
    // The mask is the world raycaster's: interface elements in front still take their clicks.
    raycaster->SetEventMask(LayerMask::Nothing);
    journal.clear();
    Click(Centre);
    EXPECT_EQ(journal, (Journal{"image:Down", "image:Up", "image:Click"}));
}

// What the render and interface statics hold goes with the harness, as the core's state does.
TEST(InterfaceIsolation, ASecondHarnessStartsWithoutPointerSortingLayerOrScreenshotState) {
    {
        // The braces end the first harness before the second is made, so whatever the second finds
        // can only be left over in statics.
        engine::testing::Harness first;
        GameObject::Create("events").AddComponent<EventSystem>();
        PointerInput::ReportMouseButton(0, true, {10, 10});
        PointerInput::ReportTouch(3, TouchPhase::Began, {20, 20});
        // Turns the reports so far into current state. The press of button 1 comes after it and
        // stays queued, so both kinds of leftover are covered.
        first.Step();
        ASSERT_TRUE(PointerInput::GetMouseButton(0));
        ASSERT_NE(EventSystem::Current(), nullptr);
        PointerInput::ReportMouseButton(1, true, {30, 30});  // queued, never read
        SortingLayer::SetLayers({"Background", "Default", "Front"});
        ScreenCapture::CaptureScreenshot("never-drawn.png");
    }
    engine::testing::Harness second;
    // A press still in the queue would be read in this frame and show up as button 1 being down.
    second.Step();
    EXPECT_FALSE(PointerInput::MousePresent());
    EXPECT_FALSE(PointerInput::GetMouseButton(0));
    EXPECT_FALSE(PointerInput::GetMouseButton(1));
    EXPECT_EQ(PointerInput::TouchCount(), 0);
    EXPECT_FALSE(PointerInput::TouchSupported());
    EXPECT_EQ(EventSystem::Current(), nullptr);
    // Back to the single default layer, although the first harness had set three.
    EXPECT_EQ(SortingLayer::Layers(), (std::vector<std::string>{"Default"}));
    EXPECT_FALSE(ScreenCapture::HasRequest());
}

}  // namespace
