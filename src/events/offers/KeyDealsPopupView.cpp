// The key-deals popup's view: a panel with the title, the time until the set changes and the key
// balances at the top, four deal cards (picture, bought banner, category, the usual price, and the
// buy button with the key price), and the refresh button with its gold price.
#include <memory>
#include <string>

#include "buildings/image/BuildingImage.h"
#include "currency/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/offers/KeyDealsPopup.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/CurrencySpriteAssetCollection.h"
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

// Returns a lookup rather than a sprite, so the collection is asked when the icon calls it, and a
// missing collection gives null. The type is captured by value because the function outlives this
// call.
std::function<const engine::Sprite*()> CurrencyPicture(CurrencyType type) {
    return [type]() -> const engine::Sprite* {
        const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
        return sprites != nullptr ? sprites->GetCurrencySprite(type, CurrencySpriteSize::Smallest) : nullptr;
    };
}

KeyDealItem& Card(engine::GameObject& parent, int index) {
    // Cards are 0.2225 of the row wide with gaps of 0.015. The left edges for indexes 0 to 3 are
    // 0.03, 0.2675, 0.505 and 0.7425, so the last card ends at 0.965; an index of 4 would run past
    // the row.
    const float left = 0.03f + 0.2375f * static_cast<float>(index);
    engine::Image& back = kit::Element::Filled("Deal" + std::to_string(index), parent, {left, 0.0f},
                                               {left + 0.2225f, 1.0f}, Palette::RowBack);
    engine::GameObject& card = back.GetGameObject();
    auto& item = card.AddComponent<KeyDealItem>();
    // The click handler below holds this handle instead of a plain reference, so a click that
    // arrives once the item is gone finds null and does nothing.
    auto handle = std::make_shared<engine::Handle<KeyDealItem>>(&item);
    KeyDealItem::Parts parts;
    parts.Category = &kit::Label::Localized("Category", card, {0.04f, 0.86f}, {0.96f, 0.98f}, 20);
    parts.Picture = &BuildingImage::Create(card, "Picture", {0.5f, 0.6f}, {180, 180});
    // The bought banner across the picture.
    engine::Image& banner = kit::Element::Filled("PurchasedBanner", card, {0.0f, 0.52f}, {1.0f, 0.64f}, Palette::Ribbon);
    // The banner is decoration and must not take pointer input meant for what lies under it.
    banner.SetRaycastTarget(false);
    kit::Label::Localized("Text", banner.GetGameObject(), {0, 0}, {1, 1}, 22, engine::TextAnchor::MiddleCenter,
                          Palette::White)
        .SetLocalizedString(Localization::Key("key_deals.purchased"));
    // The item gets the whole banner object, not just its text, so ribbon and text can be switched
    // together.
    parts.PurchasedBanner = &banner.GetGameObject();
    // The usual price (or the unlock level), small, under the picture.
    engine::GameObject& old = kit::Element::Create("OldPrice", card, {0.1f, 0.2f}, {0.9f, 0.3f}).GetGameObject();
    // Built without a sprite, because the currency depends on the deal and no deal is known yet.
    parts.OldPriceIcon = &kit::Icon::At("Icon", old, {0.15f, 0.5f}, {32, 32}, nullptr);
    parts.OldPriceIcon->SetRaycastTarget(false);
    parts.OldPrice = &kit::Label::Localized("Text", old, {0.3f, 0}, {1, 1}, 22, engine::TextAnchor::MiddleLeft);
    // The button's own label is turned off, since the key icon and the price are placed on its
    // face as separate children.
    const kit::Button buy = kit::Button::Create(
        "BuyButton", card, {0.5f, 0.1f}, {190, 60}, Palette::Green,
        [handle] {
            if (KeyDealItem* i = handle->Get()) i->OnBuyClicked();
        },
        {.label = false});
    // Both the control and the face are handed over, which lets the item reach the button's
    // behaviour and its look separately.
    parts.BuyButton = buy.Control;
    parts.BuyFace = buy.Face;
    parts.PriceIcon = &kit::Icon::At("KeyIcon", *buy.Object, {0.25f, 0.5f}, {40, 40}, nullptr);
    parts.PriceIcon->SetRaycastTarget(false);
    // A plain label, because it shows a number and not a translated text. It starts at 0.42 of the
    // button's width to leave room for the icon centred at 0.25.
    parts.Price = &kit::Label::Plain("Price", *buy.Object, {0.42f, 0}, {0.95f, 1}, 28, engine::TextAnchor::MiddleLeft,
                                     Palette::White);
    // Handed over only when each part is filled in, since the struct is passed as a whole and
    // later changes to the local copy would not be certain to reach the item.
    item.SetParts(parts);
    return item;
}

}  // namespace

