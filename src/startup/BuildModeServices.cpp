#include "startup/BuildModeServices.h"

#include <algorithm>
#include <string>
#include <utility>

#include "buildings/Builder.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "buildings/NewBuildingsBadge.h"
#include "buildings/confirm/BuildConfirmPopup.h"
#include "buildings/conversion/CurrencyConversionLine.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/image/BuildingImage.h"
#include "buildings/popup/BuildingPopup.h"
#include "buildings/popup/BuildingPopupIconContainer.h"
#include "buildings/warehouse/BuildingWarehousePopup.h"
#include "buildings/warehouse/BuildingWarehousePopupRequest.h"
#include "buildings/warehouse/HUDWarehouseButton.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/tiles/ITileConfiguration.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/hud/CurrencyAnimationTarget.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionElement.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/PopupOpenAnimation.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/InteractableButtonComponent.h"
#include "store/ShopPopup.h"
#include "store/ShopPopupRequest.h"

namespace kor {

namespace {

using loader_scene::CreateElement;

constexpr engine::Color PopupBack{0.98f, 0.95f, 0.86f};
constexpr engine::Color ItemBack{0.92f, 0.88f, 0.78f};
constexpr engine::Color LockedBack{0.75f, 0.73f, 0.70f};
constexpr engine::Color Ink{0.16f, 0.14f, 0.12f};
constexpr engine::Color Green{0.30f, 0.69f, 0.25f};
constexpr engine::Color Red{0.80f, 0.26f, 0.22f};
constexpr engine::Color Blue{0.22f, 0.50f, 0.80f};
constexpr engine::Color Yellow{0.93f, 0.70f, 0.16f};
constexpr engine::Color PanelBack{0.0f, 0.0f, 0.0f, 0.45f};
constexpr engine::Color White{1, 1, 1};

engine::Text& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 min, engine::Vector2 max,
                    int size, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, engine::Color color = Ink) {
    engine::RectTransform& rect = CreateElement(name, parent, min, max);
    auto& text = rect.GetGameObject().AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

struct ButtonParts {
    engine::GameObject* Object;
    engine::Button* Button;
    engine::Text* Text;
};

ButtonParts MakeButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 size,
                       engine::Color color, std::function<void()> onClick, const char* key = nullptr, int fontSize = 28) {
    engine::RectTransform& rect = CreateElement(name, parent, anchor, anchor, size);
    engine::GameObject& object = rect.GetGameObject();
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    // Grey while it cannot be pressed (a building that cannot be mirrored, a locked shop item).
    auto& button = object.AddComponent<InteractableButton>();
    InteractableButtonMaterial::GreyWhenDisabled(button, image);
    if (onClick) button.OnClick().AddListener(std::move(onClick));
    engine::Text& text = Label("Label", object, {0, 0}, {1, 1}, fontSize, engine::TextAnchor::MiddleCenter, White);
    if (key != nullptr) text.SetText(Localization::Key(key)->Translate());
    return {&object, &button, &text};
}

// The width of a building's picture in a shop or warehouse item.
constexpr float ShopItemImageWidth = 120;

// A picture inside a box, as large as fits without distortion.
engine::Image& Picture(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 box,
                       const engine::Sprite* sprite) {
    engine::Vector2 size = box;
    if (sprite != nullptr && sprite->Size().x > 0 && sprite->Size().y > 0) {
        const float scale = std::min(box.x / sprite->Size().x, box.y / sprite->Size().y);
        size = {sprite->Size().x * scale, sprite->Size().y * scale};
    }
    engine::RectTransform& rect = CreateElement(name, parent, anchor, anchor, size);
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

engine::GameObject& PopupRoot(const std::string& name, engine::GameObject& canvas, engine::GameObject*& view) {
    engine::GameObject& root = CreateElement(name, canvas, {0, 0}, {1, 1}).GetGameObject();
    view = &CreateElement("View", root, {0, 0}, {1, 1}).GetGameObject();
    return root;
}

// The shop's build tabs in the order of their buttons (and of the tab badges).
constexpr ShopMenuTabs BuildTabs[] = {ShopMenuTabs::Residential, ShopMenuTabs::Commercial, ShopMenuTabs::Community,
                                      ShopMenuTabs::Decorations};

// A red round badge at the top right corner of a button, with a label for its count (or a mark);
// hidden until its owner shows it.
std::pair<engine::GameObject*, engine::Text*> RedBadge(const std::string& name, engine::GameObject& button) {
    engine::GameObject& badge = CreateElement(name, button, {1, 1}, {1, 1}, {44, 44}).GetGameObject();
    badge.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-8, -8});
    badge.AddComponent<engine::Image>().SetColor(Red);
    engine::Text& label = Label("Count", badge, {0, 0}, {1, 1}, 24, engine::TextAnchor::MiddleCenter, White);
    badge.SetActive(false);
    return {&badge, &label};
}

