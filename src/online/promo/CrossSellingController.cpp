/*
 * Builds the strip and fills it with icons of promoted games. Create wires the parts and leaves
 * the strip hidden; Initialize sets the subtitle and asks for the list, whose answer goes through
 * GetSingleItem to ShowSingle. That replaces the icons and switches the root on, or hides it when
 * there is no game. The parts are held as handles and tested before use, since scene objects can
 * go first.
 */
#include "online/promo/CrossSellingController.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "online/promo/MoreGamesIcon.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Skin.h"

namespace kor {

using kit::Palette;

namespace {

MoreGamesIcon& CreateIcon(engine::GameObject& parent) {
    engine::GameObject& object = kit::Element::At("MoreGamesIcon", parent, {0.5f, 0.5f}, {112, 112}).GetGameObject();
    auto& item = object.AddComponent<MoreGamesIcon>();
    auto& icon = object.AddComponent<engine::Image>();
    auto& tap = object.AddComponent<engine::Button>();
    // The listener holds a handle and not the reference, so a tap after the icon has gone finds
    // null and does nothing.
    tap.OnClick().AddListener([handle = engine::Handle<MoreGamesIcon>(&item)] {
        if (MoreGamesIcon* alive = handle.Get()) alive->OnIconClicked();
    });
    engine::Image& badge = kit::Element::Filled("Badge", object, {0.62f, 0.72f}, {1.05f, 1.02f}, Palette::White);
    // The badge overlaps the icon and must not take the taps meant for the button.
    badge.SetRaycastTarget(false);
    item.SetParts(&icon, &badge, kit::Skin::Get("label_new"), kit::Skin::Get("badge"));
    return item;
}

}  // namespace

CrossSellingController& CrossSellingController::Create(engine::GameObject& parent) {
    engine::Image& back =
        kit::Element::Filled("CrossSellingStrip", parent, {0, 0}, {0, 0}, Palette::CreamPanel, {200, 190}, {116, 111});
    engine::GameObject& root = back.GetGameObject();
    engine::Text& subtitle = kit::Label::Plain("Subtitle", root, {0.05f, 0.78f}, {0.95f, 0.97f}, 22);
    engine::GameObject& content = kit::Element::Create("Content", root, {0, 0}, {1, 0.78f}).GetGameObject();
    // The component sits on the parent and not on the root, so Hide switches off the strip without
    // switching off the controller's own object.
    auto& controller = parent.AddComponent<CrossSellingController>();
    controller.SetParts(&root, &subtitle, &content, &CreateIcon);
    controller.Hide();
    return controller;
}

void CrossSellingController::Initialize(CrossPromo& crossPromo) {
    if (engine::Text* subtitle = _subtitleText.Get()) {
        // An existing component is reused, so a second Initialize adds no duplicate.
        auto* localized = subtitle->GetGameObject().GetComponent<LocalizedText>();
        if (!localized) localized = &subtitle->GetGameObject().AddComponent<LocalizedText>();
        localized->SetLocalizedString(Localization::Key("ad"));
    }
    crossPromo.GetMoreGamesList(
        /*includeAlreadyInstalledGames=*/true,
        [handle = engine::Handle<CrossSellingController>(this)](CrossPromo::GameList games) {
            if (CrossSellingController* alive = handle.Get()) alive->ShowSingle(GetSingleItem(games));
        },
        /*downloadIcons=*/true);
}

// With an installed A before a B that is not installed, B is chosen; with both installed, A; an
// empty list gives null. Entries must not be null, as they are dereferenced untested.
BrightcoGamePtr CrossSellingController::GetSingleItem(const CrossPromo::GameList& games) {
    for (const BrightcoGamePtr& game : games) {
        if (!game->IsInstalled()) return game;
    }
    return games.empty() ? nullptr : games.front();
}

void CrossSellingController::ShowSingle(const BrightcoGamePtr& game) {
    if (!game) {
        Hide();
        return;
    }
    // Without this a second call would add its icon beside the earlier one.
    ClearIcons();
    CreateMoreGameItem(game);
    if (engine::GameObject* root = _root.Get()) root->SetActive(true);
}

void CrossSellingController::ShowMultiple(const CrossPromo::GameList& games) {
    if (games.empty()) {
        Hide();
        return;
    }
    ClearIcons();
    if (engine::GameObject* root = _root.Get()) root->SetActive(true);
    for (const BrightcoGamePtr& game : games) CreateMoreGameItem(game);
}

void CrossSellingController::Hide() {
    if (engine::GameObject* root = _root.Get()) root->SetActive(false);
}

bool CrossSellingController::IsShown() const {
    engine::GameObject* root = _root.Get();
    return root != nullptr && root->ActiveSelf();
}

MoreGamesIcon* CrossSellingController::CreateMoreGameItem(const BrightcoGamePtr& game) {
    engine::GameObject* parent = _otherGameParent.Get();
    // Calling an empty std::function would throw, so an unset factory ends here like a lost
    // parent.
    if (!parent || !_otherGamePrefab) return nullptr;
    MoreGamesIcon& icon = _otherGamePrefab(*parent);
    icon.GetGameObject().SetName(game->DisplayName());
    icon.Initialize(game);
    return &icon;
}

void CrossSellingController::ClearIcons() {
    engine::GameObject* parent = _otherGameParent.Get();
    if (!parent) return;
    // Runs from the last child to the first, so a removal cannot shift the indices still to come:
    // three children go as 2, 1, 0.
    for (std::size_t i = parent->ChildCount(); i-- > 0;) engine::Object::Destroy(parent->GetChild(i));
}

}  // namespace kor
