// The one-time offer popup's view: a panel with the title, a star behind the offer, and one of the
// two contents: the building (picture, name, the usual gold price struck through, the offer's price
// counting down and the buy button) or the chest (picture, name, the keys it would cost, the normal
// store price struck through, the offer's store price and the buy button). The discount badge sits
// on the picture's corner; the close button asks whether to refuse the offer.
#include <memory>
#include <string>

#include "buildings/image/BuildingImage.h"
#include "currency/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/offers/OneTimeOfferPopup.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor {

namespace {

using kit::Palette;

const engine::Sprite* GoldPicture() {
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    return sprites != nullptr ? sprites->GetCurrencySprite(CurrencyType::Gold, CurrencySpriteSize::Smallest) : nullptr;
}

// A price with the line that strikes it through, drawn from its start to its end.
engine::Image& StruckPrice(engine::GameObject& price) {
    engine::Image& line = kit::Element::Filled("Strike", price, {0.0f, 0.44f}, {1.0f, 0.56f}, Palette::Red);
    line.SetRaycastTarget(false);
    line.SetType(engine::ImageType::Filled);
    line.SetFillMethod(engine::FillMethod::Horizontal);
    line.SetFillAmount(0.0f);
    line.GetGameObject().SetActive(false);
    return line;
}

// The discount badge over the top right corner of the offer's picture.
void Badge(OneTimeOfferPopupContentBase& content, engine::GameObject& parent) {
    engine::Image& badge = kit::Element::Filled("DiscountBadge", parent, {0.36f, 0.76f}, {0.52f, 0.88f}, Palette::BadgeRed);
    badge.SetRaycastTarget(false);
    engine::Text& text = kit::Label::Plain("Text", badge.GetGameObject(), {0, 0}, {1, 1}, 34,
                                           engine::TextAnchor::MiddleCenter, Palette::White);
    badge.GetGameObject().SetActive(false);
    content.SetBadge(&badge.GetGameObject(), &text);
}

OneTimeOfferBuildingPopupContent& MakeBuildingContent(engine::GameObject& panel, OneTimeOfferPopup& popup,
                                                  OneTimeOfferPopup::Parts& popupParts) {
    engine::GameObject& root = kit::Element::Create("BuildingOffer", panel, {0, 0}, {1, 0.84f}).GetGameObject();
    auto& content = root.AddComponent<OneTimeOfferBuildingPopupContent>();
    OneTimeOfferBuildingPopupContent::Parts parts;
    parts.Picture = &BuildingImage::Create(root, "Picture", {0.3f, 0.56f}, {260, 260});
    parts.Name = &kit::Label::Localized("Name", root, {0.55f, 0.72f}, {0.95f, 0.88f}, 30);
    engine::GameObject& normal = kit::Element::Create("NormalPrice", root, {0.62f, 0.54f}, {0.88f, 0.66f}).GetGameObject();
    kit::Icon::Provided("GoldIcon", normal, {0.12f, 0.5f}, {36, 36}, GoldPicture).SetRaycastTarget(false);
    parts.NormalPrice = &kit::Label::Plain("Text", normal, {0.28f, 0}, {1, 1}, 30, engine::TextAnchor::MiddleLeft);
    parts.Strike = &StruckPrice(normal);
    engine::GameObject& price = kit::Element::Create("Price", root, {0.58f, 0.34f}, {0.92f, 0.52f}).GetGameObject();
    kit::Icon::Provided("GoldIcon", price, {0.12f, 0.5f}, {56, 56}, GoldPicture).SetRaycastTarget(false);
    parts.Price = &kit::Label::Plain("Text", price, {0.26f, 0}, {1, 1}, 52, engine::TextAnchor::MiddleLeft);
    const kit::Button buy = kit::Button::Create("BuyButton", root, {0.75f, 0.16f}, {260, 76}, Palette::Green,
                                                [&popup] { popup.OnBuyClicked(); }, {.localized = true});
    if (buy.Localized != nullptr) buy.Localized->SetLocalizedString(Localization::Key("buy"));
    popupParts.Buttons.push_back(buy.Control);
    Badge(content, root);
    content.SetParts(parts);
    return content;
}

OneTimeOfferTreasureChestPopupContent& MakeChestContent(engine::GameObject& panel, OneTimeOfferPopup& popup,
                                                    OneTimeOfferPopup::Parts& popupParts) {
    engine::GameObject& root = kit::Element::Create("ChestOffer", panel, {0, 0}, {1, 0.84f}).GetGameObject();
    auto& content = root.AddComponent<OneTimeOfferTreasureChestPopupContent>();
    OneTimeOfferTreasureChestPopupContent::Parts parts;
    parts.Picture = &kit::Icon::At("Picture", root, {0.3f, 0.56f}, {240, 240}, nullptr);
    parts.Picture->SetRaycastTarget(false);
    parts.Name = &kit::Label::Localized("Name", root, {0.55f, 0.74f}, {0.95f, 0.9f}, 30);
    // The keys the chest costs in the game, as what the offer saves.
    engine::GameObject& keys = kit::Element::Create("Keys", root, {0.62f, 0.62f}, {0.88f, 0.72f}).GetGameObject();
    parts.KeyIcon = &kit::Icon::At("Icon", keys, {0.12f, 0.5f}, {36, 36}, nullptr);
    parts.KeyIcon->SetRaycastTarget(false);
    parts.KeyAmount = &kit::Label::Plain("Text", keys, {0.28f, 0}, {1, 1}, 26, engine::TextAnchor::MiddleLeft);
    engine::GameObject& normal = kit::Element::Create("NormalPrice", root, {0.6f, 0.5f}, {0.9f, 0.6f}).GetGameObject();
    parts.NormalPrice = &kit::Label::Plain("Text", normal, {0, 0}, {1, 1}, 30);
    parts.Strike = &StruckPrice(normal);
    parts.Price = &kit::Label::Plain("Price", root, {0.56f, 0.32f}, {0.94f, 0.48f}, 48);
    const kit::Button buy = kit::Button::Create("BuyButton", root, {0.75f, 0.16f}, {260, 76}, Palette::Green,
                                                [&popup] { popup.OnBuyClicked(); }, {.localized = true});
    if (buy.Localized != nullptr) buy.Localized->SetLocalizedString(Localization::Key("buy"));
    popupParts.Buttons.push_back(buy.Control);
    Badge(content, root);
    content.SetParts(parts);
    return content;
}

}  // namespace

OneTimeOfferPopup& OneTimeOfferPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<OneTimeOfferPopup>("OneTimeOfferPopup", popupCanvas, {900, 600}, shell);
    engine::GameObject& panel = *shell.Panel;
    Parts parts;
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.86f}, {0.95f, 0.98f}))
        .SetLocalizedString(Localization::Key("one_time_offer.title"));
    // The star that turns up behind the offer's picture before the prices move.
    auto sprites = std::make_shared<SpriteLibrary>();
    engine::Image& star = kit::Icon::Provided("Star", panel, {0.3f, 0.5f}, {420, 420},
                                              [sprites] { return sprites->Get("chests/rays"); });
    star.SetRaycastTarget(false);
    star.GetGameObject().SetActive(false);
    parts.Star = &star.GetGameObject();
    parts.Building = &MakeBuildingContent(panel, popup, parts);
    parts.Chest = &MakeChestContent(panel, popup, parts);
    const kit::Button close = kit::CloseButton::Create(panel, [&popup] { popup.OnIgnoreClicked(); });
    parts.Buttons.push_back(close.Control);
    popup.SetParts(parts);
    return popup;
}

}  // namespace kor