engine::GameObject& Panel(engine::GameObject& view, engine::Vector2 size) {
    engine::GameObject& panel = CreateElement("Panel", view, {0.5f, 0.5f}, {0.5f, 0.5f}, size).GetGameObject();
    panel.AddComponent<engine::Image>().SetColor(PopupBack);
    return panel;
}

void HudRegion(engine::GameObject& object, HUDRegionType type, HUDRegionUpdater* regions) {
    if (regions == nullptr) return;
    auto& region = object.AddComponent<HUDRegion>();
    region.SetHudRegion(type);
    region.AddElement(object.AddComponent<HUDRegionElement>());
    regions->AddRegion(region);
}

// The confirmation's crane test through the game's cranes: a free crane answers at once, otherwise
// the player is offered a hire (the cancel runs when it is declined).
BuildConfirmPopup::CraneCheck CraneCheck(CraneManager* cranes) {
    if (cranes == nullptr) return {};
    return [cranes](std::function<void(const Currency& hireCost)> available, std::function<void()> cancel,
                    std::int32_t requiredCranes) {
        cranes->CheckCraneAvailable(
            [available = std::move(available)](const Currency& hireCost) {
                if (available) available(hireCost);
            },
            [cancel = std::move(cancel)] {
                if (cancel) cancel();
            },
            requiredCranes);
    };
}

}  // namespace

BuildModeServices::BuildModeServices() { SetReceivesFrameCalls(false); }

BuildModeServices::~BuildModeServices() { OnDestroy(); }

