/*
 * Turns each frame's key presses and typed text into edits of one UTF-8 string, then mirrors the
 * string, the caret and the selection into other interface objects. Caret and anchor count
 * characters and become byte offsets only where the string is cut, so a cut falls on a character's
 * first byte. Typed edits pass through ReplaceSelection and then Changed, which refreshes the
 * label and calls the value handler. The focus is one pointer shared by all fields; LateUpdate
 * places the caret from the label's last layout.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

InputField* focusedField = nullptr;  // not owned; cleared when it loses the focus or goes away

// UTF-8 bytes after a character's first have the top bits 10: in C3 A9 (é), A9 & C0 is 80, while
// C3 & C0 is C0.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Code points of a UTF-8 text (a stray continuation byte counts with the character before it).
std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

// Drops control characters (line breaks, tabs): the field holds one line.
std::string Printable(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The bytes of multi-byte characters are all 0x80 or above, so this test can't tear one
        // apart.
        if (byte < 0x20 || byte == 0x7F) continue;
        kept.push_back(c);
    }
    return kept;
}

// The first `count` characters of the text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsContinuation(static_cast<unsigned char>(text[at]))) continue;
        // Tested before counting, so the cut lands on the first byte of the next character: for
        // "aéb" and 2 it is at byte 3. A count at or past the end gives the whole text.
        if (seen == count) return text.substr(0, at);
        ++seen;
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    std::string kept = Printable(text);
    // Control characters are gone by now, so they use up none of the limit.
    if (_characterLimit > 0) kept = std::string(FirstCharacters(kept, _characterLimit));
    _text = std::move(kept);
    _caretPosition = _anchor = CharacterCount();
    Changed();
}

void InputField::SetCharacterLimit(std::size_t limit) {
    _characterLimit = limit;
    // Cutting goes through SetText, so it also moves the caret to the end and calls the value
    // handler.
    if (limit > 0 && CharacterCount() > limit) SetText(_text);
}

std::string InputField::DisplayText() const {
    if (_contentType != InputContentType::Password) return _text;
    std::string masked;
    const std::size_t count = CharacterCount();
    // One mask per code point keeps caret positions the same in the shown and the real text.
    for (std::size_t i = 0; i < count; ++i) masked.append(MaskCharacter);
    return masked;
}

std::size_t InputField::CharacterCount() const { return CountCharacters(_text); }

std::size_t InputField::ByteOffset(std::size_t position) const {
    return FirstCharacters(_text, position).size();
}

std::string InputField::SelectedText() const {
    const std::size_t from = ByteOffset(std::min(_caretPosition, _anchor));
    const std::size_t to = ByteOffset(std::max(_caretPosition, _anchor));
    return _text.substr(from, to - from);
}

void InputField::MoveCaret(std::size_t position, bool extend) {
    _caretPosition = std::min(position, CharacterCount());
    if (!extend) _anchor = _caretPosition;
}

void InputField::SelectAll() {
    _anchor = 0;
    _caretPosition = CharacterCount();
}

// Neither filters, limits nor notifies; callers do that. The caret may stand on either side of the
// anchor. With "hello", anchor 1 and caret 4, inserting "a" replaces bytes 1 to 4, giving "hao"
// with the caret at 2.
void InputField::ReplaceSelection(std::string_view utf8) {
    const std::size_t first = std::min(_caretPosition, _anchor);
    const std::size_t from = ByteOffset(first);
    const std::size_t to = ByteOffset(std::max(_caretPosition, _anchor));
    _text.replace(from, to - from, utf8);
    _caretPosition = _anchor = first + CountCharacters(utf8);
}

void InputField::Insert(std::string_view utf8) {
    std::string kept = Printable(utf8);
    if (kept.empty() && !HasSelection()) return;
    if (_characterLimit > 0) {
        const std::size_t selected = CountCharacters(SelectedText());
        // Selected characters make room as they are replaced: limit 5, 5 characters, 2 selected
        // leaves 5 - 3 = 2. The inner min keeps the unsigned subtraction from wrapping.
        const std::size_t room = _characterLimit - std::min(_characterLimit, CharacterCount() - selected);
        kept = std::string(FirstCharacters(kept, room));
        if (kept.empty()) return;  // full: the selection stays as it was
    }
    ReplaceSelection(kept);
    Changed();
}

void InputField::DeleteBackward() {
    if (!HasSelection()) {
        if (_caretPosition == 0) return;
        // Selects the one character before the caret, so both cases share the deletion below.
        _anchor = _caretPosition - 1;
    }
    ReplaceSelection({});
    Changed();
}

void InputField::DeleteForward() {
    if (!HasSelection()) {
        if (_caretPosition >= CharacterCount()) return;
        _anchor = _caretPosition + 1;
    }
    ReplaceSelection({});
    Changed();
}

bool InputField::IsFocused() const { return focusedField == this; }

InputField* InputField::Focused() { return focusedField; }

void InputField::ActivateInputField() {
    if (focusedField == this) return;
    // The old field lets go first, which turns text input off; the call below turns it on again
    // for this field.
    if (focusedField != nullptr) focusedField->DeactivateInputField();
    focusedField = this;
    MoveCaret(CharacterCount());
    PlatformServices::Current().SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
    // OnDisable and OnDestroy call this for unfocused fields too, which must not switch off the
    // input of the field being typed in.
    if (focusedField != this) return;
    focusedField = nullptr;
    _anchor = _caretPosition;
    PlatformServices::Current().SetTextInputActive(false);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    (void)eventData;
    if (IsInteractable()) ActivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!IsFocused()) return;
    // A field that stops being interactable while focused drops the focus before reading keys,
    // without calling the end-edit handler.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const bool shift = Input::GetKey(KeyCode::Shift);
    if (Input::GetKeyDown(KeyCode::Backspace)) DeleteBackward();
    if (Input::GetKeyDown(KeyCode::Delete)) DeleteForward();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        // Without Shift a selection collapses to its left end.
        const std::size_t left = std::min(_caretPosition, _anchor);
        // The test for 0 keeps the unsigned position from wrapping; the step right needs none, as
        // MoveCaret clamps to the end.
        MoveCaret(shift || !HasSelection() ? (_caretPosition > 0 ? _caretPosition - 1 : 0) : left, shift);
    }
    if (Input::GetKeyDown(KeyCode::RightArrow)) {
        const std::size_t right = std::max(_caretPosition, _anchor);
        MoveCaret(shift || !HasSelection() ? _caretPosition + 1 : right, shift);
    }
    if (Input::GetKeyDown(KeyCode::Home)) MoveCaret(0, shift);
    if (Input::GetKeyDown(KeyCode::End)) MoveCaret(CharacterCount(), shift);
    if (!Input::TypedText().empty()) Insert(Input::TypedText());
    if (Input::GetKeyDown(KeyCode::Return)) {
        // Typed text was inserted above, so the handler gets this frame's characters too. The
        // focus is released first, so a handler can activate this or another field and have it
        // last.
        DeactivateInputField();
        if (_onEndEdit) _onEndEdit(_text);
    }
}

void InputField::Changed() {
    ShowText();
    if (_onValueChanged) _onValueChanged(_text);
}

void InputField::ShowText() {
    if (Text* text = _textComponent.Get()) text->SetText(DisplayText());
    if (Text* placeholder = _placeholder.Get()) placeholder->GetGameObject().SetActive(_text.empty());
}

// Without a label rectangle the result is 0; without a laid-out line it is the rectangle's left
// edge. Pen positions are divided by the label's world scale to reach local units: a pen of 120 at
// scale 2 lies 60 from the left. A zero scale counts as 1 to avoid dividing by zero.
float InputField::CaretX(std::size_t position) const {
    const Text* text = _textComponent.Get();
    const TextLayout* layout = text != nullptr ? text->Layout() : nullptr;
    const RectTransform* rect = text != nullptr ? text->GetRectTransform() : nullptr;
    if (rect == nullptr) return 0;
    const float left = rect->GetRect().XMin();
    if (layout == nullptr || layout->Lines.empty() || position == 0) return left;
    const float scale = std::abs(rect->LossyScale().x) > 0 ? std::abs(rect->LossyScale().x) : 1.0f;
    const ShapedLine& line = layout->Lines.front();
    float pen = line.Width;  // past the last character: the end of the line
    for (const ShapedGlyph& glyph : line.Glyphs) {
        if (glyph.Cluster == position) {
            pen = glyph.X;
            break;
        }
    }
    return left + pen / scale;
}

void InputField::LateUpdate() {
    // Repeated each frame because setters such as SetContentType and SetTextComponent don't
    // refresh the label themselves.
    ShowText();
    const bool focused = IsFocused();
    if (Image* caret = _caretImage.Get()) {
        caret->GetGameObject().SetActive(focused);
        if (focused) {
            RectTransform* rect = caret->GetRectTransform();
            if (rect != nullptr) rect->SetAnchoredPosition({CaretX(_caretPosition), rect->AnchoredPosition().y});
        }
    }
    if (Image* selection = _selectionImage.Get()) {
        selection->GetGameObject().SetActive(focused && HasSelection());
        RectTransform* rect = selection->GetRectTransform();
        if (focused && HasSelection() && rect != nullptr) {
            const float from = CaretX(std::min(_caretPosition, _anchor));
            const float to = CaretX(std::max(_caretPosition, _anchor));
            // The image is placed by its middle: from 20 to 50 gives x 35 and width 30. This fits
            // a centred pivot and horizontal anchors that meet; height and y stay as set up.
            rect->SetAnchoredPosition({(from + to) / 2, rect->AnchoredPosition().y});
            rect->SetSizeDelta({std::abs(to - from), rect->SizeDelta().y});
        }
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // The shared focus pointer doesn't own the field, so it must be cleared before the object goes
    // away.
    DeactivateInputField();
    Selectable::OnDestroy();
}

}  // namespace engine
