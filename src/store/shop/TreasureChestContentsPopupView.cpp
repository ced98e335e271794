// The chest contents popup's view: the chest's name on the ribbon, its picture, the element of its
// kind (the list of a silver or gold chest's contents, or the platinum chest's worth) with pictures
// drifting behind, and the two ways to buy it at the bottom.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "localization/Localization.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/tweening/FlutteringImageSystem.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Drift.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "store/shop/TreasureChestContentsPlatinumElement.h"
#include "store/shop/TreasureChestContentsPopup.h"
#include "store/shop/TreasureChestContentsRegularElement.h"

namespace kor {

namespace {

using kit::Palette;

// Pictures drifting up across the area.
FlutteringImageSystem& Drift(engine::GameObject& area, const std::string& name, const engine::Sprite* sprite) {
    // All four drifts of this view share these numbers, so a change here alters gold, cash and
    // boost pictures alike, in both elements.
    return kit::Drift::Up(area, name, sprite, {.size = {40, 40}, .speed = 60, .minDelay = 0.4f, .maxDelay = 0.9f});
}

}  // namespace

// Builds the widgets once and hands them to the elements and the popup as Parts. Pictures, prices
// and the title that depend on the chest are created blank and filled by Open or by the elements.
// The clocks, the manager and the language code are not set here: the caller supplies them through
// Initialize and SetLanguageCode before the popup opens.
TreasureChestContentsPopup& TreasureChestContentsPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<TreasureChestContentsPopup>("TreasureChestContentsPopup", popupCanvas,
                                                                      {760, 600}, shell);
    // The button callbacks hold this handle instead of a reference to the popup, and each checks
    // the result of Get() before using it, so a callback that runs after the popup is gone does
    // nothing.
    const engine::Handle<TreasureChestContentsPopup> handle(&popup);
    engine::GameObject& panel = *shell.Panel;
    // The styles and pictures below take plain sprite pointers from this library, so it has to
    // live as long as they do. The local pointer ends with this method; the copy put into the
    // popup's parts keeps the library alive.
    auto sprites = std::make_shared<SpriteLibrary>();
    Parts parts;
    parts.Title = &kit::Label::Title("Title", panel, {0.1f, 0.86f}, {0.9f, 0.98f});
    engine::Image& chest = kit::Icon::At("ChestImage", panel, {0.25f, 0.58f}, {220, 190}, nullptr);
    // The picture is only for show, so it does not catch taps. The same goes for the other
    // decorations below.
    chest.SetRaycastTarget(false);
    parts.ChestImage = &chest;

    // The silver and gold chests' element.
    engine::GameObject& regular = kit::Element::Create("RegularElement", panel, {0.45f, 0.22f}, {0.97f, 0.84f}).GetGameObject();
    // The drifting pictures stay inside the element.
    regular.AddComponent<engine::RectMask>();
    // The element's corners are fractions of the panel. It ends at 0.84 of the height, just under
    // the title that starts at 0.86, and begins at 0.22, which leaves the strip below for the
    // buttons centred at 0.1.
    auto& regularElement = regular.AddComponent<TreasureChestContentsRegularElement>();
    TreasureChestContentsRegularElement::Parts regularParts;
    // Kept in the parts because ApplyStyle gives it the silver or gold background sprite.
    regularParts.Background = &kit::Element::Filled("Background", regular, {0, 0}, {1, 1}, Palette::White);
    regularParts.Background->SetRaycastTarget(false);
    // Both drifts are created, but Enable plays only the one that fits the chest: gold for a gold
    // chest, cash for a silver one.
    regularParts.GoldFluttering = &Drift(regular, "Gold", sprites->Get("shop/DriftGold"));
    regularParts.CashFluttering = &Drift(regular, "Cash", sprites->Get("shop/DriftCash"));
    engine::Image& ray = kit::Icon::At("Ray", regular, {0.5f, 0.5f}, {300, 300}, sprites->Get("shop/Rays"));
    ray.SetRaycastTarget(false);
    regularParts.Ray = &ray;
    engine::Text& packed = kit::Label::Plain("PackedWith", regular, {0.05f, 0.82f}, {0.95f, 0.98f}, 28,
                                             engine::TextAnchor::MiddleCenter, Palette::White);
    // This heading and the one below are the same for both kinds, so they are translated once
    // here, while the contents text is translated on each Enable.
    packed.SetText(Localization::Key("chest_contents.packed_with")->Translate());
    // The outline is kept, not the label, since only the outline's colour changes with the chest's
    // kind.
    regularParts.PackedWithOutline = &kit::Label::Outline(packed, Palette::OutlineInk, {2, -2});
    regularParts.ACollectionOfText = &kit::Label::Plain("ACollectionOf", regular, {0.05f, 0.7f}, {0.95f, 0.82f}, 22);
    regularParts.ACollectionOfText->SetText(Localization::Key("chest_contents.a_collection_of")->Translate());
    engine::Text& contents = kit::Label::Plain("ContentsText", regular, {0.05f, 0.05f}, {0.95f, 0.7f}, 26,
                                               engine::TextAnchor::MiddleCenter, Palette::White);
    regularParts.ContentsText = &contents;
    // The outline and the shadow of the contents text are separate effects, yet ApplyStyle gives
    // both the same colour.
    regularParts.ContentsOutline = &kit::Label::Outline(contents, Palette::OutlineInk, {1.5f, -1.5f});
    regularParts.ContentsShadow = &contents.GetGameObject().AddComponent<engine::Shadow>();
    engine::Image& picture = kit::Icon::At("Picture", panel, {0.25f, 0.3f}, {120, 90}, nullptr);
    picture.SetRaycastTarget(false);
    regularParts.Picture = &picture;
    // The values follow the field order of Style: background sprite, ray colour, heading outline
    // colour, collection text colour, contents effect colour, picture sprite. The four colours
    // share one type, so two swapped by mistake would still compile.
    regularParts.SilverChestStyle = {sprites->Get("shop/ContentsSilver"), {0.85f, 0.9f, 0.95f, 0.6f},
                                     {0.35f, 0.4f, 0.45f}, {0.2f, 0.25f, 0.3f}, {0.25f, 0.3f, 0.35f, 0.8f},
                                     sprites->Get("shop/packs/cash2")};
    regularParts.GoldChestStyle = {sprites->Get("shop/ContentsGold"), {1.0f, 0.9f, 0.5f, 0.6f},
                                   {0.6f, 0.4f, 0.05f}, {0.45f, 0.3f, 0.05f}, {0.5f, 0.33f, 0.02f, 0.8f},
                                   sprites->Get("shop/packs/gold2")};
    // SetParts takes a copy, so it has to follow the last change to regularParts.
    regularElement.SetParts(regularParts);
    parts.Regular = &regularElement;

