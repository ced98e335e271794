// The quest popup's look: the daily and ongoing tabs above a list of quest rows (each with its
// quest's picture, description, progress bar and a collect button carrying the reward), the daily
// countdown, and on the daily tab the all-daily quest's row with its three stars beside the list.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/animation/AnimationCurve.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"
#include "localization/Localization.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/kit/SpriteOnStart.h"
#include "presentation/widgets/kit/VerticalScroll.h"
#include "quests/views/QuestPopup.h"
#include "quests/views/QuestSpriteAssetCollection.h"

namespace kor {

namespace {

using kit::Palette;

// A row is created with this height and the grid's cells use it too, so row and cell agree.
// Together with RowGap it gives a step of 92 units from one row to the next.
constexpr float RowHeight = 84;
constexpr float RowGap = 8;
// Height of both the scrolling window and the all-daily box beside it. It also sets the number of
// rows: 400 / 92 is 4.35, rounded up to 5, plus 2 makes 7. Scrolled by 80 units, the window spans
// 80 to 480 and touches row 0 (0 to 84) through row 5 (460 to 544), so six rows can be in view and
// the seventh is the margin.
constexpr float ListHeight = 400;

// A swell and back of an object's scale (the scale `peak` times at 40 % of the time), on unscaled
// time: it starts and ends at the object's own size.
tweening::Tweener& Swell(engine::GameObject& object, float peak, float seconds) {
    auto& track = object.AddComponent<tweening::TransformScaleTweenerTrack>();
    track.SetTrackComponent(&object.GetTransform());
    track.SetFromAndTo({1, 1, 1}, {peak, peak, 1});
    track.SetDuration(seconds);
    track.SetCurve(engine::AnimationCurve({engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, engine::Keyframe{0.4f, 1.0f, 0.0f, 0.0f},
                                           engine::Keyframe{1.0f, 0.0f, 0.0f, 0.0f}}));
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.SetDeltaTimeType(DeltaTimeType::Unscaled);
    tweener.AddTrack(track);
    return tweener;
}

// The parts every row has: picture, description, collect button with the reward, banner.
QuestItemBase::Parts CommonParts(engine::GameObject& row, QuestItemBase& item, engine::Vector2 iconAnchor,
                                 engine::Vector2 descriptionMin, engine::Vector2 descriptionMax,
                                 engine::Vector2 buttonAnchor, engine::Vector2 buttonPosition) {
    QuestItemBase::Parts parts;
    parts.TypeIcon = &kit::Icon::At("TypeIcon", row, iconAnchor, {68, 68}, nullptr);
    parts.Description = &kit::Label::Localized("Description", row, descriptionMin, descriptionMax, 22,
                                               engine::TextAnchor::MiddleLeft);
    engine::Handle<QuestItemBase> handle(&item);
    const kit::Button collect = kit::Button::Create(
        "CollectButton", row, buttonAnchor, {150, 64}, Palette::Green,
        [handle] {
            if (QuestItemBase* i = handle.Get()) i->OnClaimRewardClicked();
        },
        {.fontSize = 22, .label = false, .anchoredPosition = buttonPosition});
    parts.CollectButton = collect.Control;
    parts.RewardIcon = &kit::Icon::At("RewardIcon", *collect.Object, {0.22f, 0.5f}, {40, 40}, nullptr);
    parts.RewardLabel = &kit::Label::Localized("RewardLabel", *collect.Object, {0.38f, 0.05f}, {0.97f, 0.95f}, 24,
                                               engine::TextAnchor::MiddleCenter, Palette::White);
    // Across the button's top edge and inside the row: the list's viewport cuts off whatever leaves
    // the first row (all but the banner's swell as the row collects, which draws over its edges).
    engine::Image& banner = kit::Element::Filled("Banner", *collect.Object, {0, 1}, {1, 1}, Palette::Ribbon, {0, 20},
                                                 {0, -2});
    banner.SetRaycastTarget(false);
    parts.Banner = &banner;
    parts.BannerText = &kit::Label::Localized("BannerText", banner.GetGameObject(), {0, 0}, {1, 1}, 18,
                                              engine::TextAnchor::MiddleCenter, Palette::White);
    // Collecting swells the banner and, a little longer, the reward's amount.
    parts.BannerTweener = &Swell(banner.GetGameObject(), 1.2f, 0.5f);
    parts.TextTweener = &Swell(parts.RewardLabel->GetGameObject(), 1.35f, 0.6f);
    auto& source = collect.Object->AddComponent<CurrencyAnimationSource>();
    parts.AnimationSource = &source;
    return parts;
}

// One row: in the list the recycling grid places it and sets its width; on its own (`placedByGrid`
// false) it spans the top of its parent.
QuestItem& MakeRow(engine::GameObject& list, std::size_t index, bool placedByGrid) {
    const std::string name = "QuestRow" + std::to_string(index);
    engine::Image& back =
        placedByGrid ? kit::Element::Filled(name, list, {0, 1}, {0, 1}, Palette::RowBack, {0, RowHeight})
                     : kit::Element::Filled(name, list, {0, 1}, {1, 1}, Palette::RowBack, {0, RowHeight}, {0, -RowHeight / 2});
    engine::GameObject& row = back.GetGameObject();
    auto& item = row.AddComponent<QuestItem>();
    item.SetParts(CommonParts(row, item, {0.07f, 0.5f}, {0.15f, 0.45f}, {0.72f, 0.98f}, {1, 0.5f}, {-88, 0}));
    kit::Element::Filled("ProgressBack", row, {0.15f, 0.1f}, {0.55f, 0.38f}, Palette::BarTrack).SetRaycastTarget(false);
    engine::Image& fill = kit::Element::Filled("ProgressFill", row, {0.15f, 0.1f}, {0.55f, 0.38f}, Palette::CityFill);
    fill.SetRaycastTarget(false);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    LocalizedText& label = kit::Label::Localized("ProgressLabel", row, {0.56f, 0.05f}, {0.72f, 0.43f}, 20);
    item.SetProgressParts(&label, &fill);
    return item;
}

// The all-daily quest: a star for each of the day's first three collected quests, left, right and
// middle, above its picture and collect button.
AllDailyQuestsQuestItem& CreateAllDailyItem(engine::GameObject& root) {
    auto& item = root.AddComponent<AllDailyQuestsQuestItem>();
    // Builds one star as a holder with two images of the same picture, the dimmed one first and
    // the bright one on the same spot after it.
    const auto star = [&root](const std::string& name, engine::Vector2 anchor) -> QuestItemStar& {
        engine::GameObject& holder = kit::Element::At(name, root, anchor, {56, 56}).GetGameObject();
        // The empty star: the same star, dimmed.
        engine::Image& empty = kit::Icon::Provided("Empty", holder, {0.5f, 0.5f}, {56, 56}, [] {
            return QuestSpriteAssetCollection::SmallOf(QuestSpriteType::AllDailyQuests);
        });
        empty.SetRaycastTarget(false);
        empty.SetColor({0.2f, 0.2f, 0.2f, 0.35f});
        // The picture is passed as a lookup function and not as a sprite, since SmallOf gives null
        // as long as the scene has no sprite collection.
        engine::Image& fill = kit::Icon::Provided("Fill", holder, {0.5f, 0.5f}, {56, 56}, [] {
            return QuestSpriteAssetCollection::SmallOf(QuestSpriteType::AllDailyQuests);
        });
        fill.SetRaycastTarget(false);
        auto& component = holder.AddComponent<QuestItemStar>();
        // The component is given the bright image and not the dimmed one, which stays as it was
        // built and keeps marking the star's place.
        component.SetParts(&fill, nullptr);
        return component;
    };
    QuestItemStar& left = star("StarLeft", {0.22f, 0.86f});
    QuestItemStar& middle = star("StarMiddle", {0.5f, 0.93f});
    QuestItemStar& right = star("StarRight", {0.78f, 0.86f});
    // Mind the order of the arguments: the middle star goes last, although it is built second and
    // stands between the other two.
    item.SetStars(&left, &right, &middle);
    // The same parts as in a list row, but stacked for a narrow, tall box: picture, then
    // description, then the button near the bottom edge.
    item.SetParts(CommonParts(root, item, {0.5f, 0.62f}, {0.05f, 0.28f}, {0.95f, 0.5f}, {0.5f, 0}, {0, 56}));
    return item;
}

QuestItem& MakeListRow(engine::GameObject& list, std::size_t index) { return MakeRow(list, index, true); }

}  // namespace

QuestItem& QuestPopup::CreateRow(engine::GameObject& list, std::size_t index) { return MakeRow(list, index, false); }

QuestPopup& QuestPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    QuestPopup& popup = kit::PopupShell::Create<QuestPopup>("QuestPopup", popupCanvas, {900, 640}, shell);
    const engine::Handle<QuestPopup> handle(&popup);
    engine::GameObject& panel = *shell.Panel;
    Parts parts;
    parts.Title = &kit::Label::Localize(kit::Label::Title("Title", panel, {0.1f, 0.88f}, {0.9f, 0.98f}));
    // The tabs: daily (with the dial of the day gone by) and ongoing.
    const auto tab = [&panel, handle](const std::string& name, float x, int index, const char* key) {
        return kit::Button::Create(
            name, panel, {x, 0.82f}, {220, 52}, Palette::Blue,
            [handle, index] {
                if (QuestPopup* p = handle.Get()) p->OnTabChanged(p->CurrentRegionTab(), index);
            },
            {.fontSize = 22, .key = key, .localized = true});
    };
    const kit::Button daily = tab("DailyTab", 0.3f, DailyTab, "quests.tab_daily");
    tab("OngoingTab", 0.7f, OngoingTab, "quests.tab_ongoing");
    engine::Image& radial = kit::Element::Filled("DayDial", *daily.Object, {0, 0.5f}, {0, 0.5f}, Palette::Gold, {36, 36},
                                                 {22, 0});
    radial.SetRaycastTarget(false);
    radial.SetType(engine::ImageType::Filled);
    radial.SetFillMethod(engine::FillMethod::Radial360);
    parts.DailyTabRadial = &radial;
    parts.Timer = &kit::Label::Localized("Timer", panel, {0.55f, 0.74f}, {0.97f, 0.8f}, 22, engine::TextAnchor::MiddleRight);

