/*
 * Builds the object tree that the popup templates in the header fill in. CreateBare calls Frame
 * first, then puts the popup component on the root and gives it the view; Create goes on to
 * AddPanel.
 */
#include "presentation/widgets/kit/PopupShell.h"

#include "engine/ui/Image.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor::kit {

PopupShell PopupShell::Frame(const std::string& name, engine::GameObject& canvas) {
    // Panel stays null here; Create sets it later.
    PopupShell shell;
    shell.Root = &Element::Create(name, canvas, {0, 0}, {1, 1}).GetGameObject();
    shell.View = &Element::Create("View", *shell.Root, {0, 0}, {1, 1}).GetGameObject();
    return shell;
}

engine::GameObject& PopupShell::AddPanel(engine::GameObject& view, engine::Vector2 size) {
    // Both anchors meet in the middle, so the size is the panel's full size, whatever the view
    // measures.
    engine::GameObject& panel =
        Element::Filled("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::CreamPanel, size).GetGameObject();
    // What the panel holds reads from the right in right-to-left languages.
    panel.AddComponent<Mirror>();
    return panel;
}

}  // namespace kor::kit
