// The special quest popup's look: the quest's banner title and icon over its row, and below it, while
// the quest waits, the rods held, the start cost and the start button; the timer under the row.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "events/fishing/SpecialQuestPopup.h"
#include "localization/Localization.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "currency/CurrencyType.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "quests/views/QuestPopup.h"

namespace kor {

using kit::Palette;

namespace {

// The fishing rod as the currency shows it everywhere (not the walker balloon's picture).
const engine::Sprite* RodSprite() {
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    return sprites != nullptr ? sprites->GetCurrencySprite(CurrencyType::FishingRod, CurrencySpriteSize::Medium)
                              : nullptr;
}

}  // namespace

SpecialQuestPopup& SpecialQuestPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    SpecialQuestPopup& popup = kit::PopupShell::Create<SpecialQuestPopup>("SpecialQuestPopup", popupCanvas, {820, 560}, shell);
    const engine::Handle<SpecialQuestPopup> handle(&popup);
    engine::GameObject& panel = *shell.Panel;
    Parts parts;
    parts.Title = &kit::Label::Localize(kit::Label::Title("Title", panel, {0.1f, 0.87f}, {0.9f, 0.98f}));
    parts.Icon = &kit::Icon::At("Icon", panel, {0.12f, 0.8f}, {96, 96}, nullptr);
    parts.LocalizedTitle = &kit::Label::Localized("QuestTitle", panel, {0.22f, 0.72f}, {0.9f, 0.82f}, 28,
                                                  engine::TextAnchor::MiddleLeft);
    // The quest's row, as in the quest popup.
    engine::RectTransform& rowHolder = kit::Element::At("RowHolder", panel, {0.5f, 0.58f}, {740, 84});
    parts.Row = &QuestPopup::CreateRow(rowHolder.GetGameObject(), 0);
    parts.Timer = &kit::Label::Localized("Timer", panel, {0.1f, 0.4f}, {0.9f, 0.48f}, 26);

    engine::GameObject& inactive = kit::Element::Create("InactiveGroup", panel, {0.05f, 0.05f}, {0.95f, 0.38f}).GetGameObject();
    parts.InactiveGroup = &inactive;
    kit::Label::Localized("RodsLabel", inactive, {0.02f, 0.55f}, {0.4f, 0.95f}, 24, engine::TextAnchor::MiddleLeft)
        .SetLocalizedString(Localization::Key("fishing_rods_owned"));
    kit::Icon::Provided("RodsIcon", inactive, {0.44f, 0.75f}, {48, 48}, RodSprite).SetRaycastTarget(false);
    parts.FishingRods = &kit::Label::Localized("FishingRods", inactive, {0.48f, 0.55f}, {0.6f, 0.95f}, 28,
                                               engine::TextAnchor::MiddleLeft);
    // A price button as the kit's others are: the rods it takes at its left end (icon, then amount),
    // its label beside them.
    const kit::Button start = kit::Button::Create(
        "StartButton", inactive, {0.78f, 0.4f}, {280, 72}, Palette::Green,
        [handle] {
            if (SpecialQuestPopup* p = handle.Get()) p->OnStartClicked();
        },
        {.key = "fishing_start_quest", .localized = true, .anchoredPosition = {0, 0}});
    parts.StartButton = start.Control;
    kit::Icon::Provided("CostIcon", *start.Object, {0, 0.5f}, {44, 44}, RodSprite)
        .GetRectTransform()->SetAnchoredPosition({34, 2});
    parts.Cost = &kit::Label::Localized("Cost", *start.Object, {0.2f, 0}, {0.36f, 1}, kit::Sizes::ButtonFont,
                                        engine::TextAnchor::MiddleLeft, Palette::White);
    start.Label->GetRectTransform()->SetAnchorMin({0.36f, 0});
    popup.SetParts(parts);
    kit::CloseButton::Create(
        panel,
        [handle] {
            if (SpecialQuestPopup* p = handle.Get()) p->OnCloseClicked();
        },
        kit::Sizes::ButtonFont);
    return popup;
}

}  // namespace kor
