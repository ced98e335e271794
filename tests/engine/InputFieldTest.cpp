// The text field: editing by character (also for multi-byte characters), selection, masking, the
// character limit, the focus and typing through the backend's text input and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/events/PointerInput.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/input/InjectedInput.h"
#include "engine/platform/PlatformServices.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// A scene with one 300 by 60 field on a canvas, its label as a child, and an event system to bring
// input to it. The harness is a member, so it is already running when the constructor body creates
// the objects.
class InputFieldTest : public ::testing::Test {
public:
    InputFieldTest() {
        GameObject& systemObject = GameObject::Create("events");
        systemObject.AddComponent<EventSystem>();
        systemObject.AddComponent<StandaloneInputModule>();
        GameObject& canvasObject = GameObject::Create("canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<GraphicRaycaster>();
        GameObject& object = GameObject::Create("field", canvasObject.GetTransform());
        object.AddComponent<RectTransform>().SetSizeDelta({300, 60});
        object.AddComponent<Image>();
        field = &object.AddComponent<InputField>();
        GameObject& label = GameObject::Create("label", object.GetTransform());
        label.AddComponent<RectTransform>().SetSizeDelta({300, 60});
        text = &label.AddComponent<Text>();
        field->SetTextComponent(text);
        harness.Step();
    }

    // Hands the whole string to the backend as one text event, not to the field, so the focus
    // decides whether it arrives. The frame after it lets the event be handled.
    void Type(const std::string& typed) {
        InjectedInput input;
        input.Type = InjectedInput::Kind::Text;
        input.Typed = typed;
        harness.Backend().InjectInput(input);
        harness.Step();
    }
    // Press and release are reported in separate frames, so each is seen by a frame of its own.
    void Click(Vector2 at) {
        PointerInput::ReportMouseButton(0, true, at);
        harness.Step();
        PointerInput::ReportMouseButton(0, false, at);
        harness.Step();
    }

    engine::testing::Harness harness;
    InputField* field = nullptr;
    Text* text = nullptr;
};

TEST_F(InputFieldTest, EditsByCharacterWithCaretAndSelection) {
    struct Case {
        const char* name;
        std::string start;
        // Caret and anchor count characters, not bytes: "نام" takes six bytes in UTF-8, yet its
        // end is position 3. The anchor is the fixed end of the selection and may lie on either
        // side of the caret; equal values select nothing.
        std::size_t caret;
        std::size_t anchor;
        std::function<void(InputField&)> edit;
        std::string text;
        std::size_t caretAfter;
    };
    // In the case with "玩家名", caret 1 and anchor 2 select the middle character; inserting "A"
    // replaces it and leaves the caret behind the new letter, at 2.
    const std::vector<Case> cases = {
        {"insert at the caret", "abd", 2, 2, [](InputField& f) { f.Insert("c"); }, "abcd", 3},
        {"insert replaces the selection", "abcd", 1, 3, [](InputField& f) { f.Insert("X"); }, "aXd", 2},
        {"backspace before the caret", "abc", 3, 3, [](InputField& f) { f.DeleteBackward(); }, "ab", 2},
        {"backspace at the start does nothing", "abc", 0, 0, [](InputField& f) { f.DeleteBackward(); }, "abc", 0},
        {"delete after the caret", "abc", 1, 1, [](InputField& f) { f.DeleteForward(); }, "ac", 1},
        {"delete removes the selection", "abcd", 3, 1, [](InputField& f) { f.DeleteForward(); }, "ad", 1},
        {"a Persian character is one step", "نام", 3, 3, [](InputField& f) { f.DeleteBackward(); }, "نا", 2},
        {"a Chinese character is one step", "玩家名", 1, 2, [](InputField& f) { f.Insert("A"); }, "玩A名", 2},
        {"line breaks and tabs are dropped", "ab", 2, 2, [](InputField& f) { f.Insert("c\nd\t"); }, "abcd", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->SetText(c.start);
        // The plain move sets both ends and so drops any selection; the second move extends from
        // there and leaves the anchor in place. In the other order the selection would be lost.
        field->MoveCaret(c.anchor);
        field->MoveCaret(c.caret, true);
        c.edit(*field);
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_EQ(field->CaretPosition(), c.caretAfter);
        EXPECT_FALSE(field->HasSelection());
    }
}

TEST_F(InputFieldTest, APasswordShowsOneMaskPerCharacterAndTheLimitCutsTyping) {
    field->SetContentType(InputContentType::Password);
    // Six bytes in UTF-8 (1 + 2 + 3) but three characters, hence three stars.
    field->SetText("pä玩");
    EXPECT_EQ(field->DisplayText(), "***");
    // DisplayText answers at once, while the label is checked only after a frame has run.
    harness.Step();
    EXPECT_EQ(text->GetText(), "***");
    EXPECT_EQ(field->GetText(), "pä玩");

    field->SetCharacterLimit(4);
    // Three characters are held and the limit is four, so "w" fits and "xyz" is cut; the insert is
    // shortened, not refused.
    field->Insert("wxyz");
    EXPECT_EQ(field->GetText(), "pä玩w");
    field->Insert("q");  // full
    EXPECT_EQ(field->GetText(), "pä玩w");
    field->MoveCaret(0);
    field->MoveCaret(2, true);
    // The selected "pä" goes first, which leaves "玩w" and room for 4 - 2 = 2 characters: "12"
    // enters and "3" is cut.
    field->Insert("123");  // replaces two, room for two
    EXPECT_EQ(field->GetText(), "12玩w");
    EXPECT_EQ(field->SelectedText(), "");
}

TEST_F(InputFieldTest, TypingReachesOnlyTheFocusedFieldAndTextInputFollowsTheFocus) {
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(PlatformServices::Current().IsTextInputActive());

    Click({640, 360});  // the field sits in the middle of the screen
    // An ASSERT, since all the typing below depends on the click having given the focus.
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(PlatformServices::Current().IsTextInputActive());
    Type("name");
    Type("名");
    EXPECT_EQ(field->GetText(), "name名");
    // Moves the caret from the end, 5, to 4, between "e" and "名".
    harness.TapKey(KeyCode::LeftArrow);
    harness.Step(2);
    // Shift stays down over the frame that handles the arrow, so the caret goes from 4 to 3 with
    // the anchor left at 4, which selects "e".
    harness.PressKey(KeyCode::Shift);
    harness.TapKey(KeyCode::LeftArrow);
    harness.Step();
    harness.ReleaseKey(KeyCode::Shift);
    harness.Step();
    EXPECT_EQ(field->SelectedText(), "e");
    // With a selection Backspace removes just that: "e" goes and the "m" before it stays.
    harness.TapKey(KeyCode::Backspace);
    harness.Step(2);
    EXPECT_EQ(field->GetText(), "nam名");
    // Home puts the caret at 0, so the "x" typed next lands in front.
    harness.TapKey(KeyCode::Home);
    harness.Step(2);
    Type("x");
    EXPECT_EQ(field->GetText(), "xnam名");

    field->GetGameObject().SetActive(false);  // a field that goes away gives the focus up
    // The object is only deactivated, not destroyed, so the null shows that the focus was
    // released.
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_FALSE(PlatformServices::Current().IsTextInputActive());
}

TEST_F(InputFieldTest, ReturnEndsTheEntryWithItsTextAndGivesTheFocusUp) {
    std::vector<std::string> ended;
    field->SetOnEndEdit([&ended](const std::string& typed) { ended.push_back(typed); });
    Click({640, 360});
    Type("AB12");
    EXPECT_TRUE(ended.empty());  // typing alone ends nothing
    harness.TapKey(KeyCode::Return);
    harness.Step(2);
    // Comparing the whole list checks both the text and that Return reported it exactly once.
    EXPECT_EQ(ended, std::vector<std::string>{"AB12"});
    EXPECT_FALSE(field->IsFocused());
    harness.TapKey(KeyCode::Return);  // without the focus the key is not the field's
    harness.Step(2);
    EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