    // The platinum chest's element.
    engine::GameObject& platinum = kit::Element::Create("PlatinumElement", panel, {0.45f, 0.22f}, {0.97f, 0.84f}).GetGameObject();
    // The mask does the same work here as in the regular element: it clips the pictures that drift
    // up.
    platinum.AddComponent<engine::RectMask>();
    auto& platinumElement = platinum.AddComponent<TreasureChestContentsPlatinumElement>();
    TreasureChestContentsPlatinumElement::Parts platinumParts;
    // No reference is kept to this background or to the text's outline below, because this element
    // serves one kind of chest and nothing restyles them.
    kit::Element::Filled("Background", platinum, {0, 0}, {1, 1}, Palette::Blue).SetRaycastTarget(false);
    platinumParts.BoostFluttering = &Drift(platinum, "Boost", sprites->Get("shop/DriftBoost"));
    platinumParts.GoldFluttering = &Drift(platinum, "Gold", sprites->Get("shop/DriftGold"));
    platinumParts.Text = &kit::Label::Plain("Text", platinum, {0.05f, 0.1f}, {0.95f, 0.9f}, 28,
                                            engine::TextAnchor::MiddleCenter, Palette::White);
    kit::Label::Outline(*platinumParts.Text, Palette::OutlineInk, {2, -2});
    platinumElement.SetParts(platinumParts);
    parts.Platinum = &platinumElement;

    // The two ways to buy: with keys (only while they suffice), in the store.
    const kit::Button keys = kit::Button::Create(
        "KeysButton", panel, {0.3f, 0.1f}, {240, 64}, Palette::Gold,
        [handle] {
            if (TreasureChestContentsPopup* p = handle.Get()) p->OnKeysButtonClicked();
        },
        {.fontSize = 26, .label = false});
    parts.KeysButton = keys.Control;
    // The button was created without its own label, so this icon and the price beside it form its
    // face: the icon is centred at 0.2 of the width and the price starts at 0.35.
    parts.KeyIcon = &kit::Icon::At("KeyIcon", *keys.Object, {0.2f, 0.5f}, {40, 40}, nullptr);
    parts.KeyPrice = &kit::Label::Plain("KeyPrice", *keys.Object, {0.35f, 0}, {0.95f, 1}, 26,
                                        engine::TextAnchor::MiddleCenter, Palette::White);
    const kit::Button store = kit::Button::Create(
        "IAPButton", panel, {0.7f, 0.1f}, {240, 64}, Palette::Green,
        [handle] {
            if (TreasureChestContentsPopup* p = handle.Get()) p->OnIAPButtonPressed();
        },
        {.fontSize = 26});
    // This button keeps its own label, and Open writes the store price into it.
    parts.StorePrice = store.Label;
    // The pictures' sprites stay with the popup.
    parts.Sprites = sprites;
    // The popup also stores a copy, so the parts, the sprite library among them, must be complete
    // by now.
    popup.SetParts(parts);
    kit::CloseButton::Create(
        panel,
        [handle] {
            // Closing uses the handler inherited from Popup, while the two buy buttons call
            // methods of this class.
            if (TreasureChestContentsPopup* p = handle.Get()) p->OnCloseClicked();
        },
        kit::Sizes::ButtonFont);
    return popup;
}

}  // namespace kor
