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
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"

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

}  // namespace