BuildModeServices& BuildModeServices::Create(engine::GameObject& popupCanvas, engine::GameObject& hud,
                                             PopupManagerView& popups, HUDRegionUpdater* regions) {
    BuildModeServices& services = engine::GameObject::Create("BuildMode").AddComponent<BuildModeServices>();
    engine::Handle<BuildModeServices> self(&services);

    // ---- The shop: a title, four build tabs and a list of building items.
    {
        engine::GameObject* view = nullptr;
        engine::GameObject& root = PopupRoot("ShopPopup", popupCanvas, view);
        auto& shop = root.AddComponent<ShopPopup>();
        shop.SetView(view);
        engine::GameObject& panel = Panel(*view, {1120, 600});
        Label("Title", panel, {0.05f, 0.88f}, {0.95f, 0.98f}, 40).SetText(Localization::Key("shop_title")->Translate());
        const char* tabKeys[] = {"residential", "shop_commercial", "shop_community", "shop_decorations"};
        const ShopMenuTabs tabs[] = {ShopMenuTabs::Residential, ShopMenuTabs::Commercial, ShopMenuTabs::Community,
                                     ShopMenuTabs::Decorations};
        for (int i = 0; i < 4; ++i) {
            const ShopMenuTabs tab = tabs[i];
            engine::Handle<ShopPopup> handle(&shop);
            ButtonParts tabButton =
                MakeButton(std::string("Tab") + std::to_string(i), panel, {0.14f + 0.24f * static_cast<float>(i), 0.8f},
                           {250, 56}, Blue, [handle, tab] {
                               if (ShopPopup* s = handle.Get()) s->Show(tab);
                           }, tabKeys[i], 26);
            // The residential, commercial and community tabs count their unseen buildings.
            if (tab != ShopMenuTabs::Decorations) {
                auto [badgeRoot, badgeLabel] = RedBadge("NewBuildingsBadge", *tabButton.Object);
                auto& badge = tabButton.Object->AddComponent<NewBuildingsBadge>();
                badge.SetBadge(CountBadge(badgeRoot, badgeLabel));
                services._tabBadges[static_cast<std::size_t>(i)] = &badge;
            }
        }
        engine::GameObject& list = CreateElement("Items", panel, {0.02f, 0.02f}, {0.98f, 0.74f}).GetGameObject();
        shop.SetList(&list, [self](engine::GameObject& parent, const ShopPopup::BuildingItem& item, std::size_t index,
                                   std::function<void()> onClick) {
            BuildModeServices* owner = self.Get();
            if (owner == nullptr || index >= 8) return;  // two rows of four
            const float x = 0.125f + 0.25f * static_cast<float>(index % 4);
            const float y = index < 4 ? 0.75f : 0.25f;
            engine::RectTransform& rect = CreateElement("ShopItem" + std::to_string(index), parent, {x, y}, {x, y}, {250, 205});
            engine::GameObject& cell = rect.GetGameObject();
            cell.AddComponent<engine::Image>().SetColor(item.Locked ? LockedBack : ItemBack);
            auto& button = cell.AddComponent<engine::Button>();
            button.SetInteractable(static_cast<bool>(onClick));
            if (onClick) button.OnClick().AddListener(std::move(onClick));
            const BuildingProperties& building = *item.Building;
            // A locked building is shown in greyscale.
            BuildingImage::Create(cell, "BuildingImage", {0.5f, 0.51f}, {170, 124})
                .Initialize(building, item.Locked ? MaterialType::UIClipGreyscale : MaterialType::UIClip, ShopItemImageWidth);
            Label("Name", cell, {0.03f, 0.82f}, {0.97f, 0.99f}, 22).SetText(building.LocalizedName()->Translate());
            std::string price;
            if (item.Locked) {
                price = Localization::Format(Localization::Key("level_x"),
                                             {Localization::Integer(building.GetNextUnlockLevel(owner->_game.gameState->Level()))})
                            ->Translate();
            } else {
                const Currency cost = owner->_warehouse != nullptr
                                          ? building.GetConstructionCost(*owner->_game.gameState, *owner->_game.gameStats,
                                                                         *owner->_warehouse)
                                          : building.BaseConstructionCost();
                price = Localization::Integer(cost.Value())->Translate() + " " +
                        Localization::Key(cost.IsMatchingName("Gold") ? "gold" : "cash")->Translate();
            }
            Label("Price", cell, {0.03f, 0.01f}, {0.97f, 0.2f}, 24).SetText(price);
            if (item.New) Label("New", cell, {0.7f, 0.65f}, {0.98f, 0.8f}, 20, engine::TextAnchor::MiddleCenter, Red).SetText("!");
        });
        MakeButton("CloseButton", panel, {1, 1}, {64, 64}, Red, [handle = engine::Handle<ShopPopup>(&shop)] {
            if (ShopPopup* s = handle.Get()) s->OnCloseClicked();
        }).Text->SetText("\u00D7");
        PopupOpenAnimation::Grow(shop, panel);
        popups.AddPopup(shop);
        services._shop = &shop;
    }

    // ---- The building popup: picture, size, statistics, management and build buttons.
    {
        engine::GameObject* view = nullptr;
        engine::GameObject& root = PopupRoot("BuildingPopup", popupCanvas, view);
        auto& popup = root.AddComponent<BuildingPopup>();
        popup.SetView(view);
        engine::Handle<BuildingPopup> handle(&popup);
        engine::GameObject& panel = Panel(*view, {900, 560});
        BuildingPopup::View parts;
        parts.title = &Label("Title", panel, {0.05f, 0.87f}, {0.95f, 0.98f}, 40);
        parts.subtitle = &Label("Subtitle", panel, {0.05f, 0.79f}, {0.95f, 0.87f}, 26);
        {
            // The picture with its size under it and, at its top right, the mark of a boosted building.
            BuildingImage& image = BuildingImage::Create(panel, "BuildingImage", {0.24f, 0.6f}, {300, 250});
            engine::GameObject& boosted = CreateElement("BoostedMark", image.GetGameObject(), {1, 1}, {1, 1}, {56, 56},
                                                        {-8, -8}).GetGameObject();
            auto& mark = boosted.AddComponent<engine::Image>();
            mark.SetRaycastTarget(false);  // its picture is set when first shown
            boosted.SetActive(false);
            auto& icon = panel.AddComponent<BuildingPopupIconContainer>();
            icon.SetParts(&image, &Label("Size", panel, {0.03f, 0.76f}, {0.2f, 0.82f}, 24), &boosted);
            parts.icon = &icon;
        }
        // A commercial building's conversion offers, between the picture and the management buttons.
        parts.exchange = &CreateElement("Exchange", panel, {0.02f, 0.2f}, {0.45f, 0.36f}).GetTransform();
        parts.exchange->GetGameObject().SetActive(false);
        engine::GameObject& statsObject = CreateElement("Stats", panel, {0.47f, 0.2f}, {0.97f, 0.78f}).GetGameObject();
        auto& stats = statsObject.AddComponent<BuildingPopupStatsContainer>();
        for (int p = 0; p <= static_cast<int>(BuildingProperty::BoostReach); ++p) {
            const float top = 1.0f - 0.16f * static_cast<float>(p % 5);
            engine::GameObject& line = CreateElement("Line" + std::to_string(p), statsObject, {0, top - 0.15f}, {1, top}).GetGameObject();
            line.AddComponent<engine::Image>().SetColor(ItemBack);
            stats.SetLine(static_cast<BuildingProperty>(p),
                          {&line, &Label("Title", line, {0.03f, 0}, {0.46f, 1}, 24, engine::TextAnchor::MiddleLeft),
                           &Label("Amount", line, {0.46f, 0}, {0.7f, 1}, 26, engine::TextAnchor::MiddleRight),
                           &Label("Bonus", line, {0.7f, 0}, {0.83f, 1}, 22, engine::TextAnchor::MiddleRight, Green),
                           &Label("Boost", line, {0.83f, 0}, {0.98f, 1}, 22, engine::TextAnchor::MiddleRight, Blue)});
        }
        ButtonParts cash = MakeButton("CashButton", panel, {0.62f, 0.1f}, {230, 80}, Green, [handle] {
            if (BuildingPopup* p = handle.Get()) p->OnCashButtonClicked();
        });
        cash.Text->GetRectTransform()->SetAnchorMin({0, 0.45f});
        engine::Text& duration = Label("Duration", *cash.Object, {0, 0}, {1, 0.45f}, 20, engine::TextAnchor::MiddleCenter, White);
        engine::Image& currency = Picture("Currency", *cash.Object, {0.12f, 0.72f}, {32, 32}, nullptr);
        stats.SetCashButton(cash.Object, cash.Text, &duration, &currency);
        ButtonParts instant = MakeButton("InstantButton", panel, {0.87f, 0.1f}, {180, 80}, Yellow, [handle] {
            if (BuildingPopup* p = handle.Get()) p->OnInstantButtonClicked();
        });
        // Its gold price, with the gold beside the number as on the other gold-price buttons.
        engine::Image& gold = Picture("Currency", *instant.Object, {0.2f, 0.5f}, {36, 36}, nullptr);
        stats.SetInstantButton(instant.Object, instant.Text, &gold);
        stats.SetBottomText(&Label("Bottom", panel, {0.47f, 0.04f}, {0.97f, 0.18f}, 26));
        parts.stats = &stats;
        // The running conversion, where the statistics show otherwise.
        {
            engine::GameObject& exchanging = CreateElement("Exchanging", panel, {0.47f, 0.2f}, {0.97f, 0.78f}).GetGameObject();
            exchanging.AddComponent<engine::Image>().SetColor(ItemBack);
            engine::GameObject& line = CreateElement("Line", exchanging, {0.05f, 0.6f}, {0.95f, 0.85f}).GetGameObject();
            line.AddComponent<engine::Image>().SetColor({0.2f, 0.55f, 0.3f});
            parts.exchangingLine = &CurrencyConversionLine::Create(line.GetTransform());
            parts.exchangingTimeLeft = &Label("TimeLeft", exchanging, {0.05f, 0.38f}, {0.95f, 0.55f}, 28,
                                              engine::TextAnchor::MiddleCenter);
            parts.exchangingVideo = MakeButton("VideoButton", exchanging, {0.5f, 0.18f}, {220, 64}, Yellow, [handle] {
                if (BuildingPopup* p = handle.Get()) p->OnSpeedupCurrencyConversionClicked();
            }, "watch_video", 24).Button;
            exchanging.SetActive(false);
            parts.exchanging = &exchanging;
        }
        parts.cash = cash.Button;
        parts.instant = instant.Button;
        engine::GameObject& management = CreateElement("Management", panel, {0.02f, 0.02f}, {0.45f, 0.2f}).GetGameObject();
        parts.management = &management;
        parts.move = MakeButton("MoveButton", management, {0.18f, 0.5f}, {120, 70}, Blue, [handle] {
            if (BuildingPopup* p = handle.Get()) p->OnMoveButtonClicked();
        }, "move_building", 24).Button;
        parts.warehouse = MakeButton("WarehouseButton", management, {0.5f, 0.5f}, {120, 70}, Blue, [handle] {
            if (BuildingPopup* p = handle.Get()) p->OnWarehouseButtonClicked();
        }, "store_building", 24).Button;
        parts.demolish = MakeButton("DemolishButton", management, {0.82f, 0.5f}, {120, 70}, Red, [handle] {
            if (BuildingPopup* p = handle.Get()) p->OnDemolishButtonClicked();
        }, "demolish", 24).Button;
        MakeButton("CloseButton", panel, {1, 1}, {64, 64}, Red, [handle] {
            if (BuildingPopup* p = handle.Get()) p->OnCloseClicked();
        }).Text->SetText("\u00D7");
        popup.SetViewParts(parts);
        PopupOpenAnimation::Grow(popup, panel);
        popups.AddPopup(popup);
        services._buildingPopup = &popup;
    }

    // ---- The build confirmation: cancel, flip and confirm along the bottom; the island stays free.
    {
        engine::GameObject* view = nullptr;
        engine::GameObject& root = PopupRoot("BuildConfirmPopup", popupCanvas, view);
        auto& confirm = root.AddComponent<BuildConfirmPopup>();
        confirm.SetView(view);
        engine::Handle<BuildConfirmPopup> handle(&confirm);
        MakeButton("CancelBuildButton", *view, {0.3f, 0.08f}, {150, 90}, Red, [handle] {
            if (BuildConfirmPopup* c = handle.Get()) c->OnCancelClicked();
        }).Text->SetText("\u00D7");
        ButtonParts flip = MakeButton("FlipButton", *view, {0.5f, 0.08f}, {150, 90}, Blue, [handle] {
            if (BuildConfirmPopup* c = handle.Get()) c->OnFlipClicked();
        });
        flip.Text->SetText("\u21C4");
        confirm.SetMirrorButton(flip.Button);
        MakeButton("ConfirmBuildButton", *view, {0.7f, 0.08f}, {150, 90}, Green, [handle] {
            if (BuildConfirmPopup* c = handle.Get()) c->OnFinishClicked();
        }).Text->SetText("\u2713");
        // The buttons rise from below the screen's edge.
        PopupOpenAnimation::SlideUp(confirm, *view, 200);
        popups.AddPopup(confirm);
        services._confirm = &confirm;
    }

    // ---- The warehouse: its items in rows of four.
    {
        engine::GameObject* view = nullptr;
        engine::GameObject& root = PopupRoot("BuildingWarehousePopup", popupCanvas, view);
        auto& warehouse = root.AddComponent<BuildingWarehousePopup>();
        warehouse.SetView(view);
        engine::GameObject& panel = Panel(*view, {1120, 600});
        Label("Title", panel, {0.05f, 0.88f}, {0.95f, 0.98f}, 40).SetText(Localization::Key("building_warehouse")->Translate());
        engine::GameObject& list = CreateElement("Items", panel, {0.02f, 0.02f}, {0.98f, 0.86f}).GetGameObject();
        warehouse.SetList(&list, [self](engine::GameObject& parent, const BuildingWarehousePopup::Item& item,
                                        std::size_t index, std::function<void()> onClick) {
            BuildModeServices* owner = self.Get();
            if (owner == nullptr || index >= 8) return;
            const float x = 0.125f + 0.25f * static_cast<float>(index % 4);
            const float y = index < 4 ? 0.75f : 0.25f;
            engine::GameObject& cell =
                CreateElement("WarehouseItem" + std::to_string(index), parent, {x, y}, {x, y}, {250, 230}).GetGameObject();
            const bool populated = item.Building != nullptr;
            cell.AddComponent<engine::Image>().SetColor(populated ? ItemBack : LockedBack);
            BuildingImage& picture = BuildingImage::Create(cell, "BuildingImage", {0.5f, 0.56f}, {170, 124});
            if (populated) {
                picture.Initialize(*item.Building, MaterialType::UIClip, ShopItemImageWidth, item.Level);
            } else {
                // An empty or locked slot: the slot's picture in the same frame.
                const engine::Sprite* slot = UISpriteAssetCollection::IsAvailable()
                                                 ? UISpriteAssetCollection::Instance()->GetSprite(UISpriteType::WarehouseSlot)
                                                 : nullptr;
                picture.Initialize(slot, nullptr, nullptr, MaterialType::UIClip, ShopItemImageWidth);
            }
            std::string description;
            std::string buttonText;
            if (populated) {
                description = item.Building->LocalizedName()->Translate();
                buttonText = Localization::Key("warehouse_place_object")->Translate();
            } else if (item.Kind == BuildingWarehousePopup::ItemKind::EmptySlot) {
                description = Localization::Key("slot_empty")->Translate();
            } else if (item.CanBuy && item.Price) {
                buttonText = Localization::Integer(*item.Price)->Translate() + " " + Localization::Key("cash")->Translate();
            } else {
                description = Localization::Key("unlock_previous_slot")->Translate();
            }
            Label("Description", cell, {0.03f, 0.82f}, {0.97f, 0.99f}, 22).SetText(description);
            if (!buttonText.empty()) {
                ButtonParts button = MakeButton("ItemButton", cell, {0.5f, 0.14f}, {200, 52}, Green, std::move(onClick));
                button.Text->SetText(buttonText);
                button.Text->SetFontSize(24);
            }
        });
        MakeButton("CloseButton", panel, {1, 1}, {64, 64}, Red, [handle = engine::Handle<BuildingWarehousePopup>(&warehouse)] {
            if (BuildingWarehousePopup* w = handle.Get()) w->OnCloseClicked();
        }).Text->SetText("\u00D7");
        PopupOpenAnimation::Grow(warehouse, panel);
        popups.AddPopup(warehouse);
        services._warehousePopup = &warehouse;
    }

    // ---- The heads-up display's shop and warehouse buttons, bottom right.
    engine::Handle<PopupManagerView> popupView(&popups);
    ButtonParts shopButton = MakeButton("ShopButton", hud, {1, 0}, {150, 96}, PanelBack, [popupView] {
        if (PopupManagerView* v = popupView.Get(); v != nullptr && v->PopupManager() != nullptr)
            v->PopupManager()->RequestPopup(std::make_shared<ShopPopupRequest>());
    }, "shop_title");
    shopButton.Object->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-90, 64});
    HudRegion(*shopButton.Object, HUDRegionType::ShopButton, regions);
    {
        auto [badgeRoot, badgeLabel] = RedBadge("NewBuildingsBadge", *shopButton.Object);
        auto& badge = shopButton.Object->AddComponent<NewBuildingsBadge>();
        badge.SetBadge(CountBadge(badgeRoot, badgeLabel));
        services._shopBadge = &badge;
    }
    auto warehouseHud = std::make_shared<engine::Handle<HUDWarehouseButton>>();
    ButtonParts warehouseButton = MakeButton("WarehouseButton", hud, {1, 0}, {170, 96}, PanelBack, [warehouseHud] {
        if (HUDWarehouseButton* button = warehouseHud->Get()) button->OnClicked();
    }, "building_warehouse", 24);
    warehouseButton.Object->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-260, 64});
    HudRegion(*warehouseButton.Object, HUDRegionType::WarehouseButton, regions);
    {
        auto& button = warehouseButton.Object->AddComponent<HUDWarehouseButton>();
        auto [badgeRoot, badgeLabel] = RedBadge("CountBadge", *warehouseButton.Object);
        button.SetCountBadge(CountBadge(badgeRoot, badgeLabel));
        auto [firstTimeRoot, firstTimeLabel] = RedBadge("FirstTimeBadge", *warehouseButton.Object);
        firstTimeLabel->SetText("!");
        button.SetFirstTimeBadge(firstTimeRoot);
        // The stored buildings' icons fly to the button, which bumps as each lands.
        auto& target = warehouseButton.Object->AddComponent<CurrencyAnimationTarget>();
        target.SetCurrencyType(CurrencyType::Building);
        target.SetDestination(warehouseButton.Object->GetComponent<engine::RectTransform>());
        button.AddCurrencyAnimationTarget(target);
        button.SetIconTweener(&HUDCurrencyTweenHelper::AddBump(*warehouseButton.Object));
        button.SetTweenTime(0.5f);
        *warehouseHud = engine::Handle<HUDWarehouseButton>(&button);
        services._warehouseButton = &button;
    }
    return services;
}