// Builds the objects and connects the clicks, but leaves the popup without data: the caller still
// has to run Initialize and then Open. Until then the key counts, timer and refresh price have no
// values.
KeyDealsPopup& KeyDealsPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<KeyDealsPopup>("KeyDealsPopup", popupCanvas, {1180, 640}, shell);
    engine::GameObject& panel = *shell.Panel;
    Parts parts;
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.88f}, {0.95f, 0.99f}))
        .SetLocalizedString(Localization::Key("key_deals.title"));
    // The time left and the two key balances.
    engine::GameObject& top = kit::Element::Create("Top", panel, {0.04f, 0.76f}, {0.96f, 0.86f}).GetGameObject();
    kit::Label::Localized("TimerLabel", top, {0.0f, 0}, {0.25f, 1}, 22, engine::TextAnchor::MiddleRight)
        .SetLocalizedString(Localization::Key("key_deals.new_deals_in"));
    // Localized, unlike the key counts, because UpdateTimer gives it a localized time span on each
    // tick.
    parts.Timer = &kit::Label::Localized("Timer", top, {0.26f, 0}, {0.5f, 1}, 24, engine::TextAnchor::MiddleLeft);
    kit::Icon::Provided("SilverKeyIcon", top, {0.62f, 0.5f}, {40, 40}, CurrencyPicture(CurrencyType::SilverKey))
        .SetRaycastTarget(false);
    // RefreshKeys writes this text and the gold one below.
    parts.SilverKeys = &kit::Label::Plain("SilverKeys", top, {0.65f, 0}, {0.78f, 1}, 26, engine::TextAnchor::MiddleLeft);
    kit::Icon::Provided("GoldKeyIcon", top, {0.82f, 0.5f}, {40, 40}, CurrencyPicture(CurrencyType::GoldKey))
        .SetRaycastTarget(false);
    parts.GoldKeys = &kit::Label::Plain("GoldKeys", top, {0.85f, 0}, {0.98f, 1}, 26, engine::TextAnchor::MiddleLeft);

    // The row spans the panel's full width, so the side margins come from the card positions
    // alone. Its height, 0.17 to 0.74, lies between the refresh button and the top strip, which
    // starts at 0.76.
    engine::GameObject& row = kit::Element::Create("Deals", panel, {0.0f, 0.17f}, {1.0f, 0.74f}).GetGameObject();
    // The order of the pushes is the order of the deals: FillItems gives deal i to item i, so the
    // leftmost card shows the first deal. The number of cards is fixed here and does not follow
    // the configured amount.
    for (int i = 0; i < 4; ++i) parts.Items.push_back(&Card(row, i));

    // The capture refers to the popup component itself, not to the local name, so it stays valid
    // after Create returns for as long as the popup exists.
    const kit::Button refresh = kit::Button::Create(
        "RefreshButton", panel, {0.5f, 0.08f}, {300, 64}, Palette::Gold, [&popup] { popup.OnRefreshClicked(); },
        {.fontSize = 24, .label = false});
    kit::Label::Localized("Label", *refresh.Object, {0.05f, 0}, {0.62f, 1}, 24, engine::TextAnchor::MiddleCenter,
                          Palette::White)
        .SetLocalizedString(Localization::Key("key_deals.refresh"));
    kit::Icon::Provided("GoldIcon", *refresh.Object, {0.72f, 0.5f}, {36, 36}, CurrencyPicture(CurrencyType::Gold))
        .SetRaycastTarget(false);
    // Left empty here; Open writes the price from the manager's constant, so the amount is not
    // repeated in the view.
    parts.RefreshPrice = &kit::Label::Plain("Price", *refresh.Object, {0.78f, 0}, {0.98f, 1}, 26,
                                            engine::TextAnchor::MiddleLeft, Palette::White);
    kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    // Must come before Initialize, which passes the game state and buy callback only to the items
    // stored by this call.
    popup.SetParts(parts);
    return popup;
}

}  // namespace kor
