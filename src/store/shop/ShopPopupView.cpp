// The shop's view: a wide panel with the header (the free-keys video button, the title, the
// balances and the sale's countdown), the row of eight tabs, and one scrolling window whose content
// is the list of the tab shown: gold or cash packs, chests, landmarks, or two rows of buildings.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "buildings/NewBuildingsBadge.h"
#include "buildings/image/BuildingImage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/kit/Badge.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/kit/Tab.h"
#include "presentation/widgets/styles/TextStyleView.h"
#include "store/ads/TimeControl.h"
#include "store/shop/BuildingShopItem.h"
#include "store/shop/CurrencyIAPShopItem.h"
#include "store/shop/LandmarkIAPShopItem.h"
#include "store/shop/RegularChestShopItem.h"
#include "store/shop/ShopFrameStyleView.h"
#include "store/shop/ShopPopup.h"
#include "store/shop/WoodenChestShopItem.h"

namespace kor {

namespace {

using kit::Palette;

// The size of the whole panel. The anchors below are fractions of it, so changing it moves and
// scales the header and the tabs together, while sizes given in units stay as they are.
constexpr engine::Vector2 PanelSize{1180, 640};
// The scrolling window and its items.
constexpr float WindowWidth = 1130;
// Tall enough for either kind of list: a product tile takes 400, and two rows of buildings take 2
// * 200 + 12 = 412. Taller items or a wider row gap would be cut by the window's mask.
constexpr float WindowHeight = 420;
constexpr engine::Vector2 ProductItemSize{250, 400};
// The distance from one product tile to the next: the 250 of the tile plus a gap of 20. The shop
// gets it as ItemPitch, so it must grow with the tile's width.
constexpr float ProductPitch = 270;
constexpr engine::Vector2 BuildingItemSize{262, 200};
// Column and row gap. A column repeats every 262 + 8 = 270 units, so a window of 1130 touches at
// most six: a sliver of one, four whole ones and part of another. Seven columns of views leave one
// to spare; a narrower cell or wider window needs this worked out again.
constexpr engine::Vector2 BuildingSpacing{8, 12};
// Recycled building views: the columns the window shows, one cut at each edge, in two rows.
constexpr int BuildingViewCount = 2 * 7;

// The icon, translation key and name of each tab, in the ShopMenuTabs order.
struct TabLook {
    // Given to the tab as its label's translation key, not shown as it stands.
    const char* Key;
    // The name under which the sprite library is asked for the tab's picture.
    const char* Icon;
};
// Read by position: Create takes entry i for the tab whose enum value is i. An entry out of order
// would put a wrong label and icon on a tab that still opens its own list, and the loop there
// needs all eight.
constexpr TabLook TabLooks[] = {
    {"iap.tab.gold", "shop/TabGold"},         {"iap.tab.cash", "shop/TabCash"},
    {"iap.tab.chests", "shop/TabChests"},     {"residential", "shop/TabResidential"},
    {"shop_commercial", "shop/TabCommercial"}, {"shop_community", "shop/TabCommunity"},
    {"shop_decorations", "shop/TabDecorations"}, {"iap.tab.landmarks", "shop/TabLandmarks"},
};

// Null while the sprite collection is not available. The test comes first because the collection's
// instance is dereferenced without a check of its own.
const engine::Sprite* CurrencyIcon(CurrencyType type) {
    return CurrencySpriteAssetCollection::IsAvailable()
               ? CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(type, CurrencySpriteSize::Smallest)
               : nullptr;
}

// A balance: the currency's icon and its amount.
engine::Text& Balance(engine::GameObject& bar, const std::string& name, float x, CurrencyType type) {
    engine::GameObject& cell =
        kit::Element::Filled(name, bar, {x, 0.5f}, {x, 0.5f}, Palette::HudCapsule, {150, 40}).GetGameObject();
    // The icon gets a function rather than a sprite, so the lookup is in the icon's hands and can
    // yield null.
    kit::Icon::Provided("Icon", cell, {0, 0.5f}, {36, 36}, [type] { return CurrencyIcon(type); });
    // Only the text is returned, still empty; the shop keeps it and fills in the amount. It starts
    // a quarter of the way across the capsule to leave the icon its place at the left.
    return kit::Label::Plain("Amount", cell, {0.25f, 0}, {0.96f, 1}, 22, engine::TextAnchor::MiddleRight, Palette::White);
}

// A picture of a shop sprite (none when the library lacks it).
engine::Image& Picture(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 size,
                       const engine::Sprite* sprite, engine::Vector2 offset = {0, 0}) {
    engine::Image& image = kit::Icon::At(name, parent, anchor, size, sprite, offset);
    // Pictures lie on top of tappable tiles and tabs. Left as a raycast target, a picture would
    // catch the tap meant for the button beneath it.
    image.SetRaycastTarget(false);
    return image;
}

// A product tile: the frame (tapped as a whole) with its header, and the price button at the bottom.
struct Tile {
    // The object that carries the tap button and to which each maker adds its own item component.
    engine::GameObject* Root = nullptr;
    engine::Image* Frame = nullptr;
    engine::Image* Header = nullptr;
    engine::Text* HeaderText = nullptr;
    engine::Text* Price = nullptr;
    // Inactive at first. The currency and landmark makers pass it to their item, while the chest
    // makers do not.
    engine::GameObject* Rays = nullptr;
};

// Builds what the four kinds of product tile share and leaves the header and price texts empty.
// The tap handler receives the root object and not an item, because the item component is added
// only after this returns; each maker's handler therefore looks the component up at the moment of
// the tap.
Tile MakeTile(engine::RectTransform& parent, const std::string& name, SpriteLibrary& sprites,
              std::function<void(engine::GameObject&)> onTap) {
    Tile tile;
    engine::Image& frame = kit::Element::Filled(name, parent.GetGameObject(), {0, 0.5f}, {0, 0.5f}, Palette::RowBack,
                                                ProductItemSize);
    tile.Root = &frame.GetGameObject();
    tile.Frame = &frame;
    auto& button = tile.Root->AddComponent<engine::Button>();
    // The listener outlives this call, so it captures a copy of the pointer; a reference to the
    // local tile would dangle once the function returns.
    engine::GameObject* root = tile.Root;
    button.OnClick().AddListener([root, onTap] { onTap(*root); });
    engine::Image& rays = Picture("Rays", *tile.Root, {0.5f, 0.58f}, {230, 230}, sprites.Get("shop/Rays"));
    tile.Rays = &rays.GetGameObject();
    tile.Rays->SetActive(false);
    // Spans 0.92 * 250 = 230 by 0.13 * 400 = 52 units at the top of the tile.
    tile.Header = &kit::Element::Filled("Header", *tile.Root, {0.04f, 0.84f}, {0.96f, 0.97f}, Palette::Ribbon);
    tile.Header->SetRaycastTarget(false);
    tile.HeaderText = &kit::Label::Plain("HeaderText", tile.Header->GetGameObject(), {0, 0}, {1, 1}, 26,
                                         engine::TextAnchor::MiddleCenter, Palette::White);
    // Looks like a button but is only a filled image. With its raycast target off, a tap on the
    // price reaches the frame's button like a tap elsewhere on the tile.
    engine::Image& price = kit::Element::Filled("PriceButton", *tile.Root, {0.1f, 0.03f}, {0.9f, 0.15f}, Palette::Green);
    price.SetRaycastTarget(false);
    tile.Price = &kit::Label::Plain("Price", price.GetGameObject(), {0, 0}, {1, 1}, 24, engine::TextAnchor::MiddleCenter,
                                    Palette::White);
    return tile;
}

// Extends the common tile with the pack's picture, the value badge and the extra label. The
// pictures that differ from pack to pack start without a sprite, and the item receives pointers to
// the parts it has to fill.
CurrencyIAPShopItem& MakeCurrencyItem(engine::RectTransform& parent, SpriteLibrary& sprites) {
    Tile tile = MakeTile(parent, "CurrencyPack", sprites, [](engine::GameObject& root) {
        if (auto* item = root.GetComponent<CurrencyIAPShopItem>()) item->OnItemClicked();
    });
    auto& item = tile.Root->AddComponent<CurrencyIAPShopItem>();
    item.SetPriceLabel(tile.Price);
    item.SetRays(tile.Rays);
    // The style component must sit on the text's own object. The frame style then holds frame,
    // header and text style together, so one style can be applied to all three.
    auto& headerStyle = tile.HeaderText->GetGameObject().AddComponent<TextStyleView>();
    auto& frame = tile.Root->AddComponent<ShopFrameStyleView>();
    frame.Setup(tile.Frame, tile.Header, &headerStyle);
    CurrencyIAPShopItem::Parts parts;
    parts.Frame = &frame;
    parts.Amount = tile.HeaderText;
    parts.Icon = &Picture("PackPicture", *tile.Root, {0.5f, 0.52f}, {200, 170}, nullptr);
    // Anchored to the tile's right edge and moved 30 units back to the left.
    engine::Image& badge = Picture("ValueBadge", *tile.Root, {1, 0.74f}, {96, 96}, nullptr, {-30, 0});
    parts.Badge = &badge.GetGameObject();
    parts.BadgeImage = &badge;
    parts.BadgeText = &kit::Label::Plain("ValueText", badge.GetGameObject(), {0.05f, 0.2f}, {0.95f, 0.8f}, 24,
                                         engine::TextAnchor::MiddleCenter, Palette::White);
    kit::Label::Outline(*parts.BadgeText, Palette::OutlineInk, {1.5f, -1.5f});
    engine::Image& extra = kit::Element::Filled("ExtraLabel", *tile.Root, {0.02f, 0.17f}, {0.98f, 0.27f}, Palette::Blue);
    extra.SetRaycastTarget(false);
    parts.ExtraLabel = &extra.GetGameObject();
    parts.ExtraLabelText = &kit::Label::Plain("ExtraText", extra.GetGameObject(), {0, 0}, {1, 1}, 20,
                                              engine::TextAnchor::MiddleCenter, Palette::White);
    // The later the badge, the larger its value and its number.
    const int sizes[] = {22, 24, 26, 28};
    // Adds the four badge looks in rising order, each a sprite with its font size: i = 0 gives
    // "shop/ValueBadge1" at 22 and i = 3 gives "shop/ValueBadge4" at 28. The names count from 1
    // while the sizes array counts from 0.
    for (int i = 0; i < 4; ++i)
        parts.Badges.push_back({sprites.Get("shop/ValueBadge" + std::to_string(i + 1)), sizes[i]});
    // Moved because the parts hold the list of badges; they must not be read after this.
    item.SetParts(std::move(parts));
    return item;
}

// Extends the common tile with the building's image, an owned mark and a question button. The
// tile's header text serves as the landmark's name.
LandmarkIAPShopItem& MakeLandmarkItem(engine::RectTransform& parent, SpriteLibrary& sprites) {
    Tile tile = MakeTile(parent, "LandmarkItem", sprites, [](engine::GameObject& root) {
        if (auto* item = root.GetComponent<LandmarkIAPShopItem>()) item->OnItemClicked();
    });
    auto& item = tile.Root->AddComponent<LandmarkIAPShopItem>();
    item.SetPriceLabel(tile.Price);
    item.SetRays(tile.Rays);
    LandmarkIAPShopItem::Parts parts;
    parts.Name = tile.HeaderText;
    parts.Image = &BuildingImage::Create(*tile.Root, "BuildingImage", {0.5f, 0.52f}, {220, 200});
    engine::Image& check = Picture("OwnedCheckmark", *tile.Root, {0.15f, 0.76f}, {48, 48}, sprites.Get("shop/Checkmark"));
    parts.OwnedCheckmark = &check.GetGameObject();
    // Starts hidden, so a new tile does not look owned before its item has been set up.
    parts.OwnedCheckmark->SetActive(false);
    // The question button belongs to the same tile as the item, so its handler can hold a plain
    // pointer instead of looking the component up as the frame's handler does.
    LandmarkIAPShopItem* target = &item;
    kit::Button::Create("QuestionMark", *tile.Root, {0.86f, 0.76f}, {46, 46}, Palette::Blue,
                        [target] { target->OnQuestionMarkClicked(); }, {.fontSize = 26, .round = true})
        .Label->SetText("?");
    item.SetParts(parts);
    return item;
}

// Extends the common tile with the parts of a chest that can be paid for in two ways: the frame
// leads to OnItemClicked and the key button to OnKeysClicked. A third handler serves the contents
// button.
RegularChestShopItem& MakeRegularChestItem(engine::RectTransform& parent, SpriteLibrary& sprites) {
    Tile tile = MakeTile(parent, "ChestItem", sprites, [](engine::GameObject& root) {
        if (auto* item = root.GetComponent<RegularChestShopItem>()) item->OnItemClicked();
    });
    auto& item = tile.Root->AddComponent<RegularChestShopItem>();
    item.SetPriceLabel(tile.Price);
    RegularChestShopItem* target = &item;
    RegularChestShopItem::Parts parts;
    parts.Name = tile.HeaderText;
    parts.ChestImage = &Picture("ChestImage", *tile.Root, {0.5f, 0.6f}, {170, 150}, nullptr);
    // Has the same place and size as the chest image, so the two cover each other when both are
    // active. Neither is switched here.
    parts.BuildingImage = &Picture("BuildingPicture", *tile.Root, {0.5f, 0.6f}, {170, 150}, sprites.Get("shop/ChestBuilding"))
                               .GetGameObject();
    parts.Particles = &Picture("Sparkles", *tile.Root, {0.5f, 0.62f}, {220, 180}, sprites.Get("shop/Sparkles")).GetGameObject();
    engine::Image& popular = kit::Element::Filled("PopularChoice", *tile.Root, {0.02f, 0.74f}, {0.98f, 0.82f}, Palette::Blue);
    popular.SetRaycastTarget(false);
    // Translated once, when the tile is made. The item gets only the ribbon's object, so it can
    // show or hide the ribbon but has no pointer to this text.
    kit::Label::Plain("Text", popular.GetGameObject(), {0, 0}, {1, 1}, 18, engine::TextAnchor::MiddleCenter, Palette::White)
        .SetText(Localization::Key("iap.popular_choice")->Translate());
    parts.PopularChoice = &popular.GetGameObject();
    // The key price and, beside it, what the chest may hold.
    const kit::Button keys = kit::Button::Create("KeyButton", *tile.Root, {0.42f, 0.25f}, {160, 48}, Palette::Gold,
                                                 [target] { target->OnKeysClicked(); }, {.fontSize = 24, .label = false});
    // The button is made without a label of its own, as the key icon and the price text below take
    // up its face.
    parts.KeyButton = keys.Control;
    parts.KeyIcon = &Picture("KeyIcon", *keys.Object, {0.2f, 0.5f}, {34, 34}, nullptr);
    parts.KeyPrice = &kit::Label::Plain("KeyPrice", *keys.Object, {0.35f, 0}, {0.95f, 1}, 24,
                                        engine::TextAnchor::MiddleCenter, Palette::White);
    kit::Button::Create("ContentsButton", *tile.Root, {0.88f, 0.25f}, {44, 44}, Palette::Blue,
                        [target] { target->OnContentsClicked(); }, {.fontSize = 24, .round = true})
        .Label->SetText("?");
    item.SetParts(parts);
    return item;
}

// Extends the common tile with every state of the free chest at once: the banner, two ways to open
// it and the wait. Nothing here switches between them, so showing the right ones is left to the
// item.
WoodenChestShopItem& MakeWoodenChestItem(engine::RectTransform& parent, SpriteLibrary& sprites) {
    Tile tile = MakeTile(parent, "WoodenChestItem", sprites, [](engine::GameObject& root) {
        if (auto* item = root.GetComponent<WoodenChestShopItem>()) item->OnItemClicked();
    });
    // This header is the same for every wooden chest, so it is set here and the item gets no name
    // part, unlike the regular chest.
    tile.HeaderText->SetText(Localization::Key("chest_free")->Translate());
    auto& item = tile.Root->AddComponent<WoodenChestShopItem>();
    item.SetPriceLabel(tile.Price);
    WoodenChestShopItem* target = &item;
    WoodenChestShopItem::Parts parts;
    // The button that MakeTile put on the root, handed over so that the item can control taps on
    // the frame as well as on the two buttons.
    parts.FrameButton = tile.Root->GetComponent<engine::Button>();
    parts.ChestImage = &Picture("ChestImage", *tile.Root, {0.5f, 0.6f}, {170, 150}, sprites.Get("ui/WoodenChest"));
    engine::Image& banner = kit::Element::Filled("OpenNowBanner", *tile.Root, {0.02f, 0.74f}, {0.98f, 0.82f}, Palette::Green);
    banner.SetRaycastTarget(false);
    kit::Label::Plain("Text", banner.GetGameObject(), {0, 0}, {1, 1}, 18, engine::TextAnchor::MiddleCenter, Palette::White)
        .SetText(Localization::Key("shop.open_now")->Translate());
    parts.OpenNowBanner = &banner.GetGameObject();
    // This button and the video button below share one place and size, so only one can be shown
    // without covering the other. Both call OnItemClicked, as the frame does, which leaves it to
    // the item to decide what a tap means.
    const kit::Button instant = kit::Button::Create("OpenInstantlyButton", *tile.Root, {0.5f, 0.25f}, {200, 48},
                                                    Palette::Green, [target] { target->OnItemClicked(); },
                                                    {.fontSize = 22, .key = "shop.open"});
    parts.OpenInstantlyButton = instant.Control;
    const kit::Button video = kit::Button::Create("OpenWithVideoButton", *tile.Root, {0.5f, 0.25f}, {200, 48},
                                                  Palette::Blue, [target] { target->OnItemClicked(); },
                                                  {.fontSize = 22, .label = false});
    Picture("VideoIcon", *video.Object, {0.5f, 0.5f}, {44, 32}, sprites.Get("ui/VideoSmallest"));
    parts.OpenWithVideoButton = video.Control;
    // The capsule nearly spans the tile and its text keeps clear of its rounded ends: the wait reads
    // "7h 59m 59s" in English but spells out hours, minutes and seconds in Farsi.
    engine::Image& timer = kit::Element::Filled("TimerGroup", *tile.Root, {0.04f, 0.33f}, {0.96f, 0.41f}, Palette::HudCapsule);
    timer.SetRaycastTarget(false);
    parts.TimerGroup = &timer.GetGameObject();
    // The capsule is 0.92 * 250 = 230 units wide, and the text gets 0.86 of that, about 198.
    parts.TimerText = &kit::Label::Plain("TimerText", timer.GetGameObject(), {0.07f, 0}, {0.93f, 1}, 20,
                                         engine::TextAnchor::MiddleCenter, Palette::White);
    item.SetParts(parts);
    return item;
}

// Makes one empty cell of the building list. A cell is not tied to a building: the grid reuses a
// fixed set of them, so whatever differs between buildings is handed over as a part for the item
// to refill.
BuildingShopItem& MakeBuildingView(engine::GameObject& list, std::size_t index, std::function<void(BuildingShopItem&)> onTap) {
    // Anchored to the list's top left corner and given no position, since placing the cells is the
    // grid's work. The index only makes the name unique.
    engine::Image& back = kit::Element::Filled("ShopItem" + std::to_string(index), list, {0, 1}, {0, 1}, Palette::RowBack,
                                               BuildingItemSize);
    engine::GameObject& cell = back.GetGameObject();
    auto& item = cell.AddComponent<BuildingShopItem>();
    auto& button = cell.AddComponent<InteractableButton>();
    BuildingShopItem* target = &item;
    // The whole cell is the button. Whether the building can be bought is not checked here but in
    // the handler that Create passes in, at the time of the tap.
    button.OnClick().AddListener([target, onTap] { onTap(*target); });
    BuildingShopItem::Parts parts;
    parts.Background = &button;
    parts.Image = &BuildingImage::Create(cell, "BuildingImage", {0.5f, 0.55f}, {180, 120});
    parts.Name = &kit::Label::Plain("Name", cell, {0.03f, 0.82f}, {0.97f, 0.99f}, 22);
    parts.SecondName = &kit::Label::Plain("SecondName", cell, {0.03f, 0.2f}, {0.97f, 0.32f}, 20);
    // Covers the same area as the unlock label below, so a cell should show one or the other. It
    // catches no taps itself; they go to the cell.
    engine::Image& buy = kit::Element::Filled("BuyButton", cell, {0.12f, 0.02f}, {0.88f, 0.19f}, Palette::Green);
    buy.SetRaycastTarget(false);
    parts.BuyContainer = &buy.GetGameObject();
    parts.BuyButton = &buy;
    parts.CurrencyIcon = &Picture("CurrencyIcon", buy.GetGameObject(), {0.15f, 0.5f}, {28, 28}, nullptr);
    engine::Text& price = kit::Label::Plain("Price", buy.GetGameObject(), {0.28f, 0}, {0.96f, 1}, 22,
                                            engine::TextAnchor::MiddleCenter, Palette::White);
    item.SetPriceLabel(&price);
    engine::Image& unlock = kit::Element::Filled("UnlockLevel", cell, {0.12f, 0.02f}, {0.88f, 0.19f}, Palette::Grey);
    unlock.SetRaycastTarget(false);
    parts.UnlockContainer = &unlock.GetGameObject();
    parts.UnlockLabel = &kit::Label::Plain("UnlockLabel", unlock.GetGameObject(), {0, 0}, {1, 1}, 22,
                                           engine::TextAnchor::MiddleCenter, Palette::White);
    // A count badge used as a plain mark: its label is fixed to "!" and the item is given only the
    // root to show or hide.
    const kit::Badge mark = kit::Badge::Count(cell, "New");
    mark.Label->SetText("!");
    parts.NewLabel = mark.Root;
    item.SetParts(parts);
    return item;
}

}  // namespace

// Builds the whole popup and wires it in order: the shell first, then the parts, which SetParts
// hands to the shop in one go, and last the video and close buttons. The three building tabs'
// badges go back through tabBadges, whose slots are all written here.
ShopPopup& ShopPopup::Create(engine::GameObject& popupCanvas, std::array<NewBuildingsBadge*, 3>& tabBadges) {
    // Filled in by the call below; its panel can be used only after that.
    kit::PopupShell shell;
    ShopPopup& shop = kit::PopupShell::Create<ShopPopup>("ShopPopup", popupCanvas, PanelSize, shell);
    // The button handlers capture this handle instead of the reference and test it for null before
    // each use, so a tap that comes after the popup is gone does nothing.
    const engine::Handle<ShopPopup> handle(&shop);
    engine::GameObject& panel = *shell.Panel;
    // Shared because the shop makes its product items later, after this function has returned, and
    // the item makers still need the sprites then.
    auto sprites = std::make_shared<SpriteLibrary>();
    Parts parts;
    parts.ItemPitch = ProductPitch;

    // The header: the title (its key follows the kind of tab), the balances, the sale's countdown.
    parts.HeaderTitle = &kit::Label::Title("Title", panel, {0.25f, 0.89f}, {0.53f, 0.98f});
    parts.TreasureHeader = &kit::Element::Create("TreasureHeader", panel, {0, 0.88f}, {1, 1}).GetGameObject();
    parts.BuildHeader = &kit::Element::Create("BuildHeader", panel, {0, 0.88f}, {1, 1}).GetGameObject();
    engine::GameObject& currencyBar = kit::Element::Create("CurrencyBar", panel, {0.55f, 0.89f}, {0.97f, 0.98f}).GetGameObject();
    parts.CurrencyBar = &currencyBar;
    parts.Cash = &Balance(currencyBar, "Cash", 0.17f, CurrencyType::Cash);
    parts.Gold = &Balance(currencyBar, "Gold", 0.5f, CurrencyType::Gold);
    parts.Cranes = &Balance(currencyBar, "Cranes", 0.83f, CurrencyType::Crane);
    // Takes exactly the place of the currency bar, so the two are alternatives and only one should
    // be active at a time.
    engine::GameObject& keyBar = kit::Element::Create("KeyBar", panel, {0.55f, 0.89f}, {0.97f, 0.98f}).GetGameObject();
    parts.KeyBar = &keyBar;
    parts.SilverKeys = &Balance(keyBar, "SilverKeys", 0.33f, CurrencyType::SilverKey);
    parts.GoldKeys = &Balance(keyBar, "GoldKeys", 0.75f, CurrencyType::GoldKey);
    engine::Image& saleTimer = kit::Element::Filled("SaleTimer", panel, {0.78f, 0.735f}, {0.98f, 0.785f}, Palette::Red);
    saleTimer.SetRaycastTarget(false);
    parts.SaleTimer = &saleTimer.GetGameObject();
    parts.SaleTimerText = &kit::Label::Plain("SaleTimerText", saleTimer.GetGameObject(), {0, 0}, {1, 1}, 20,
                                             engine::TextAnchor::MiddleCenter, Palette::White);
    // Hidden from the start, so that no empty red strip shows when there is no sale.
    parts.SaleTimer->SetActive(false);

    // The tabs, on the list; each with its icon.
    auto& bar = panel.AddComponent<TabView>();
    // Collected in loop order, so that a position in the list equals the tab's enum value.
    std::vector<TabButtonView*> tabViews;
    constexpr float TabWidth = 142;
    for (int i = 0; i < 8; ++i) {
        // The tab's centre as a fraction of the panel's width, after a left margin of 20. Tab 0 is
        // centred at 20 + 71 = 91 and tab 7 at 91 + 7 * 142 = 1085, so the last one ends near 1154
        // and the row fits in 1180.
        const float x = (20 + TabWidth / 2 + TabWidth * static_cast<float>(i)) / PanelSize.x;
        const kit::Tab tab = kit::Tab::Create("Tab" + std::to_string(i), panel, {x, 0.82f}, {TabWidth - 4, 64}, bar,
                                              TabLooks[i].Key, 20);
        // Moves the label's left edge to 0.3 * 138, about 41 units, which is where the icon ends:
        // its centre is at about 22 and it is 38 wide.
        tab.Label->GetComponent<engine::RectTransform>()->SetAnchorMin({0.3f, 0});
        Picture("Icon", *tab.Object, {0.16f, 0.5f}, {38, 38}, sprites->Get(TabLooks[i].Icon));
        tabViews.push_back(tab.View);
        // Relies on the enum running from 0 to 7 without gaps, in the order of the bar.
        const ShopMenuTabs kind = static_cast<ShopMenuTabs>(i);
        if (kind == ShopMenuTabs::Gold || kind == ShopMenuTabs::Cash) {
            engine::Image& sale = Picture(kind == ShopMenuTabs::Gold ? "GoldSaleIcon" : "CashSaleIcon", *tab.Object, {1, 1},
                                          {64, 32}, sprites->Get("shop/SaleTag"), {-22, -4});
            // Both sale tags start hidden. The shop gets a separate pointer to each, so gold and
            // cash can be on sale independently.
            sale.GetGameObject().SetActive(false);
            (kind == ShopMenuTabs::Gold ? parts.GoldSaleIcon : parts.CashSaleIcon) = &sale.GetGameObject();
        }
        if (kind == ShopMenuTabs::Chests) {
            const kit::Badge badge = kit::Badge::Count(*tab.Object, "ChestsBadge");
            badge.Label->SetText("!");
            parts.ChestsBadge = badge.Root;
        }
        // Of the build tabs, decorations gets no counter, which is why tabBadges has three slots
        // and not four.
        if (kind == ShopMenuTabs::Residential || kind == ShopMenuTabs::Commercial || kind == ShopMenuTabs::Community) {
            const kit::Badge badge = kit::Badge::Count(*tab.Object, "NewBuildingsBadge");
            auto& counter = tab.Object->AddComponent<NewBuildingsBadge>();
            counter.SetBadge(badge.Counter());
            // Counts from the residential tab: with the enum in the table's order that is 3 - 3 =
            // 0, then 1 for commercial and 2 for community. The three must stay next to each other
            // in the enum, or the index would leave the array.
            tabBadges[static_cast<std::size_t>(i - static_cast<int>(ShopMenuTabs::Residential))] = &counter;
        }
    }
    bar.SetTabs(tabViews);
    parts.TabBar = &bar;

    // The window the lists scroll in, clipped at its edges.
    engine::RectTransform& window = kit::Element::At("Window", panel, {0.5f, 0.37f}, {WindowWidth, WindowHeight});
    window.GetGameObject().AddComponent<engine::RectMask>();
    // An invisible image that still gives the window a surface for raycasts, so a drag that starts
    // between two items can scroll too.
    window.GetGameObject().AddComponent<engine::Image>().SetColor(Palette::Clear);
    // No content is set here, because four lists share the window and the shop picks the one to
    // scroll. Movement is horizontal only and clamped, so a list stops at its ends.
    auto& scroll = window.GetGameObject().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&window);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    scroll.SetMovementType(engine::ScrollMovementType::Clamped);
    parts.Scroll = &scroll;
    // Makes a list pinned to the window's left edge and stretched over its height, with no width
    // yet. With the pivot on the left, setting a width makes it grow to the right, and the first
    // tile keeps its place.
    const auto list = [&window](const char* name) -> engine::RectTransform& {
        engine::RectTransform& content = kit::Element::Create(name, window.GetGameObject(), {0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        return content;
    };
    parts.CurrencyParent = &list("CurrencyParent");
    parts.ChestParent = &list("ChestParent");
    parts.LandmarkParent = &list("LandmarkParent");
    engine::RectTransform& buildings = kit::Element::Create("BuildingParent", window.GetGameObject(), {0, 1}, {0, 1});
    // The pivot is at the top left, unlike in the other lists, to match the cells, which are
    // anchored to that corner.
    buildings.SetPivot({0, 1});
    parts.BuildingParent = &buildings;
    auto& grid = buildings.GetGameObject().AddComponent<RecyclerGridLayoutGroup>();
    grid.SetConstraint(RecyclerGridLayoutGroup::RecyclerConstraint::FixedRowCount);
    grid.SetConstraintCount(2);
    // Fills each column from top to bottom before starting the next: buildings 0 and 1 make the
    // first column, 2 and 3 the second. Scrolling sideways thus follows the order of the list.
    grid.SetStartAxis(RecyclerGridLayoutGroup::Axis::Vertical);
    grid.SetCellSize(BuildingItemSize);
    grid.SetSpacing(BuildingSpacing);
    parts.BuildingGrid = &grid;
    for (std::size_t i = 0; i < BuildingViewCount; ++i)
        parts.BuildingViews.push_back(&MakeBuildingView(buildings.GetGameObject(), i, [handle](BuildingShopItem& item) {
            // A tap on a building that cannot be bought is dropped here, so OnItemClicked is not
            // reached for it.
            if (handle.Get() != nullptr && item.Buyable()) item.OnItemClicked();
        }));
    // The makers below capture this plain pointer. It stays valid because the parts also carry the
    // shared pointer, so the library lives as long as the shop keeps them; dropping that line
    // would leave the makers with a dangling pointer.
    SpriteLibrary* library = sprites.get();
    parts.Sprites = sprites;
    parts.MakeCurrencyItem = [library](engine::RectTransform& parent) -> CurrencyIAPShopItem& {
        return MakeCurrencyItem(parent, *library);
    };
    parts.MakeLandmarkItem = [library](engine::RectTransform& parent) -> LandmarkIAPShopItem& {
        return MakeLandmarkItem(parent, *library);
    };
    parts.MakeRegularChestItem = [library](engine::RectTransform& parent) -> RegularChestShopItem& {
        return MakeRegularChestItem(parent, *library);
    };
    parts.MakeWoodenChestItem = [library](engine::RectTransform& parent) -> WoodenChestShopItem& {
        return MakeWoodenChestItem(parent, *library);
    };
    // Empties the local parts, so anything still to be handed over needs a setter of its own, as
    // the video button has below.
    shop.SetParts(std::move(parts));

    // The free-keys video, top left: its free text, or the pause left after a paid video.
    const kit::Button video = kit::Button::Create(
        "FreeKeysVideoButton", panel, {0.12f, 0.935f}, {230, 56}, Palette::Green,
        [handle] {
            if (ShopPopup* s = handle.Get()) s->OnWatchVideoClicked();
        },
        {.fontSize = 24, .key = "free_keys"});
    // Lies over the button's own label and covers the same area. The cooldown gets both, along
    // with the button's control, so that it can swap the free text for the time left.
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