void BuildModeServices::Initialize(const Game& game) {
    Unsubscribe();
    _game = game;
    _buildingsManager = nullptr;
    _warehouse = nullptr;
    if (_game.gameState == nullptr || _game.gameStats == nullptr || _game.configuration == nullptr ||
        _game.buildingsManager == nullptr || _game.warehouse == nullptr || _game.popupManager == nullptr)
        return;
    _buildingsManager = _game.buildingsManager;
    _warehouse = _game.warehouse;
    IslandsManagerView* islands = _game.islandsView;
    engine::Handle<IslandsManagerView> islandsHandle(islands);
    auto currentGrid = [islandsHandle]() -> IsometricGrid* {
        IslandsManagerView* view = islandsHandle.Get();
        IslandBootstrapper* island = view != nullptr ? view->CurrentIsland() : nullptr;
        return island != nullptr ? island->Grid() : nullptr;
    };
    auto currentBuilder = [islandsHandle]() -> Builder* {
        IslandsManagerView* view = islandsHandle.Get();
        IslandBootstrapper* island = view != nullptr ? view->CurrentIsland() : nullptr;
        return island != nullptr ? dynamic_cast<Builder*>(island->Builder()) : nullptr;
    };
    if (ShopPopup* shop = _shop.Get())
        shop->SetServices({.buildingsManager = _buildingsManager,
                           .gameState = _game.gameState,
                           .gameStats = _game.gameStats,
                           .warehouse = _warehouse,
                           .configuration = _game.configuration,
                           .worldMapVisible = _game.worldMapVisible});
    if (BuildingPopup* popup = _buildingPopup.Get())
        popup->SetServices({.warehouse = _warehouse,
                            .gameState = _game.gameState,
                            .gameStats = _game.gameStats,
                            .multipliers = _game.multipliers,
                            .islandsManager = _game.islandsManager,
                            .currentGrid = currentGrid,
                            .worldMapVisible = _game.worldMapVisible,
                            .conversions = _game.conversions});
    if (BuildConfirmPopup* confirm = _confirm.Get())
        confirm->SetServices({.buildingsManager = _buildingsManager,
                              .gameState = _game.gameState,
                              .currentBuilder = currentBuilder,
                              .craneCheck = CraneCheck(_game.cranes)});
    if (BuildingWarehousePopup* warehouse = _warehousePopup.Get())
        warehouse->SetServices(
            {.warehouse = _warehouse, .islandsManager = _game.islandsManager, .currentGrid = currentGrid});
    if (HUDWarehouseButton* button = _warehouseButton.Get()) button->Initialize(*_game.popupManager, *_warehouse);
    // The new-buildings badges follow the viewed history and the player's level.
    for (NewBuildingsBadge* badge : AllBadges()) badge->Initialize(*_game.gameState);
    _buildingsManager->ViewedBuildingHistoryChangedEvent += BuildingsManager::ViewedBuildingHistoryChangedHandler::Bind(
        this, &BuildModeServices::OnViewedBuildingHistoryChanged);
    _game.gameState->LevelUpEvent += GameState::LevelUpEventHandler::Bind(this, &BuildModeServices::OnLevelUp);
    _subscribed = true;
    RefreshNewBuildingsBadges();
}

