// The collect popup's view: a panel with the title, today's currency large over its rays and the
// sparkle beside it, the amount under it with the small currency picture, the doubled badge at the
// icon's corner, the video offer (a line and the watch button wearing "x2") and the collect button;
// behind the icon, small pictures of the currency drift upwards while the video is offered.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/daily/DailyRewardsCollectPopup.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/ParticleEffects.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Drift.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor {

namespace {

using engine::Color;
using kit::Palette;

// The picture is anchored at the middle of its parent, and position is the offset from there.
// Raycasts are switched off so that a picture lying over a button does not take its taps. The
// sprite may be null for a picture that is filled later.
engine::Image& Picture(const std::string& name, engine::GameObject& parent, engine::Vector2 size, const engine::Sprite* sprite,
                       engine::Vector2 position = {0, 0}) {
    engine::Image& image = kit::Icon::At(name, parent, {0.5f, 0.5f}, size, sprite, position);
    image.SetRaycastTarget(false);
    return image;
}

tweening::Tweener& Pop(engine::GameObject& object, float from, float duration) {
    auto& pop = object.AddComponent<tweening::TransformScaleTweenerTrack>();
    pop.SetTrackComponent(&object.GetTransform());
    pop.SetFromAndTo({from, from, 1}, {1, 1, 1});
    pop.SetDuration(duration);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(pop);
    return tweener;
}

}  // namespace