    engine::RectTransform& window = kit::Element::At("Window", panel, {0.5f, 0.38f}, {OngoingQuestsWidth, ListHeight});
    parts.Window = &window;
    // The rows scroll inside the window, clipped at its edges.
    const kit::VerticalScroll scrolling = kit::VerticalScroll::In(window);
    engine::RectTransform& list = *scrolling.List;
    parts.List = &list.GetGameObject();
    auto& grid = list.GetGameObject().AddComponent<RecyclerGridLayoutGroup>();
    grid.SetConstraint(RecyclerGridLayoutGroup::RecyclerConstraint::FixedColumnCount);
    grid.SetConstraintCount(1);
    grid.SetCellSize({OngoingQuestsWidth, RowHeight});
    grid.SetSpacing({0, RowGap});
    parts.Grid = &grid;
    // The rows the window shows at once, one more for a row cut at its edge and the grid's margin
    // row above.
    parts.RowCount = static_cast<int>(std::ceil(ListHeight / (RowHeight + RowGap))) + 2;
    parts.Rows = &MakeListRow;
    engine::GameObject& allDaily =
        kit::Element::Filled("AllDailyQuestsItem", panel, {1, 0.38f}, {1, 0.38f}, Palette::TabBack, {210, ListHeight},
                             {-118, 0})
            .GetGameObject();
    parts.AllDailyRoot = &allDaily;
    parts.AllDaily = &CreateAllDailyItem(allDaily);
    parts.FlyingParent = &panel;
    popup.SetParts(std::move(parts));
    kit::CloseButton::Create(
        panel,
        [handle] {
            if (QuestPopup* p = handle.Get()) p->OnCloseClicked();
        },
        kit::Sizes::ButtonFont);
    return popup;
}

}  // namespace kor
