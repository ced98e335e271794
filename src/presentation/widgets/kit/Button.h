// The kit's button: a face of a fixed size at an anchor of its parent (the kit's pill or round
// picture of its colour role, a plain colour for a role without one), an interactable
// button on it (InteractableButton, so other components can follow its state) and, unless told
// otherwise, a white label across it. By default the face is drawn in greyscale while the button
// cannot be pressed (a building that cannot be mirrored, a locked shop item); a button whose
// disabled look is the engine's dimmed tint alone says so. While it is held down the face shows the
// kit's pressed picture of its colour (the engine's darker tint where there is none).
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/kit/Sizes.h"

namespace kor {
class LocalizedText;
}

namespace kor::kit {

struct Button {
    struct Options {
        int fontSize = Sizes::ButtonFont;
        // The face turns greyscale while the button cannot be pressed (else the engine's tint only).
        bool greyWhenDisabled = true;
        // A white label named "Label" across the face.
        bool label = true;
        // A translation key the label shows in the language of the moment (none: code sets it).
        const char* key = nullptr;
        // The label follows a translatable text (LocalizedText) instead of a text set once.
        bool localized = false;
        engine::Vector2 anchoredPosition{0, 0};
        // A round face instead of a pill (a square button with an icon).
        bool round = false;
    };

    // The scene's parts (owned by the scene); Label is null without a label, Localized unless asked for.
    engine::GameObject* Object = nullptr;
    engine::Image* Face = nullptr;
    InteractableButton* Control = nullptr;
    engine::Text* Label = nullptr;
    LocalizedText* Localized = nullptr;

    // Gives the face its picture (kept when null) and the picture it shows while held down (null: the
    // engine's darker tint instead). The control keeps both, so a face changed by code some other way
    // would be put back on the next press: faces that change with their state have no pressed picture.
    void SetFace(const engine::Sprite* normal, const engine::Sprite* pressed) const;

    // The look of the world map's overlay buttons: a smaller label that follows a translatable text,
    // and the engine's dimmed tint alone while a button cannot be pressed.
    static Options OverlayLook() { return {.fontSize = 24, .greyWhenDisabled = false, .localized = true}; }

    // A click calls onClick (when given) while the button can be pressed.
    static Button Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Color color, std::function<void()> onClick,
                         const Options& options);
    static Button Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Color color, std::function<void()> onClick = {});
};

}  // namespace kor::kit