std::vector<NewBuildingsBadge*> BuildModeServices::AllBadges() const {
    std::vector<NewBuildingsBadge*> badges;
    if (NewBuildingsBadge* badge = _shopBadge.Get()) badges.push_back(badge);
    for (const auto& tab : _tabBadges)
        if (NewBuildingsBadge* badge = tab.Get()) badges.push_back(badge);
    return badges;
}

void BuildModeServices::OnLevelUp(std::int32_t, std::int32_t) { RefreshNewBuildingsBadges(); }

void BuildModeServices::OnViewedBuildingHistoryChanged(const std::vector<std::string>&) { RefreshNewBuildingsBadges(); }

void BuildModeServices::RefreshNewBuildingsBadges() {
    if (_buildingsManager == nullptr || _game.configuration == nullptr) return;
    const std::vector<std::string>& history = _buildingsManager->ViewedBuildingHistory();
    std::vector<const BuildingProperties*> all;
    for (std::size_t i = 0; i < _tabBadges.size(); ++i) {
        std::vector<const BuildingProperties*> tab;
        for (const std::string& key : _game.configuration->BaseKeysWithType(ShopPopup::BuildingTypeOf(BuildTabs[i])))
            tab.push_back(dynamic_cast<const BuildingProperties*>(_game.configuration->GetGridTileProperties(key)));
        if (NewBuildingsBadge* badge = _tabBadges[i].Get()) {
            badge->UpdateNewBuildingsBadge(tab, history);
            all.insert(all.end(), tab.begin(), tab.end());
        }
    }
    if (NewBuildingsBadge* badge = _shopBadge.Get()) badge->UpdateNewBuildingsBadge(all, history);
}

void BuildModeServices::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _buildingsManager->ViewedBuildingHistoryChangedEvent -= BuildingsManager::ViewedBuildingHistoryChangedHandler::Bind(
        this, &BuildModeServices::OnViewedBuildingHistoryChanged);
    _game.gameState->LevelUpEvent -= GameState::LevelUpEventHandler::Bind(this, &BuildModeServices::OnLevelUp);
}

void BuildModeServices::OnDestroy() {
    // The game's managers outlive the scene: nothing of this one may stay on them. The warehouse
    // button also lets go of the warehouse when it goes itself.
    if (HUDWarehouseButton* button = _warehouseButton.Get()) button->Release();
    Unsubscribe();
}

void BuildModeServices::ConfigureIsland(IslandBootstrapper::Services& services) {
    services.tiles.buildingWarehouseManager = _warehouse;
    // A tap on a finished building opens its popup through the building's own tap (KorBuilding), which
    // also collects a waiting profit instead and keeps out while the builder places a building.
    services.addBuilder = [](engine::GameObject& root) -> BuilderBase& {
        Builder& builder = root.AddComponent<Builder>();
        return builder;
    };
}

}  // namespace kor
