// The heads-up display's warehouse button: a capsule with its caption, its two badges, and the
// landing place of the buildings' icons.
#include "buildings/warehouse/HUDWarehouseButton.h"
#include "currency/CurrencyType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/CurrencyAnimationTarget.h"
#include "presentation/widgets/kit/Badge.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/HudRegion.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

HUDWarehouseButton& HUDWarehouseButton::Create(engine::GameObject& hud, HUDRegionUpdater* regions) {
    const kit::Button parts =
        kit::Button::Create("WarehouseButton", hud, {1, 0}, {170, 96}, kit::Palette::HudCapsule, {},
                            {.fontSize = 24, .key = "building_warehouse", .anchoredPosition = {-260, 64}});
    engine::GameObject& object = *parts.Object;
    if (regions != nullptr) kit::HudRegion::Own(object, HUDRegionType::WarehouseButton, *regions);
    auto& button = object.AddComponent<HUDWarehouseButton>();
    button.SetCountBadge(kit::Badge::Count(object, "CountBadge").Counter());
    const kit::Badge firstTime = kit::Badge::Count(object, "FirstTimeBadge");
    firstTime.Label->SetText("!");
    button.SetFirstTimeBadge(firstTime.Root);
    // The stored buildings' icons fly to the button, which bumps as each lands.
    auto& target = object.AddComponent<CurrencyAnimationTarget>();
    target.SetCurrencyType(CurrencyType::Building);
    target.SetDestination(object.GetComponent<engine::RectTransform>());
    button.AddCurrencyAnimationTarget(target);
    button.SetIconTweener(&HUDCurrencyTweenHelper::AddBump(object));
    button.SetTweenTime(0.5f);
    parts.Control->OnClick().AddListener([handle = engine::Handle<HUDWarehouseButton>(&button)] {
        if (HUDWarehouseButton* b = handle.Get()) b->OnClicked();
    });
    return button;
}

}  // namespace kor
