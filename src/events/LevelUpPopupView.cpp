// The level-up popup's view: a panel with the title and subtitle, the row of the buildings the level
// unlocks (picture, "new" label, name and a shop-coloured bar, each opening its preview), the reward
// (icon and amount per currency) and the continue button.
#include <string>

#include "buildings/image/BuildingImage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/LevelUpPopup.h"
#include "events/rewards/RewardRowLayout.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/kit/Skin.h"
#include "presentation/widgets/styles/ButtonStyleView.h"
#include "presentation/widgets/styles/TextStyleView.h"

namespace kor {

namespace {

using kit::Palette;

// The card hangs under the object AddSlideIn returns, not directly under the item, so the row's
// slide and the item's own place stay separate. The parts are built first and handed over together
// in SetContent at the end.
LevelUpBuilding& CreateBuildingItem(engine::GameObject& parent) {
    engine::GameObject& object = kit::Element::At("LevelUpBuilding", parent, {0, 0.5f}, {210, 290}).GetGameObject();
    auto& item = object.AddComponent<LevelUpBuilding>();
    engine::GameObject& slide = reward_layout::AddSlideIn(item);
    engine::Image& card = kit::Element::Filled("Card", slide, {0.02f, 0}, {0.98f, 1}, Palette::RowBack);
    auto& tap = card.GetGameObject().AddComponent<engine::Button>();
    // The listener keeps a handle instead of the reference, so a click that arrives after the item
    // is destroyed finds null and does nothing.
    tap.OnClick().AddListener([handle = engine::Handle<LevelUpBuilding>(&item)] {
        if (LevelUpBuilding* alive = handle.Get()) alive->OnClicked();
    });
    BuildingImage& picture = BuildingImage::Create(card.GetGameObject(), "Picture", {0.5f, 0.55f}, {190, 170});
    engine::Text& name = kit::Label::Plain("Name", card.GetGameObject(), {0.03f, 0.8f}, {0.97f, 0.98f}, 22);
    // The shop's button look under the picture: green for cash buildings, gold for gold ones.
    engine::Image& bar = kit::Element::Filled("ShopButton", card.GetGameObject(), {0.1f, 0.03f}, {0.9f, 0.2f}, Palette::Green);
    engine::Text& barText = kit::Label::Plain("Label", bar.GetGameObject(), {0, 0}, {1, 1}, 22,
                                              engine::TextAnchor::MiddleCenter, Palette::White);
    barText.GetGameObject().AddComponent<LocalizedText>("level_up.unlocked");
    auto& style = bar.GetGameObject().AddComponent<ButtonStyleView>();
    // The style view works on the bar's own image. It goes to the item with the other content, so
    // the bar's look can be chosen per building.
    style.Setup(&bar, nullptr);
    engine::Image& newLabel = kit::Element::Filled("NewLabel", card.GetGameObject(), {0.6f, 0.61f}, {0.99f, 0.77f}, Palette::BadgeRed);
    // The label covers part of the card, which is the tap target. With raycasts off it does not
    // catch taps meant for the card's button.
    newLabel.SetRaycastTarget(false);
    kit::Skin::Apply(newLabel, kit::Skin::Get("label_new"));
    kit::Label::Plain("Text", newLabel.GetGameObject(), {0, 0}, {1, 1}, 20, engine::TextAnchor::MiddleCenter, Palette::White)
        .GetGameObject()
        .AddComponent<LocalizedText>("level_up.new");
    item.SetContent(&picture, &newLabel.GetGameObject(), &name, &style);
    return item;
}

LevelUpRewardItem& CreateRewardItem(engine::GameObject& parent) {
    // The count is read before the new object joins the parent, so it is this item's zero-based
    // place. Items 0, 1 and 2 get x = 110, 320 and 530; at 200 wide, that leaves a gap of 10.
    // Reading it after creation would shift each item one step right.
    const int index = static_cast<int>(parent.GetTransform().ChildCount());
    engine::GameObject& object =
        kit::Element::At("LevelUpRewardItem", parent, {0, 0.5f}, {200, 70}, {110.0f + 210.0f * static_cast<float>(index), 0})
            .GetGameObject();
    auto& item = object.AddComponent<LevelUpRewardItem>();
    // The icon starts without a sprite; LevelUpRewardItem::Initialize sets it. The amount starts
    // at 0.36 of the 200 width, x = 72, to stay beside the 64-wide icon.
    engine::Image& icon = kit::Icon::At("Icon", object, {0, 0.5f}, {64, 64}, nullptr, {36, 0});
    engine::Text& text = kit::Label::Plain("Amount", object, {0.36f, 0}, {1, 1}, 32, engine::TextAnchor::MiddleLeft);
    item.SetParts(&icon, &text);
    return item;
}

}  // namespace

// Collects pointers to the scene objects in Parts while building them, then passes them on in one
// SetParts call. The shell is filled by PopupShell::Create, so its panel can be read only after
// that call.
LevelUpPopup& LevelUpPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<LevelUpPopup>("LevelUpPopup", popupCanvas, {1000, 640}, shell);
    engine::GameObject& panel = *shell.Panel;
    Parts parts;
    parts.Title = &kit::Label::Title("Title", panel, {0.05f, 0.86f}, {0.95f, 0.98f});
    parts.Subtitle = &kit::Label::Plain("Subtitle", panel, {0.05f, 0.77f}, {0.95f, 0.86f}, kit::Sizes::SubtitleFont);
    // The title pops in once the panel is up.
    auto& pop = parts.Title->GetGameObject().AddComponent<tweening::TransformScaleTweenerTrack>();
    // The track scales the title itself from 0.6 to 1 in a quarter of a second. Nothing plays
    // here; the tweener is only stored in the parts.
    pop.SetTrackComponent(&parts.Title->GetTransform());
    pop.SetFromAndTo({0.6f, 0.6f, 1}, {1, 1, 1});
    pop.SetDuration(0.25f);
    auto& header = parts.Title->GetGameObject().AddComponent<tweening::Tweener>();
    header.AddTrack(pop);
    parts.HeaderTweener = &header;
    reward_layout::Row row;
    parts.Row = &reward_layout::CreateRow<FastRewardsScrollRect>("BuildingRow", panel, {0.03f, 0.3f}, {0.97f, 0.76f}, row);
    // CreateRow fills in row, so Content must be taken after it.
    parts.BuildingParent = row.Content;
    // The function is stored, not called, so no card exists until the template is invoked with a
    // parent.
    parts.Building = CreateBuildingItem;
    engine::GameObject& rewards = kit::Element::Create("Rewards", panel, {0.08f, 0.17f}, {0.92f, 0.29f}).GetGameObject();
    kit::Label::Plain("RewardLabel", panel, {0.05f, 0.17f}, {0.3f, 0.29f}, 28, engine::TextAnchor::MiddleLeft)
        .GetGameObject()
        .AddComponent<LocalizedText>("level_up.reward");
    // The items start at 0.08 + 0.28 * 0.84 = 0.315 of the panel's width, just right of the label
    // that ends at 0.3. They need a container of their own because CreateRewardItem places by
    // child count, and any other child would push them along.
    engine::GameObject& rewardItems = kit::Element::Create("Items", rewards, {0.28f, 0}, {1, 1}).GetGameObject();
    parts.RewardParent = &rewardItems;
    parts.Reward = CreateRewardItem;
    const kit::Button next = kit::Button::Create(
        "ContinueButton", panel, {0.5f, 0.08f}, {260, 76}, Palette::Green,
        [handle = engine::Handle<LevelUpPopup>(&popup)] {
            // As with the cards, the handle makes a late click on a destroyed popup harmless.
            if (LevelUpPopup* alive = handle.Get()) alive->OnContinueClicked();
        },
        {.fontSize = kit::Sizes::LargeButtonFont, .key = "continue"});
    parts.ContinueButton = next.Object;
    // Comes last, since the pointers and templates must be set before parts is moved away.
    popup.SetParts(std::move(parts));
    return popup;
}

}  // namespace kor
