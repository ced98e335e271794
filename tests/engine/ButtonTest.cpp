// The pressable button: a click through the event system raises OnClick once, only while the button
// is interactable, enabled, active and allowed by its canvas groups, and only for the left button or
// a finger; listeners may change the listener list while a click is delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace engine;

// A 100 x 100 button image in the middle of a 1280 x 720 screen, under a canvas group.
class ButtonTest : public ::testing::Test {
public:
    static constexpr Vector2 Centre{640, 360};

    ButtonTest() {
        GameObject& systemObject = GameObject::Create("events");
        systemObject.AddComponent<EventSystem>();
        systemObject.AddComponent<StandaloneInputModule>();

        GameObject& canvasObject = GameObject::Create("canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<GraphicRaycaster>();
        group = &canvasObject.AddComponent<CanvasGroup>();

        object = &GameObject::Create("button", canvasObject.GetTransform());
        object->AddComponent<RectTransform>().SetSizeDelta({100, 100});
        object->AddComponent<Image>();
        button = &object->AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
        harness.Step();
    }

    void Click(Vector2 at, int mouseButton = 0) {
        PointerInput::ReportMouseButton(mouseButton, true, at);
        harness.Step();
        PointerInput::ReportMouseButton(mouseButton, false, at);
        harness.Step();
    }

    engine::testing::Harness harness;
    CanvasGroup* group = nullptr;
    GameObject* object = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, PointerDownAndUpOnTheButtonClicksItOnce) {
    Click(Centre);
    EXPECT_EQ(clicks, 1);
    Click({Centre.x + 45, Centre.y - 45});  // inside, near a corner
    EXPECT_EQ(clicks, 2);
    Click({Centre.x + 60, Centre.y});  // beside it
    EXPECT_EQ(clicks, 2);

    // Pressed on the button, released beside it: no click.
    PointerInput::ReportMouseButton(0, true, Centre);
    harness.Step();
    PointerInput::ReportMouseButton(0, false, {Centre.x + 200, Centre.y});
    harness.Step();
    EXPECT_EQ(clicks, 2);

    // A finger tap counts like the left mouse button.
    PointerInput::ReportTouch(0, TouchPhase::Began, Centre);
    harness.Step();
    PointerInput::ReportTouch(0, TouchPhase::Ended, Centre);
    harness.Step();
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, ClicksThatDoNotPressTheButton) {
    struct Case {
        const char* name;
        void (*apply)(ButtonTest& test);
        int mouseButton;
    };
    const Case cases[] = {
        {"not interactable", [](ButtonTest& t) { t.button->SetInteractable(false); }, 0},
        {"canvas group not interactable", [](ButtonTest& t) { t.group->SetInteractable(false); }, 0},
        {"button disabled", [](ButtonTest& t) { t.button->SetEnabled(false); }, 0},
        {"object inactive", [](ButtonTest& t) { t.object->SetActive(false); }, 0},
        {"right mouse button", [](ButtonTest&) {}, 1},
        {"middle mouse button", [](ButtonTest&) {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply(*this);
        harness.Step();
        Click(Centre, c.mouseButton);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(c.mouseButton == 0 && button->IsInteractable());
        // Back to the pressable button: the next click counts again.
        button->SetInteractable(true);
        group->SetInteractable(true);
        button->SetEnabled(true);
        object->SetActive(true);
        harness.Step();
        Click(Centre);
        EXPECT_EQ(clicks, 1);
        clicks = 0;
    }
}

TEST_F(ButtonTest, ListenersMayChangeTheListenersWhileAClickIsDelivered) {
    std::vector<std::string> calls;
    button->OnClick().RemoveAllListeners();
    int second = 0;
    button->OnClick().AddListener([&] {
        calls.push_back("first");
        button->OnClick().RemoveListener(second);  // removed before its turn: not called
        button->OnClick().AddListener([&] { calls.push_back("added"); });  // from the next click on
    });
    second = button->OnClick().AddListener([&] { calls.push_back("second"); });
    const int third = button->OnClick().AddListener([&] { calls.push_back("third"); });

    Click(Centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    button->OnClick().RemoveListener(third);
    calls.clear();
    Click(Centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(ButtonTest, AListenerMayDestroyTheButton) {
    button->OnClick().AddListener([this] { Object::Destroy(*object); });
    button->OnClick().AddListener([this] { ++clicks; });
    Click(Centre);
    EXPECT_EQ(clicks, 2);  // the click reaches every listener
    harness.Step();
    Click(Centre);
    EXPECT_EQ(clicks, 2);
}

// The button's look follows the pointer: over it highlighted, held down pressed, off it normal,
// and disabled while it or its canvas group is not interactable (tinting the image on top of its
// own colour, which stays as it was).
TEST_F(ButtonTest, StatesFollowThePointerAndTheInteractableFlags) {
    auto* image = object->GetComponent<Image>();
    image->SetColor({0.5f, 1, 1, 1});
    const ColorBlock colors;
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
    PointerInput::ReportMouseMove(Centre);
    harness.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(image->StateTint(), colors.HighlightedColor);
    PointerInput::ReportMouseButton(0, true, Centre);
    harness.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(image->DrawColor(), (Color{0.5f, 1, 1, 1} * colors.PressedColor));
    // Held and dragged off: no longer pressed; back on: pressed again; released: highlighted.
    PointerInput::ReportMouseMove({Centre.x + 200, Centre.y});
    harness.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
    PointerInput::ReportMouseMove(Centre);
    harness.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    PointerInput::ReportMouseButton(0, false, Centre);
    harness.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(false);  // a canvas group changed elsewhere shows on the next frame
    harness.Step();
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
    EXPECT_EQ(image->StateTint(), colors.DisabledColor);
    group->SetInteractable(true);
    button->SetInteractable(false);  // the button's own flag shows at once
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
    button->SetInteractable(true);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(image->GetColor(), (Color{0.5f, 1, 1, 1}));
}

TEST_F(ButtonTest, SpriteSwapShowsEachStatesSprite) {
    Texture2D texture(4, 4);
    auto normal = Sprite::Create(&texture);
    auto highlighted = Sprite::Create(&texture);
    auto pressed = Sprite::Create(&texture);
    auto disabled = Sprite::Create(&texture);
    auto* image = object->GetComponent<Image>();
    image->SetSprite(normal.get());
    button->SetTransition(SelectableTransition::SpriteSwap);
    button->SetSpriteState({highlighted.get(), pressed.get(), disabled.get()});
    PointerInput::ReportMouseMove(Centre);
    harness.Step();
    EXPECT_EQ(image->GetSprite(), highlighted.get());
    PointerInput::ReportMouseButton(0, true, Centre);
    harness.Step();
    EXPECT_EQ(image->GetSprite(), pressed.get());
    PointerInput::ReportMouseButton(0, false, Centre);
    PointerInput::ReportMouseMove({10, 10});
    harness.Step();
    EXPECT_EQ(image->GetSprite(), normal.get());
    button->SetInteractable(false);
    EXPECT_EQ(image->GetSprite(), disabled.get());
}

// Hover: the object under the pointer and its parents hear enter once and exit once when the
// pointer leaves them; moving between two children of one parent does not leave the parent.
class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    explicit HoverProbe(std::vector<std::string>& journal) : _journal(journal) {}
    void OnPointerEnter(PointerEventData&) override { _journal.push_back("enter " + Name()); }
    void OnPointerExit(PointerEventData&) override { _journal.push_back("exit " + Name()); }

private:
    std::vector<std::string>& _journal;
};

TEST_F(ButtonTest, PointerEnterAndExitReachTheHoveredObjectsAndTheirParents) {
    std::vector<std::string> journal;
    object->AddComponent<HoverProbe>(journal);
    GameObject& child = GameObject::Create("child", object->GetTransform());
    child.AddComponent<RectTransform>().SetSizeDelta({20, 20});
    child.AddComponent<Image>();
    child.AddComponent<HoverProbe>(journal);
    harness.Step();
    PointerInput::ReportMouseMove({Centre.x + 40, Centre.y});  // the button only
    harness.Step();
    PointerInput::ReportMouseMove(Centre);  // the child, inside the button
    harness.Step();
    PointerInput::ReportMouseMove({Centre.x + 40, Centre.y});
    harness.Step();
    PointerInput::ReportMouseMove({10, 10});
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter button", "enter child", "exit child", "exit button"}));
    // A finger hovers only while it touches.
    journal.clear();
    PointerInput::ReportTouch(0, TouchPhase::Began, Centre);
    harness.Step();
    PointerInput::ReportTouch(0, TouchPhase::Ended, Centre);
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter button", "enter child", "exit child", "exit button"}));
}

TEST_F(ButtonTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    Object::Destroy(*button);
    harness.Step();
    auto& first = object->AddComponent<Toggle>();
    GameObject& other = GameObject::Create("other", object->Parent()->GetTransform());
    other.AddComponent<RectTransform>().SetSizeDelta({100, 100});
    other.GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
    other.AddComponent<Image>();
    auto& second = other.AddComponent<Toggle>();
    GameObject& check = GameObject::Create("check", object->GetTransform());
    check.AddComponent<RectTransform>();
    auto& mark = check.AddComponent<Image>();
    mark.SetRaycastTarget(false);
    first.SetGraphic(&mark);
    auto& group = object->AddComponent<ToggleGroup>();
    first.SetGroup(&group);
    second.SetGroup(&group);
    std::vector<bool> changes;
    first.AddValueChanged([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(mark.Enabled());
    Click(Centre);
    EXPECT_TRUE(first.IsOn());
    EXPECT_TRUE(mark.Enabled());
    Click(Centre);  // the group must keep one on
    EXPECT_TRUE(first.IsOn());
    Click({Centre.x + 300, Centre.y});
    EXPECT_TRUE(second.IsOn());
    EXPECT_FALSE(first.IsOn());
    EXPECT_FALSE(mark.Enabled());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    group.SetAllowSwitchOff(true);
    Click({Centre.x + 300, Centre.y});
    EXPECT_FALSE(second.IsOn());
}

}  // namespace
