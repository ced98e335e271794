// A one-line text entry: the player taps it to type (the backend's text input is switched on while
// a field has the focus), edits with a caret and a selection (Backspace, Delete, the arrows with
// Shift to select, Home, End), and a password field shows one mask character per typed character.
// Positions count code points of the UTF-8 text, so a typed Persian or Chinese character is one step
// of the caret. The shown text goes to a Text of the caller's; an optional caret and an optional
// selection image (children of that text's rectangle) are placed over it each frame.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

enum class InputContentType { Standard, Password };

class InputField : public Selectable, public IPointerClickHandler {
public:
    static constexpr std::string_view MaskCharacter = "*";

    // The label that shows the text, the one shown while the text is empty, and the caret and
    // selection images (not owned; any may be left out).
    void SetTextComponent(Text* text) { _textComponent = text; }
    void SetPlaceholder(Text* placeholder) { _placeholder = placeholder; }
    void SetCaretGraphic(Image* caret) { _caretImage = caret; }
    void SetSelectionGraphic(Image* selection) { _selectionImage = selection; }

    const std::string& GetText() const { return _text; }
    // Replaces the text (cut to the character limit); the caret goes to its end, nothing selected.
    void SetText(std::string_view text);
    InputContentType ContentType() const { return _contentType; }
    void SetContentType(InputContentType type) { _contentType = type; }
    // The most characters the field takes (0: no limit).
    std::size_t CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(std::size_t limit);

    // The text as the field shows it: masked for a password.
    std::string DisplayText() const;
    std::size_t CharacterCount() const;

    // The caret and the other end of the selection, in characters; equal when nothing is selected.
    std::size_t CaretPosition() const { return _caretPosition; }
    std::size_t SelectionAnchor() const { return _anchor; }
    bool HasSelection() const { return _caretPosition != _anchor; }
    // The selected text (empty when nothing is).
    std::string SelectedText() const;
    // Moves the caret; with `extend` the selection grows from its anchor instead of being dropped.
    void MoveCaret(std::size_t position, bool extend = false);
    void SelectAll();

    // Editing as typed: inserts text at the caret in place of the selection (control characters are
    // dropped, the rest cut to the limit); deletes the selection or the character before / after
    // the caret.
    void Insert(std::string_view utf8);
    void DeleteBackward();
    void DeleteForward();

    // The focus: one field at a time has it; typing goes there.
    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* Focused();

    // Called after every change of the text, with the new text.
    void SetOnValueChanged(std::function<void(const std::string&)> handler) { _onValueChanged = std::move(handler); }
    // Called with the text when the player ends the entry with Return (the field loses the focus).
    void SetOnEndEdit(std::function<void(const std::string&)> handler) { _onEndEdit = std::move(handler); }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Byte offset of a character position in _text.
    std::size_t ByteOffset(std::size_t position) const;
    void ReplaceSelection(std::string_view utf8);
    void Changed();
    void ShowText();
    // The caret's x offset (local units of the text's rectangle) before character `position` of the
    // shown text, from the label's last layout.
    float CaretX(std::size_t position) const;

    Handle<Text> _textComponent;
    Handle<Text> _placeholder;
    Handle<Image> _caretImage;
    Handle<Image> _selectionImage;
    std::string _text;
    InputContentType _contentType = InputContentType::Standard;
    std::size_t _characterLimit = 0;
    std::size_t _caretPosition = 0;
    std::size_t _anchor = 0;
    std::function<void(const std::string&)> _onValueChanged;
    std::function<void(const std::string&)> _onEndEdit;
};

}  // namespace engine
