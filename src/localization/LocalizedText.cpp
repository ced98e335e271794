#include "localization/LocalizedText.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "localization/Localization.h"

namespace kor {

LocalizedText::LocalizedText(std::string staticKey) : _staticKey(std::move(staticKey)) {}

engine::Text* LocalizedText::TextField() {
    if (!_text && !_textLookedUp) {
        _textLookedUp = true;
        _text = GetComponent<engine::Text>();
    }
    engine::Text* label = _text.Get();
    if (label == nullptr) return nullptr;
    // The label's own alignment is the base, except when it is still the mirrored alignment set
    // here: taking that as the base would flip the label back and forth on every Apply.
    if (!_hasAppliedAlignment || label->Alignment() != _appliedAlignment) _originalAlignment = label->Alignment();
    return label;
}

void LocalizedText::SetLocalizedString(ILocalizedStringPtr value) {
    _value = std::move(value);
    Apply();
}

void LocalizedText::Apply() {
    engine::Text* label = TextField();
    if (!_value) {
        if (label != nullptr) label->SetText({});
        return;
    }
    std::string text = (_toUpper ? Localization::ToUpper(_value) : _value)->Translate();
    if (label == nullptr) return;
    if (_scrollText.Get() != nullptr && _scrollContent != nullptr) _scrollContent->SetContent(label->GetRectTransform());
    if (_adjustAlignment) {
        const engine::TextAnchor alignment = Localization::IsCurrentCultureArabic()
                                                 ? HorizontallySwapTextAnchor(_originalAlignment)
                                                 : _originalAlignment;
        label->SetAlignment(alignment);
        _appliedAlignment = alignment;
        _hasAppliedAlignment = true;
    }
    label->SetText(std::move(text));
}

engine::TextAnchor LocalizedText::HorizontallySwapTextAnchor(engine::TextAnchor anchor) {
    using engine::TextAnchor;
    switch (anchor) {
        case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
        case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
        case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
        case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
        case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
        case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
        default: return anchor;
    }
}

LocalizedText::~LocalizedText() { OnDestroy(); }

void LocalizedText::Awake() {
    Localization::CurrentCultureChangedEvent().Add(
        Localization::CultureEventHandler::Bind(this, &LocalizedText::OnCultureChanged));
    _listening = true;
    // A text set while the object was still inactive may be of an earlier culture.
    if (_value) Apply();
}

void LocalizedText::OnDestroy() {
    if (!_listening) return;
    Localization::CurrentCultureChangedEvent().Remove(
        Localization::CultureEventHandler::Bind(this, &LocalizedText::OnCultureChanged));
    _listening = false;
}

void LocalizedText::OnCultureChanged(const Localization::Culture&) {
    // A label whose text was never set keeps waiting for it (its static key comes at Start).
    if (_value) Apply();
}

void LocalizedText::Start() {
    if (!_staticKey.empty() && !_value) SetLocalizedString(Localization::Key(_staticKey));
}

}  // namespace kor
