// The reward popup's view: a panel with the header, the focus row of reward items (each a picture
// with its caption) and a close button.
#include "buildings/image/BuildingImage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "events/rewards/ReceiveRewardPopup.h"
#include "events/rewards/RewardRowLayout.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/NotMirrored.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/kit/Skin.h"
#include "presentation/widgets/kit/Icon.h"

namespace kor {

ReceiveRewardPopup& ReceiveRewardPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<ReceiveRewardPopup>("ReceiveRewardPopup", popupCanvas, {900, 480}, shell);
    engine::GameObject& panel = *shell.Panel;
    engine::Text& header = kit::Label::Title("Header", panel, {0.05f, 0.82f}, {0.95f, 0.97f});
    header.GetGameObject().AddComponent<LocalizedText>("receive_reward.title");
    // The header pops in as the row starts.
    auto& pop = header.GetGameObject().AddComponent<tweening::TransformScaleTweenerTrack>();
    pop.SetTrackComponent(&header.GetTransform());
    pop.SetFromAndTo({0.6f, 0.6f, 1}, {1, 1, 1});
    pop.SetDuration(0.25f);
    auto& headerTweener = header.GetGameObject().AddComponent<tweening::Tweener>();
    headerTweener.AddTrack(pop);
    reward_layout::Row parts;
    auto& row = reward_layout::CreateRow<FocusRewardsScrollRect>("RewardRow", panel, {0.03f, 0.06f}, {0.97f, 0.8f}, parts);
    // The row centres its items by moving its content, and orders them for the reading direction.
    parts.Content->AddComponent<kit::NotMirrored>();
    const FocusRewardsScrollRect::ItemTemplate itemTemplate = [](engine::GameObject& parent) -> RewardItem& {
        engine::GameObject& object = kit::Element::At("RewardItem", parent, {0, 0.5f}, {200, 300}).GetGameObject();
        auto& item = object.AddComponent<RewardItem>();
        engine::GameObject& slide = reward_layout::AddSlideIn(item);
        // The warm light the item stands in.
        kit::Icon::At("Glow", slide, {0.5f, 0.6f}, {240, 240}, kit::Skin::Get("reward_glow")).SetRaycastTarget(false);
        BuildingImage& picture = BuildingImage::Create(slide, "Picture", {0.5f, 0.6f}, {190, 190});
        engine::Text& caption = kit::Label::Plain("Caption", slide, {0, 0.02f}, {1, 0.22f}, 30);
        item.SetContent(&picture, &caption);
        return item;
    };
    popup.SetParts(&row, parts.Content, itemTemplate, &headerTweener);
    kit::CloseButton::Create(panel, Callback<void()>::Bind(&popup, &ReceiveRewardPopup::OnCloseClicked));
    return popup;
}

}  // namespace kor
