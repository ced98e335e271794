// The label component behind almost every text of the interface: it holds a translatable text and
// shows its translation in the engine label on its object. Setting the text translates it at once,
// and every live label translates its text again when the current culture changes, so a language
// switch shows on the next frame without rebuilding the scene.
//
// The engine label shapes right-to-left text itself, so Farsi needs no separate label or fix here;
// in a right-to-left culture the label's horizontal alignment is mirrored. In a scrolling container
// the one label is what scrolls, in every culture.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "localization/ILocalizedString.h"
#include "localization/Localization.h"
#include "localization/ScrollingTextContent.h"

namespace kor {

class LocalizedText final : public engine::Component {
public:
    // staticKey: the translation key shown from the first frame when code sets no text before.
    explicit LocalizedText(std::string staticKey = {});
    ~LocalizedText() override;

    // The engine label: the one set here, else the first on the same object (looked up on first use).
    // Every read takes the label's alignment as the base that right-to-left cultures mirror, unless
    // it is still the mirrored alignment this component set itself.
    engine::Text* TextField();
    void SetTextField(engine::Text* text) { _text = text; }

    const ILocalizedStringPtr& LocalizedString() const { return _value; }
    // Stores the text and shows it (Apply). Null empties the label.
    void SetLocalizedString(ILocalizedStringPtr value);
    // Translates the current text and shows it; without one the label's text becomes empty and
    // nothing else changes.
    void Apply();

    // The scrolling container the label sits in (a component that is a ScrollingTextContent; not
    // owned; none when it does not scroll): each Apply makes the label's rectangle its content.
    template <class TContainer>
    void SetScrollText(TContainer* container) {
        _scrollText = container;
        _scrollContent = container;
    }

    // Show the text upper-cased by the culture's rules (default false).
    bool ToUpper() const { return _toUpper; }
    void SetToUpper(bool toUpper) { _toUpper = toUpper; }

    // Mirror the label's horizontal alignment in right-to-left cultures (default true).
    bool AdjustAlignment() const { return _adjustAlignment; }
    void SetAdjustAlignment(bool adjust) { _adjustAlignment = adjust; }

    // Left and right swapped, the centre kept: UpperLeft <-> UpperRight, MiddleLeft <-> MiddleRight,
    // LowerLeft <-> LowerRight.
    static engine::TextAnchor HorizontallySwapTextAnchor(engine::TextAnchor anchor);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCultureChanged(const Localization::Culture& culture);

    std::string _staticKey;
    bool _toUpper = false;
    bool _listening = false;
    engine::Handle<engine::Text> _text;
    engine::Handle<engine::Component> _scrollText;
    ScrollingTextContent* _scrollContent = nullptr;  // the same object as _scrollText, while it lives
    bool _textLookedUp = false;
    bool _adjustAlignment = true;
    ILocalizedStringPtr _value;
    engine::TextAnchor _originalAlignment = engine::TextAnchor::UpperLeft;
    // The alignment Apply last put on the label; reading it back is not a new base.
    bool _hasAppliedAlignment = false;
    engine::TextAnchor _appliedAlignment = engine::TextAnchor::UpperLeft;
};

}  // namespace kor
