/*
 * Builds the two sale buttons and keeps their countdowns in step with the running sale. Create
 * makes both buttons hidden and hands their timers to the component. Initialize then subscribes to
 * the sale manager and applies the current sale at once, and from there OnSaleChanged starts or
 * stops each timer. Create has to come first, since without the timers a sale has nothing to
 * start. A tap goes through a handle to the component, which asks the popup manager for the shop,
 * and OnDestroy ends the subscription.
 */
#include "hudviews/HUDSaleButtons.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/offers/SaleManager.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/HUDRegionElement.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/widgets/DateTimeTimerView.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/HudRegion.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "store/shop/ShopMenuTabs.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor {

namespace {

using SaleHandler = SaleManager::SaleChangedEventHandler;

// One button: the sale tag, the caption and the time left; a tap runs the action.
DateTimeTimerView& SaleButton(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                              const std::shared_ptr<SpriteLibrary>& sprites, const std::string& picture, const char* key,
                              std::function<void()> onClick) {
    using kit::Palette;
    // The kit's own label is switched off because the caption and the timer below share the space
    // to the right of the icon.
    engine::GameObject& button =
        *kit::Button::Create(name, parent, {1, 0}, {170, 84}, Palette::HudCapsule, std::move(onClick),
                             {.greyWhenDisabled = false, .label = false, .anchoredPosition = position})
             .Object;
    kit::Icon::Provided("Icon", button, {0.0f, 0.5f}, {56, 56},
                        [sprites, picture]() -> const engine::Sprite* {
                            // Checked first, so a missing picture gives null and not a lookup of
                            // an unknown name. The lambda shares ownership of the library, which
                            // therefore lives as long as the icon can ask for its picture.
                            return sprites->Contains(picture) ? sprites->Get(picture) : nullptr;
                        })
        .GetRectTransform()
        ->SetAnchoredPosition({32, 0});
    kit::Label::Localized("Caption", button, {0.36f, 0.5f}, {0.97f, 0.96f}, 20, engine::TextAnchor::MiddleCenter,
                          Palette::White)
        .SetLocalizedString(Localization::Key(key));
    LocalizedText& time = kit::Label::Localized("Timer", button, {0.36f, 0.04f}, {0.97f, 0.5f}, 22,
                                                engine::TextAnchor::MiddleCenter, Palette::White);
    // The time left stays on one line, smaller where it must: in Farsi minutes and seconds are spelt
    // out (the button is wide enough for them), and a second line would fall out of the button.
    if (engine::Text* label = time.GetGameObject().GetComponent<engine::Text>()) label->SetFit({12, 1});
    // The timer sits on the button's own object, which is why CashShown and GoldShown can read the
    // button's visibility from the timer's object.
    auto& timer = button.AddComponent<DateTimeTimerView>();
    timer.SetTimerLabel(&time);
    button.SetActive(false);
    return timer;
}

}  // namespace

HUDSaleButtons& HUDSaleButtons::Create(engine::GameObject& root, HUDRegionUpdater& regions) {
    auto sprites = std::make_shared<SpriteLibrary>();
    engine::GameObject& group = kit::Element::Create("SaleButtons", root, {0, 0}, {1, 1}).GetGameObject();
    auto& buttons = group.AddComponent<HUDSaleButtons>();
    // The component exists before its buttons, so the tap handlers can copy a finished handle. A
    // tap after the component is gone finds null and does nothing.
    engine::Handle<HUDSaleButtons> handle(&buttons);
    // The buttons are 84 high and their positions 92 apart (170 and 262), which leaves 8 units
    // between them.
    DateTimeTimerView& cash = SaleButton("CashSaleButton", group, {-100, 170}, sprites, "ui/HudSaleCash",
                                         "hud_sale_cash", [handle] {
                                             if (HUDSaleButtons* b = handle.Get()) b->OnCashClicked();
                                         });
    DateTimeTimerView& gold = SaleButton("GoldSaleButton", group, {-100, 262}, sprites, "ui/HudSaleGold",
                                         "hud_sale_gold", [handle] {
                                             if (HUDSaleButtons* b = handle.Get()) b->OnGoldClicked();
                                         });
    buttons.SetTimers(&cash, &gold);
    kit::HudRegion::Create(group, HUDRegionType::ShopButton, regions).AddElement(group.AddComponent<HUDRegionElement>());
    return buttons;
}

void HUDSaleButtons::Initialize(SaleManager& saleManager, PopupManager& popupManager) {
    // Has to run before the new manager is stored, because it unsubscribes from the old one.
    // Without it a second Initialize would leave the handler subscribed twice.
    Unsubscribe();
    _saleManager = &saleManager;
    _popupManager = &popupManager;
    saleManager.SaleChangedEvent += SaleHandler::Bind(this, &HUDSaleButtons::OnSaleChanged);
    // The event tells of changes, so a sale that is already running has to be applied here by
    // hand.
    OnSaleChanged(std::nullopt, saleManager.CurrentSale());
}

void HUDSaleButtons::OnSaleChanged(const std::optional<Sale>& /*oldSale*/, const std::optional<Sale>& newSale) {
    const auto apply = [&newSale](DateTimeTimerView* timer, bool covered) {
        if (timer == nullptr) return;
        if (covered) {
            // newSale is read only when covered is true, and that implies it holds a sale: both
            // calls below test it first.
            timer->StartTimer(newSale->Expiration());
        } else {
            timer->StopTimer();
        }
    };
    // A sale of type None counts as no sale, so both timers stop. A sale that covers both
    // currencies starts both.
    const bool sale = newSale.has_value() && newSale->SaleType() != SaleType::None;
    apply(_cashTimer.Get(), sale && newSale->IsCashSale());
    apply(_goldTimer.Get(), sale && newSale->IsGoldSale());
}

void HUDSaleButtons::OnCashClicked() {
    // Null before Initialize and after OnDestroy; a tap then does nothing.
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<ShopPopupRequest>(ShopMenuTabs::Cash));
}

void HUDSaleButtons::OnGoldClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<ShopPopupRequest>(ShopMenuTabs::Gold));
}

bool HUDSaleButtons::CashShown() const {
    const DateTimeTimerView* timer = _cashTimer.Get();
    return timer != nullptr && timer->GetGameObject().ActiveSelf();
}

bool HUDSaleButtons::GoldShown() const {
    const DateTimeTimerView* timer = _goldTimer.Get();
    return timer != nullptr && timer->GetGameObject().ActiveSelf();
}

void HUDSaleButtons::Unsubscribe() {
    // A freshly bound handler removes the earlier one because it names the same object and method.
    if (_saleManager != nullptr) _saleManager->SaleChangedEvent -= SaleHandler::Bind(this, &HUDSaleButtons::OnSaleChanged);
    _saleManager = nullptr;
}

void HUDSaleButtons::OnDestroy() {
    Unsubscribe();
    _popupManager = nullptr;
}

}  // namespace kor
