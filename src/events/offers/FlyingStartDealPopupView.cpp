// The flying start deal's popup view: a panel with the title, the package's gold and cash with
// their pictures, what it is worth, the time left and the buy button with the store price.
#include <functional>

#include "currency/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/offers/FlyingStartDealPopup.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor {

namespace {

// Returns a function, not a sprite, so the collection is looked up when the picture is requested.
// While there is no collection it yields null, and a later call can still succeed.
std::function<const engine::Sprite*()> CurrencyPicture(CurrencyType type) {
    return [type]() -> const engine::Sprite* {
        const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
        return sprites != nullptr ? sprites->GetCurrencySprite(type, CurrencySpriteSize::Medium) : nullptr;
    };
}

}  // namespace

// Builds the widgets and wires the clicks, but leaves the popup without a manager: until
// Initialize is called, OnBuyClicked returns at once.
FlyingStartDealPopup& FlyingStartDealPopup::Create(engine::GameObject& popupCanvas) {
    using kit::Palette;
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<FlyingStartDealPopup>("FlyingStartDealPopup", popupCanvas, {760, 580}, shell);
    // The shell is filled in by the Create call above, so its panel can't be used earlier.
    engine::GameObject& panel = *shell.Panel;
    Parts parts;
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.84f}, {0.95f, 0.98f}))
        .SetLocalizedString(Localization::Key("flying_start.title"));
    // The package: its gold and its cash side by side.
    engine::GameObject& gold = kit::Element::Create("Gold", panel, {0.08f, 0.52f}, {0.48f, 0.78f}).GetGameObject();
    kit::Icon::Provided("Icon", gold, {0.5f, 0.68f}, {88, 88}, CurrencyPicture(CurrencyType::Gold)).SetRaycastTarget(false);
    // A plain label, since Open writes the amount; fixed captions get their localization key here
    // instead.
    parts.Gold = &kit::Label::Plain("Amount", gold, {0, 0}, {1, 0.32f}, 36);
    // Mirrors the gold box around 0.5: gold spans 0.08 to 0.48, cash 0.52 to 0.92. Move both
    // together to keep the row centred.
    engine::GameObject& cash = kit::Element::Create("Cash", panel, {0.52f, 0.52f}, {0.92f, 0.78f}).GetGameObject();
    kit::Icon::Provided("Icon", cash, {0.5f, 0.68f}, {88, 88}, CurrencyPicture(CurrencyType::Cash)).SetRaycastTarget(false);
    parts.Cash = &kit::Label::Plain("Amount", cash, {0, 0}, {1, 0.32f}, 36);
    // No string is set yet because it contains the alternative product's price, which Open looks
    // up.
    parts.Worth = &kit::Label::Localized("Worth", panel, {0.1f, 0.4f}, {0.9f, 0.5f}, WorthFontSize);
    kit::Label::Localized("TimerLabel", panel, {0.1f, 0.29f}, {0.5f, 0.38f}, 24, engine::TextAnchor::MiddleRight)
        .SetLocalizedString(Localization::Key("flying_start.ends_in"));
    parts.Timer = &kit::Label::Plain("Timer", panel, {0.52f, 0.29f}, {0.9f, 0.38f}, 26, engine::TextAnchor::MiddleLeft);
    // The button's own label is turned off; the price label below takes its place. The lambda
    // refers to the popup object, not to a local of this function, so it stays usable after Create
    // returns.
    const kit::Button buy = kit::Button::Create("BuyButton", panel, {0.5f, 0.14f}, {280, 72}, Palette::Green,
                                                [&popup] { popup.OnBuyClicked(); }, {.label = false});
    parts.Price = &kit::Label::Plain("Price", *buy.Object, {0.05f, 0}, {0.95f, 1}, 30, engine::TextAnchor::MiddleCenter,
                                     Palette::White);
    // Initialize later ties this source to the manager, the same object ConsumeProduct names as
    // the origin of the flying currencies.
    auto& source = buy.Object->AddComponent<CurrencyAnimationSource>();
    source.SetPositionType(CurrencyAnimPositionType::ScreenPosition);
    parts.AnimationSource = &source;
    kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    // Must follow the last assignment to parts: SetParts copies the pointers, so one filled in
    // afterwards would never reach the popup.
    popup.SetParts(parts);
    return popup;
}

}  // namespace kor
