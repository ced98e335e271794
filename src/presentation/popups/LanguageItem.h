// One row of the settings popup's language tab: the language's own name and, for every language but
// the current one, a button that selects it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/messaging/Callback.h"
#include "localization/Localization.h"

namespace kor {

class LanguageItem final : public engine::Component {
public:
    using ClickedHandler = Callback<void(const Localization::Culture& culture)>;

    // Scene side (not owned).
    void SetNameText(engine::Text* text) { _nameText = text; }
    void SetButton(engine::GameObject* button) { _button = button; }

    void Initialize(ClickedHandler onClicked, const Localization::Culture& culture, bool showButton) {
        _onClicked = std::move(onClicked);
        _linkedCulture = &culture;
        if (engine::Text* text = _nameText.Get()) text->SetText(culture.NativeName()->Translate());
        if (engine::GameObject* button = _button.Get()) button->SetActive(showButton);
    }
    // The select button.
    void OnClicked() {
        if (_onClicked && _linkedCulture != nullptr) _onClicked(*_linkedCulture);
    }
    const Localization::Culture* LinkedCulture() const { return _linkedCulture; }

private:
    engine::Handle<engine::Text> _nameText;
    engine::Handle<engine::GameObject> _button;
    const Localization::Culture* _linkedCulture = nullptr;  // one of the available cultures
    ClickedHandler _onClicked;
};

}  // namespace kor
