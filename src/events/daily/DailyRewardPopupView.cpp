// The streak popup's view: a panel with the title and the line under it, and the row of the days,
// each a card in its currency's colours with the day's number over it, the currency's icon in its
// middle and the amount under it; today's card glows with turning rays, pulses and wears the
// "today" ribbon, a collected day wears a tick, and under every day still to collect stands the
// collect button (only today's can be pressed).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/daily/DailyRewardItem.h"
#include "events/daily/DailyRewardPopup.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Sizes.h"

namespace kor {

namespace {

using kit::Palette;

// A day's card (tools/sprites/daily.py) and the room between two days.
constexpr engine::Vector2 CardSize{150, 196};
constexpr float DaySpacing = 160;

engine::Image& Picture(const std::string& name, engine::GameObject& parent, engine::Vector2 size, const engine::Sprite* sprite,
                       engine::Vector2 position = {0, 0}) {
    engine::Image& image = kit::Icon::At(name, parent, {0.5f, 0.5f}, size, sprite, position);
    image.SetRaycastTarget(false);
    return image;
}

DailyRewardItem& CreateItem(engine::GameObject& parent, int index, int count,
                            const std::shared_ptr<SpriteLibrary>& sprites) {
    // The row stands centred in the panel whatever the streak's length.
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * DaySpacing;
    engine::GameObject& object =
        kit::Element::At("DailyRewardItem", parent, {0.5f, 0.5f}, {CardSize.x, CardSize.y + 90}, {x, 0}).GetGameObject();
    auto& item = object.AddComponent<DailyRewardItem>();
    const engine::Handle<DailyRewardItem> handle(&item);
    DailyRewardItem::Parts parts;

    // The rays behind today's card turn slowly, forever.
    engine::Image& rays = Picture("Rays", object, {260, 260}, sprites->Get("daily/rays"), {0, 40});
    auto& turn = rays.GetGameObject().AddComponent<tweening::TransformRotationTweenerTrack>();
    turn.SetTrackComponent(&rays.GetTransform());
    turn.SetFrom({0, 0, 0});
    turn.SetTarget({0, 0, -360});
    turn.SetDuration(12.0f);
    auto& raysTweener = rays.GetGameObject().AddComponent<tweening::Tweener>();
    raysTweener.AddTrack(turn);
    raysTweener.SetLoop(true);
    parts.RaysTweener = &raysTweener;

    engine::GameObject& card = kit::Element::At("Card", object, {0.5f, 0.5f}, CardSize, {0, 40}).GetGameObject();
    engine::Image& panel = card.AddComponent<engine::Image>();
    panel.SetSprite(sprites->Get("daily/card_Cash"));
    parts.Panel = &panel;
    auto& background = card.AddComponent<engine::Button>();
    background.OnClick().AddListener([handle] {
        if (DailyRewardItem* alive = handle.Get()) alive->OnCollectClicked();
    });
    parts.BackgroundButton = &background;
    auto& pulse = card.AddComponent<tweening::TransformScaleTweenerTrack>();
    pulse.SetTrackComponent(&card.GetTransform());
    pulse.SetFromAndTo({1, 1, 1}, {1.06f, 1.06f, 1});
    pulse.SetDuration(0.6f);
    auto& pulseTweener = card.AddComponent<tweening::Tweener>();
    pulseTweener.AddTrack(pulse);
    pulseTweener.SetLoop(true);
    parts.PulseTweener = &pulseTweener;

    engine::Text& day = kit::Label::Plain("Day", card, {0.05f, 0.8f}, {0.95f, 0.97f}, 26, engine::TextAnchor::MiddleCenter,
                                          Palette::White);
    kit::Label::Outline(day, Palette::OutlineInk, {2, -2});
    parts.DayLabel = &kit::Label::Localize(day);
    parts.Icon = &Picture("Icon", card, {96, 96}, nullptr, {0, 8});
    parts.CurrencyImage = &Picture("Currency", card, {30, 30}, nullptr, {-46, -72});
    engine::Text& amount = kit::Label::Plain("Amount", card, {0.3f, 0.02f}, {0.97f, 0.2f}, 26,
                                             engine::TextAnchor::MiddleCenter, Palette::White);
    kit::Label::Outline(amount, Palette::OutlineInk, {2, -2});
    parts.AmountLabel = &kit::Label::Localize(amount);

    engine::Image& ribbon = Picture("TodayBanner", card, {170, 48}, sprites->Get("daily/ribbon"), {0, 126});
    kit::Label::Localized("Text", ribbon.GetGameObject(), {0.1f, 0.1f}, {0.9f, 0.9f}, 22, engine::TextAnchor::MiddleCenter,
                          Palette::White)
        .SetLocalizedString(Localization::Key("daily_reward.today"));
    parts.TodayBanner = &ribbon.GetGameObject();
    parts.Checkmark = &Picture("Checkmark", card, {64, 64}, sprites->Get("daily/check"), {48, -66}).GetGameObject();

    const kit::Button collect = kit::Button::Create(
        "CollectButton", object, {0.5f, 0.5f}, {140, 60}, Palette::Green,
        [handle] {
            if (DailyRewardItem* alive = handle.Get()) alive->OnCollectClicked();
        },
        {.fontSize = 24, .key = "rewards.collect", .anchoredPosition = {0, -104}});
    parts.CollectButton = collect.Control;
    item.SetParts(parts);
    return item;
}

}  // namespace

DailyRewardPopup& DailyRewardPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<DailyRewardPopup>("DailyRewardPopup", popupCanvas, {1200, 560}, shell);
    engine::GameObject& panel = *shell.Panel;
    auto sprites = std::make_shared<SpriteLibrary>();
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.86f}, {0.95f, 0.98f}))
        .SetLocalizedString(Localization::Key("daily_reward.title"));
    kit::Label::Localized("Subtitle", panel, {0.05f, 0.76f}, {0.95f, 0.86f}, kit::Sizes::SubtitleFont)
        .SetLocalizedString(Localization::Key("daily_reward.subtitle"));
    Parts parts;
    parts.ItemParent = &kit::Element::Create("Days", panel, {0, 0.04f}, {1, 0.74f}).GetGameObject();
    parts.Item = [sprites](engine::GameObject& parent, int index, int count) -> DailyRewardItem& {
        return CreateItem(parent, index, count, sprites);
    };
    // The currency pictures are taken from the game's atlas as the popup opens.
    for (const char* name : {"Cash", "Gold", "XP", "SilverKey", "GoldKey", "Token"})
        parts.Styles[name] = DailyRewardItemStyle{sprites->Get(std::string("daily/card_") + name), nullptr, nullptr};
    popup.SetParts(std::move(parts));
    return popup;
}

}  // namespace kor