// Builds the objects from back to front and gathers pointers to the ones the popup changes later
// in Parts, which is handed over in one piece at the end.
DailyRewardsCollectPopup& DailyRewardsCollectPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup =
        kit::PopupShell::Create<DailyRewardsCollectPopup>("DailyRewardsCollectPopup", popupCanvas, {860, 620}, shell);
    engine::GameObject& panel = *shell.Panel;
    auto sprites = std::make_shared<SpriteLibrary>();
    Parts parts;
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.86f}, {0.95f, 0.98f}))
        .SetLocalizedString(Localization::Key("daily_reward.collect_title"));

    // The drifting pictures behind everything else of the reward.
    engine::GameObject& drift = kit::Element::Create("Drift", panel, {0.1f, 0.3f}, {0.9f, 0.84f}).GetGameObject();
    // The currency pictures (the icons' and the drifting ones') are taken from the game's atlas once
    // the scene is up.
    for (const char* name : {"Cash", "SilverKey", "GoldKey", "Token"}) {
        engine::Image* image = nullptr;
        // Up writes the picture it made through its last argument, so image may only be read after
        // this call. Both maps use the same currency name as their key.
        parts.Styles[name] = DailyRewardCollectStyle{&kit::Drift::Up(drift, name, nullptr, {}, &image), nullptr};
        parts.FlutteringTemplates[name] = image;
    }

    // Parent of the rays, icon, sparkle, particles and badge, so their offsets count from its
    // middle and they move together.
    engine::GameObject& reward = kit::Element::At("Reward", panel, {0.5f, 0.6f}, {300, 300}).GetGameObject();
    engine::Image& rays = Picture("Rays", reward, {300, 300}, sprites->Get("daily/rays"));
    auto& turn = rays.GetGameObject().AddComponent<tweening::TransformRotationTweenerTrack>();
    turn.SetTrackComponent(&rays.GetTransform());
    turn.SetFrom({0, 0, 0});
    // One full turn in 12 seconds is 30 degrees per second. The end angle looks the same as the
    // start, so the loop shows no jump.
    turn.SetTarget({0, 0, -360});
    turn.SetDuration(12.0f);
    auto& raysTweener = rays.GetGameObject().AddComponent<tweening::Tweener>();
    raysTweener.AddTrack(turn);
    raysTweener.SetLoop(true);
    raysTweener.SetPlayOnStart(true);
    parts.Rays = &rays.GetGameObject();
    engine::Image& icon = Picture("CollectIcon", reward, {150, 150}, nullptr);
    parts.CollectIcon = &icon.GetGameObject();
    // The large icon goes in first and the small one of the amount row second. Both are created
    // without a sprite.
    parts.CurrencyIcons.push_back(&icon);
    parts.CollectTweener = &Pop(icon.GetGameObject(), 1.3f, 0.35f);
    // The icon reaches 75 units from the middle, so the offset of 92 and 74 puts the sparkle over
    // its upper right corner.
    parts.Pling = &Picture("RewardPling", reward, {48, 48}, sprites->Get("daily/spark"), {92, 74}).GetGameObject();
    parts.CollectParticles = &ParticleEffects::CanvasBurst(reward, "CollectParticles", sprites->Get("particles/glow"),
                                                           Color{1.0f, 0.9f, 0.4f, 1}, Color{1, 1, 1, 1}, 24, 320);
    // It has no size because it serves only as a point in the middle of the reward under which
    // particles are placed.
    parts.CurrencyParticlesParent = &kit::Element::At("CurrencyParticles", reward, {0.5f, 0.5f}, {0, 0}).GetGameObject();

    engine::Image& badge = Picture("DoubledBadge", reward, {112, 112}, sprites->Get("daily/badge"), {110, 90});
    engine::Text& badgeLabel = kit::Label::Plain("Text", badge.GetGameObject(), {0.15f, 0.15f}, {0.85f, 0.85f}, 34,
                                                 engine::TextAnchor::MiddleCenter, Palette::White);
    kit::Label::Outline(badgeLabel, Palette::OutlineInk, {2, -2});
    parts.DoubledBadgeText = &kit::Label::Localize(badgeLabel);
    parts.DoubledBadge = &badge.GetGameObject();
    parts.DoubledBadgeTweener = &Pop(badge.GetGameObject(), 1.6f, 0.3f);

    engine::GameObject& amountRow = kit::Element::At("AmountRow", panel, {0.5f, 0.33f}, {360, 70}).GetGameObject();
    // In the row of 360 the picture covers -158 to -102 from the middle, and the text begins at a
    // quarter of the width, -90. That leaves a gap of 12 units.
    engine::Image& small = Picture("CurrencyIcon", amountRow, {56, 56}, nullptr, {-130, 0});
    parts.CurrencyIcons.push_back(&small);
    engine::Text& amount = kit::Label::Plain("Amount", amountRow, {0.25f, 0}, {1, 1}, 52, engine::TextAnchor::MiddleCenter,
                                             Palette::Ink);
    parts.AmountText = &kit::Label::Localize(amount);
    // The helper sits on the text's own object and writes through AmountText, so the localized
    // text has to exist first.
    parts.AmountTweener = &amount.GetGameObject().AddComponent<NumberTweenHelper>();
    parts.AmountTweener->SetText(parts.AmountText);
    parts.AmountTweener->SetTweenTime(0.8f);

    // The video offer: the line asking for it and the watch button wearing "x2".
    engine::GameObject& offer = kit::Element::Create("VideoOffer", panel, {0.05f, 0.04f}, {0.95f, 0.24f}).GetGameObject();
    kit::Label::Localized("Subtitle", offer, {0, 0.55f}, {1, 1}, 24).SetLocalizedString(
        Localization::Key("daily_reward.watch_video"));
    // The lambda outlives this function. Capturing popup by reference is still valid, since it
    // refers to the component itself and not to a local object.
    const kit::Button watch = kit::Button::Create("WatchVideoButton", offer, {0.7f, 0.28f}, {260, 64}, Palette::Blue,
                                                  [&popup] { popup.OnWatchVideoClicked(); },
                                                  {.fontSize = 24, .key = "daily_reward.watch"});
    // Anchors beyond 1 let the badge stick out of the 260 by 64 button, by 13 units on the right
    // and 16 at the top.
    engine::Image& times = kit::Element::Filled("Badge", *watch.Object, {0.78f, 0.6f}, {1.05f, 1.25f}, Palette::BadgeRed);
    // Without this a tap on the badge would not reach the button under it.
    times.SetRaycastTarget(false);
    parts.BadgeText = &kit::Label::Localized("Text", times.GetGameObject(), {0, 0}, {1, 1}, 22,
                                             engine::TextAnchor::MiddleCenter, Palette::White);
    popup.AddButton(*watch.Control);
    // Despite its name this is the whole offer group, not the "Subtitle" label. Hiding it takes
    // the line and the watch button away together.
    parts.Subtitle = &offer;

    // A child of the panel and not of the offer, so it stays when the offer is hidden.
    const kit::Button collect = kit::Button::Create("CollectButton", panel, {0.3f, 0.1f}, {240, 72}, Palette::Green,
                                                    [&popup] { popup.OnCollectClicked(); }, {.key = "rewards.collect"});
    popup.AddButton(*collect.Control);
    // The pictures were given plain pointers to sprites of this library, so the popup shares its
    // ownership. Otherwise the library would go when this function returns.
    parts.Sprites = sprites;
    // Parts is moved from here, so every pointer must have been filled in before this line.
    popup.SetParts(std::move(parts));
    return popup;
}

}  // namespace kor
