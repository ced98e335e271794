// The warehouse popup's view: a panel with its title and its items, two rows of four, each with its
// picture (the building, or the slot's own picture), a description and a button.
#include <string>
#include <utility>

#include "buildings/image/BuildingImage.h"
#include "buildings/warehouse/BuildingWarehousePopup.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "localization/Localization.h"
#include "presentation/ShopFrameStyleAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"

namespace kor {

namespace {

using kit::Palette;
using Item = BuildingWarehousePopup::Item;

// The width of a building's picture in an item, as in the shop.
constexpr float ItemImageWidth = 120;
constexpr std::size_t ShownItems = 8;

struct ItemTexts {
    std::string description;
    std::string button;  // empty: no button
};

// A building is placed; an empty slot waits; the first locked slot is bought for its cash price,
// the later ones wait for it.
ItemTexts TextsOf(const Item& item) {
    if (item.Building != nullptr)
        return {item.Building->LocalizedName()->Translate(), Localization::Key("warehouse_place_object")->Translate()};
    if (item.Kind == BuildingWarehousePopup::ItemKind::EmptySlot)
        return {Localization::Key("slot_empty")->Translate(), {}};
    if (item.CanBuy && item.Price)
        return {{}, Localization::Integer(*item.Price)->Translate() + " " + Localization::Key("cash")->Translate()};
    return {Localization::Key("unlock_previous_slot")->Translate(), {}};
}

void CreateItem(engine::GameObject& list, const Item& item, std::size_t index, std::function<void()> onClick) {
    const float x = 0.125f + 0.25f * static_cast<float>(index % 4);
    const float y = index < 4 ? 0.75f : 0.25f;
    const bool populated = item.Building != nullptr;
    engine::GameObject& cell = kit::Element::Filled("WarehouseItem" + std::to_string(index), list, {x, y}, {x, y},
                                                    populated ? Palette::RowBack : Palette::LockedRowBack, {250, 230})
                                   .GetGameObject();
    BuildingImage& picture = BuildingImage::Create(cell, "BuildingImage", {0.5f, 0.56f}, {170, 124});
    if (populated) {
        picture.Initialize(*item.Building, MaterialType::UIClip, ItemImageWidth, item.Level);
    } else {
        // An empty or locked slot: the slot's picture in the crane style's shop frame, greyed while the
        // slot is still to be bought.
        const engine::Sprite* slot = UISpriteAssetCollection::IsAvailable()
                                         ? UISpriteAssetCollection::Instance()->GetSprite(UISpriteType::WarehouseSlot)
                                         : nullptr;
        const bool locked = item.Kind == BuildingWarehousePopup::ItemKind::LockedSlot;
        picture.Initialize(slot, nullptr, ShopFrameStyleAssetCollection::FrameOf(ShopFrameStyleType::Cranes),
                           locked ? MaterialType::UIClipGreyscale : MaterialType::UIClip, ItemImageWidth);
    }
    const ItemTexts texts = TextsOf(item);
    kit::Label::Plain("Description", cell, {0.03f, 0.82f}, {0.97f, 0.99f}, 22).SetText(texts.description);
    if (!texts.button.empty())
        kit::Button::Create("ItemButton", cell, {0.5f, 0.14f}, {200, 52}, Palette::Green, std::move(onClick),
                            {.fontSize = 24})
            .Label->SetText(texts.button);
}

}  // namespace

BuildingWarehousePopup& BuildingWarehousePopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    BuildingWarehousePopup& warehouse =
        kit::PopupShell::Create<BuildingWarehousePopup>("BuildingWarehousePopup", popupCanvas, {1120, 600}, shell);
    engine::GameObject& panel = *shell.Panel;
    kit::Label::Title("Title", panel, {0.05f, 0.88f}, {0.95f, 0.98f})
        .SetText(Localization::Key("building_warehouse")->Translate());
    engine::GameObject& list = kit::Element::Create("Items", panel, {0.02f, 0.02f}, {0.98f, 0.86f}).GetGameObject();
    warehouse.SetList(
        &list, [](engine::GameObject& parent, const Item& item, std::size_t index, std::function<void()> onClick) {
            if (index < ShownItems) CreateItem(parent, item, index, std::move(onClick));
        });
    kit::CloseButton::Create(
        panel,
        [handle = engine::Handle<BuildingWarehousePopup>(&warehouse)] {
            if (BuildingWarehousePopup* w = handle.Get()) w->OnCloseClicked();
        },
        kit::Sizes::ButtonFont);
    return warehouse;
}

}  // namespace kor
