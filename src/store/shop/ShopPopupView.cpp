// The shop's view: a panel with its title, the four build tabs and the list of building items, two
// rows of four, each with its picture, name and price.
#include <string>
#include <utility>
#include <vector>

#include "buildings/NewBuildingsBadge.h"
#include "buildings/image/BuildingImage.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localization/Localization.h"
#include "presentation/widgets/kit/Badge.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/kit/Tab.h"
#include "store/shop/ShopPopup.h"
#include "store/ads/TimeControl.h"

namespace kor {

namespace {

using kit::Palette;

// The width of a building's picture in an item.
constexpr float ItemImageWidth = 120;
// Two rows of four items.
constexpr std::size_t ShownItems = 8;

void CreateItem(engine::GameObject& list, const ShopPopup& shop, const ShopPopup::BuildingItem& item, std::size_t index,
                std::function<void()> onClick) {
    const float x = 0.125f + 0.25f * static_cast<float>(index % 4);
    const float y = index < 4 ? 0.75f : 0.25f;
    engine::Image& back = kit::Element::Filled("ShopItem" + std::to_string(index), list, {x, y}, {x, y},
                                               item.Locked ? Palette::LockedRowBack : Palette::RowBack, {250, 205});
    engine::GameObject& cell = back.GetGameObject();
    auto& button = cell.AddComponent<engine::Button>();
    button.SetInteractable(static_cast<bool>(onClick));
    if (onClick) button.OnClick().AddListener(std::move(onClick));
    const BuildingProperties& building = *item.Building;
    // A locked building is shown in greyscale.
    BuildingImage::Create(cell, "BuildingImage", {0.5f, 0.51f}, {170, 124})
        .Initialize(building, item.Locked ? MaterialType::UIClipGreyscale : MaterialType::UIClip, ItemImageWidth);
    kit::Label::Plain("Name", cell, {0.03f, 0.82f}, {0.97f, 0.99f}, 22).SetText(building.LocalizedName()->Translate());
    kit::Label::Plain("Price", cell, {0.03f, 0.01f}, {0.97f, 0.2f}, 24).SetText(shop.PriceText(item));
    // A building seen here for the first time wears the kit's badge with a mark, on the item's corner.
    if (item.New) {
        const kit::Badge mark = kit::Badge::Count(cell, "New");
        mark.Label->SetText("!");
        mark.Root->SetActive(true);
    }
}

}  // namespace

ShopPopup& ShopPopup::Create(engine::GameObject& popupCanvas, std::array<NewBuildingsBadge*, 4>& tabBadges) {
    kit::PopupShell shell;
    ShopPopup& shop = kit::PopupShell::Create<ShopPopup>("ShopPopup", popupCanvas, {1120, 600}, shell);
    const engine::Handle<ShopPopup> handle(&shop);
    engine::GameObject& panel = *shell.Panel;
    // The title leaves the top left corner to the free-keys video button.
    kit::Label::Title("Title", panel, {0.24f, 0.88f}, {0.88f, 0.98f})
        .SetText(Localization::Key("shop_title")->Translate());
    const char* tabKeys[] = {"residential", "shop_commercial", "shop_community", "shop_decorations"};
    const ShopMenuTabs tabs[] = {ShopMenuTabs::Residential, ShopMenuTabs::Commercial, ShopMenuTabs::Community,
                                 ShopMenuTabs::Decorations};
    // The tabs stand on the item list, the selected one joined to the panel.
    auto& bar = panel.AddComponent<TabView>();
    std::vector<TabButtonView*> tabViews;
    for (std::size_t i = 0; i < tabBadges.size(); ++i) {
        const ShopMenuTabs tab = tabs[i];
        const kit::Tab tabButton = kit::Tab::Create("Tab" + std::to_string(i), panel,
                                                    {0.14f + 0.24f * static_cast<float>(i), 0.79f}, {250, 60}, bar,
                                                    tabKeys[i], 26);
        tabViews.push_back(tabButton.View);
        tabBadges[i] = nullptr;
        // The residential, commercial and community tabs count their unseen buildings.
        if (tab != ShopMenuTabs::Decorations) {
            const kit::Badge badge = kit::Badge::Count(*tabButton.Object, "NewBuildingsBadge");
            auto& counter = tabButton.Object->AddComponent<NewBuildingsBadge>();
            counter.SetBadge(badge.Counter());
            tabBadges[i] = &counter;
        }
    }
    bar.SetTabs(tabViews);
    shop.SetTabs(&bar, {std::begin(tabs), std::end(tabs)});
    engine::GameObject& list = kit::Element::Create("Items", panel, {0.02f, 0.02f}, {0.98f, 0.74f}).GetGameObject();
    shop.SetList(&list, [handle](engine::GameObject& parent, const BuildingItem& item, std::size_t index,
                                 std::function<void()> onClick) {
        const ShopPopup* owner = handle.Get();
        if (owner == nullptr || index >= ShownItems) return;
        CreateItem(parent, *owner, item, index, std::move(onClick));
    });
    // The free-keys video, left of the title: its free text, or the pause left after a paid video.
    const kit::Button video = kit::Button::Create(
        "FreeKeysVideoButton", panel, {0.12f, 0.93f}, {230, 60}, Palette::Green,
        [handle] {
            if (ShopPopup* s = handle.Get()) s->OnVideoButtonClicked();
        },
        {.fontSize = 24, .key = "free_keys"});
    engine::Text& timeText = kit::Label::Plain("TimeText", *video.Object, {0, 0}, {1, 1}, 26);
    auto& cooldown = video.Object->AddComponent<TimeControl>();
    cooldown.SetParts(video.Control, &video.Label->GetGameObject(), &timeText);
    shop.SetVideoButton(video.Object, &cooldown);
    kit::CloseButton::Create(
        panel,
        [handle] {
            if (ShopPopup* s = handle.Get()) s->OnCloseClicked();
        },
        kit::Sizes::ButtonFont);
    return shop;
}

}  // namespace kor
