/*
 * Builds a tab as a new child object carrying a background image, a view that swaps the image's
 * sprite, a button and a label. A click runs from the button to the bar, which is told which view
 * was tapped; nothing here changes the selection itself.
 */
#include "presentation/widgets/kit/Tab.h"

#include "engine/core/Handle.h"
#include "localization/Localization.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Skin.h"

namespace kor::kit {

Tab Tab::Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 size,
                TabView& bar, const char* key, int fontSize) {
    Tab parts;
    parts.Object = &Element::At(name, parent, anchor, size).GetGameObject();
    parts.Background = &parts.Object->AddComponent<engine::Image>();
    // The tan must come before the skin: applying a picture takes the tint off, and without a
    // picture this colour is what remains.
    parts.Background->SetColor(Palette::TabBack);
    const engine::Sprite* inactive = Skin::Get("tab");
    const engine::Sprite* active = Skin::Get("tab_selected");
    Skin::Apply(*parts.Background, inactive);
    parts.View = &parts.Object->AddComponent<TabButtonView>();
    // Without the pictures the tab stays flat: no sprite to switch to.
    if (inactive != nullptr && active != nullptr) parts.View->Setup(parts.Background, inactive, active);
    parts.Control = &parts.Object->AddComponent<InteractableButton>();
    // The selected look is the picture; the press shows as the engine's tint.
    const engine::Handle<TabView> owner(&bar);
    const engine::Handle<TabButtonView> view(parts.View);
    // The handles are captured by value because the locals are gone by the time of a click; if
    // either gives null, the click does nothing.
    parts.Control->OnClick().AddListener([owner, view] {
        TabView* tabs = owner.Get();
        TabButtonView* tab = view.Get();
        if (tabs != nullptr && tab != nullptr) tabs->OnTabButtonClicked(*tab);
    });
    parts.Label = &Label::Plain("Label", *parts.Object, {0.04f, 0.05f}, {0.96f, 0.95f}, fontSize,
                                engine::TextAnchor::MiddleCenter, Palette::Ink);
    if (key != nullptr) parts.Label->SetText(Localization::Key(key)->Translate());
    return parts;
}

}  // namespace kor::kit
