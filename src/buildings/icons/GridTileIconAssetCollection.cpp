/*
 * Builds one overlay template for each kind of tile icon: a name plus a function that fills a game
 * object with the badge's picture, animations, icon component and tap wiring. DefaultTemplates
 * walks the kinds and asks IconTemplate for each; the opening banner goes to a builder of its own,
 * while the other kinds share one badge layout and differ in the icon component and its extra
 * parts. Within a builder the parts and tweeners come first and are then handed to the icon, which
 * shows, hides and animates itself through them. The functions keep the raw sprite library
 * pointer, so a library that is passed in must stay alive as long as a template may still be
 * built.
 */
#include "buildings/icons/GridTileIconAssetCollection.h"

#include <string>

#include "buildings/balloons/WalkerBalloonView.h"
#include "buildings/icons/ButtonGridTileIcon.h"
#include "buildings/icons/DemolishGridTileIcon.h"
#include "buildings/icons/IslandVisitingCurrencyGridTileIcon.h"
#include "buildings/icons/LevelGridTileIcon.h"
#include "buildings/icons/MultiTapCollectGridTileIcon.h"
#include "buildings/icons/OpeningBannerGridTileIcon.h"
#include "engine/core/GameObject.h"
#include "engine/events/DragPassThrough.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/ParticleEffects.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/ImagePlingManager.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

namespace {

// Side of the square badge. Label widths, the amount's offset and the fishing badge's lift are
// computed from it, while the font sizes and the inner picture sizes are fixed numbers that do not
// follow a change here.
constexpr float BadgeSize = 84.0f;
// How far the badge's centre sits above the top of the tile's picture.
constexpr float BadgeLift = 10.0f;
constexpr float PopDuration = 0.2f;
constexpr float BannerWidth = 190.0f;
constexpr float BannerHeight = 110.0f;
// Must match the pictures numbered from 0 under ui/OpeningScissors_ and stay at least 1, because
// the first frame is read without an emptiness check. The length of the scissors' approach also
// depends on it.
constexpr int OpeningScissorsFrames = 4;

// The result ends up in both the template's name and the path of the badge's picture, so renaming
// an enum member also changes which picture is looked up.
std::string KindName(GridTileIconType type) {
    return enum_names::Format(EnumNames<GridTileIconType>::Members, false, static_cast<std::int64_t>(type));
}

// Kinds that take taps (the balloon takes its own, through its view).
bool IsButtonKind(GridTileIconType type) {
    // Decides whether the badge's image catches taps and, for kinds without a branch of their own
    // in IconTemplate, which icon class they get. A kind not listed here counts as tappable, so a
    // new display-only kind has to be added to the false cases.
    switch (type) {
        case GridTileIconType::Level:
        case GridTileIconType::UpgradeArrow:
        case GridTileIconType::CommercialConvert: return false;
        default: return true;
    }
}

// A number on the badge (its level, the amount to collect), outlined to be readable over any roof.
engine::Text& AddLabel(engine::GameObject& parent, const char* name, engine::Vector2 position, int fontSize) {
    // The label box is wider than the badge, 84 * 1.6 = 134.4, so a long amount may reach past
    // both sides of the badge. The position is an offset from the parent's centre.
    engine::GameObject& object =
        kit::Element::At(name, parent, {0.5f, 0.5f}, {BadgeSize * 1.6f, 36}, position).GetGameObject();
    engine::Text& label = kit::Label::AddTo(object, fontSize, engine::TextAnchor::MiddleCenter, kit::Palette::White);
    kit::Label::Outline(label, kit::Palette::OutlineInk, {2, -2});
    return label;
}

// Gives null both without a library and for a path the library lacks, so a part with no picture is
// still created and can still be positioned and animated.
const engine::Sprite* Picture(SpriteLibrary* sprites, const std::string& path) {
    return sprites != nullptr && sprites->Contains(path) ? sprites->Get(path) : nullptr;
}

// The wrecking ball's swing on the demolition badge: a turn to one side and the other, over and over.
// The icon's pop in from nothing (its hide plays it backwards), on the animation clock.
tweening::Tweener& AddPopIn(engine::GameObject& object) {
    // Scales x and y from 0 to 1 and leaves z at 1. The caller must pass the returned tweener to
    // the icon's SetTweener, since the icon plays that one forwards to show and backwards to hide.
    auto& pop = object.AddComponent<tweening::TransformScaleTweenerTrack>();
    pop.SetTrackComponent(&object.GetTransform());
    pop.SetFrom({0, 0, 1});
    pop.SetTarget({1, 1, 1});
    pop.SetDuration(PopDuration);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.SetDeltaTimeType(DeltaTimeType::Animation);
    tweener.AddTrack(pop);
    return tweener;
}

// Puts the rotation on the object it is given, so that object should be a child holding just the
// moving picture; on the badge's root the whole icon would swing.
tweening::Tweener& AddSwing(engine::GameObject& object) {
    engine::GameObject& glyph = object;
    auto& swing = glyph.AddComponent<tweening::TransformRotationZTweenerTrack>();
    swing.SetTrackComponent(&glyph.GetTransform());
    swing.SetFrom(-9.0f);
    swing.SetTarget(9.0f);
    swing.SetDuration(1.2f);
    // The curve starts and ends halfway between the two angles, so the loop has no jump. Over 1.2
    // seconds the ball goes from 0 degrees to 9 at 0.3 s, to -9 at 0.9 s and back to 0 at 1.2 s.
    swing.SetCurve(engine::AnimationCurve({engine::Keyframe{0.0f, 0.5f, 0.0f, 0.0f}, engine::Keyframe{0.25f, 1.0f, 0.0f, 0.0f},
                                           engine::Keyframe{0.75f, 0.0f, 0.0f, 0.0f}, engine::Keyframe{1.0f, 0.5f, 0.0f, 0.0f}}));
    auto& idle = glyph.AddComponent<tweening::Tweener>();
    idle.SetDeltaTimeType(DeltaTimeType::Animation);
    idle.SetLoop(true);
    idle.AddTrack(swing);
    return idle;
}

// Parts do not catch taps, so a tap on any of them is left to the image on the icon's root, where
// the button sits.
engine::Image& Part(const char* name, engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position,
                    const engine::Sprite* sprite) {
    engine::Image& image = kit::Icon::At(name, parent, {0.5f, 0.5f}, size, sprite, position);
    image.SetRaycastTarget(false);
    return image;
}

// One half of the cut ribbon: it drops, turns away from the cut and fades.
tweening::Tweener& AddFall(engine::Image& half, float turn) {
    engine::GameObject& object = half.GetGameObject();
    auto& drop = object.AddComponent<tweening::AnchoredPositionYTweenerTrack>();
    drop.SetTrackComponent(half.GetRectTransform());
    // Start and end are taken from where the half stands now, so it must be placed before this
    // call. A half at y -6 falls to -66.
    drop.SetFrom(half.GetRectTransform()->AnchoredPosition().y);
    drop.SetTarget(half.GetRectTransform()->AnchoredPosition().y - 60.0f);
    drop.SetCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
    auto& tilt = object.AddComponent<tweening::TransformRotationZTweenerTrack>();
    tilt.SetTrackComponent(&object.GetTransform());
    tilt.SetFrom(0.0f);
    tilt.SetTarget(turn);
    auto& fade = object.AddComponent<tweening::ImageAlphaTweenerTrack>();
    fade.SetTrackComponent(&half);
    fade.SetFrom(1.0f);
    fade.SetTarget(0.0f);
    // The fade holds for the first half of the fall: the ribbon stays opaque until 0.45 s and is
    // fully transparent at 0.9 s.
    fade.SetCurve(engine::AnimationCurve({engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, engine::Keyframe{0.5f, 0.0f, 0.0f, 0.0f},
                                          engine::Keyframe{1.0f, 1.0f, 0.0f, 0.0f}}));
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.SetDeltaTimeType(DeltaTimeType::Animation);
    for (tweening::TweenerTrackBase* track : {static_cast<tweening::TweenerTrackBase*>(&drop),
                                              static_cast<tweening::TweenerTrackBase*>(&tilt),
                                              static_cast<tweening::TweenerTrackBase*>(&fade)}) {
        // The three tracks share one duration so that the drop, the turn and the fade end
        // together.
        track->SetDuration(0.9f);
        tweener.AddTrack(*track);
    }
    return tweener;
}

// The grand-opening banner: two posts with a balloon each and the ribbon between them; the scissors
// wait off to the side until the opening, the two halves of the cut ribbon hidden until the cut.
OverlayTemplate OpeningBannerTemplate(SpriteLibrary* sprites) {
    return OverlayTemplate{"TileIconOpeningBanner", [sprites](engine::GameObject& object) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Both anchors sit at the top centre of the parent, so the size delta is the banner's
        // actual size and does not stretch with the tile.
        rect.SetAnchorMin({0.5f, 1.0f});
        rect.SetAnchorMax({0.5f, 1.0f});
        rect.SetSizeDelta({BannerWidth, BannerHeight});
        rect.SetAnchoredPosition({0, BadgeLift});
        // The tap target: the whole banner, drawn by its parts.
        auto& target = object.AddComponent<engine::Image>();
        // Fully transparent but still a raycast target: it draws nothing and yet takes the taps
        // that the parts let through.
        target.SetColor(engine::Color(1, 1, 1, 0));
        target.SetRaycastTarget(true);

        OpeningBannerGridTileIcon::Parts parts;
        parts.background = &Part("Background", object, {BannerWidth, BannerHeight}, {0, 0},
                                 Picture(sprites, "ui/OpeningBannerPosts")).GetGameObject();
        parts.banner = &Part("Banner", object, {BannerWidth * 0.8f, 44}, {0, -6},
                             Picture(sprites, "ui/OpeningBannerRibbon")).GetGameObject();
        parts.leftBalloon = &Part("LeftBalloon", object, {44, 60}, {-BannerWidth * 0.42f, 38},
                                  Picture(sprites, "ui/OpeningBalloonRed")).GetGameObject();
        parts.rightBalloon = &Part("RightBalloon", object, {44, 60}, {BannerWidth * 0.42f, 38},
                                   Picture(sprites, "ui/OpeningBalloonBlue")).GetGameObject();

        // The halves hang under one group so that they can be switched on and scaled together.
        // Each is 76 wide and centred at -38 or 38, so together they cover -76 to 76 at y -6,
        // exactly the place of the 152-wide whole ribbon they replace.
        engine::GameObject& split = kit::Element::At("SplitBanner", object, {0.5f, 0.5f}, {BannerWidth, BannerHeight}, {0, 0})
                                        .GetGameObject();
        engine::Image& left = Part("LeftHalf", split, {BannerWidth * 0.4f, 44}, {-BannerWidth * 0.2f, -6},
                                   Picture(sprites, "ui/OpeningBannerRibbonLeft"));
        engine::Image& right = Part("RightHalf", split, {BannerWidth * 0.4f, 44}, {BannerWidth * 0.2f, -6},
                                    Picture(sprites, "ui/OpeningBannerRibbonRight"));
        parts.splitBanner = &split;
        parts.leftHalfTweener = &AddFall(left, 28.0f);
        parts.rightHalfTweener = &AddFall(right, -28.0f);
        // The posts stay a moment after the ribbon falls, then the banner shrinks away.
        auto& shrink = split.AddComponent<tweening::TransformScaleTweenerTrack>();
        shrink.SetTrackComponent(&split.GetTransform());
        shrink.SetFrom({1, 1, 1});
        shrink.SetTarget({0.2f, 0.2f, 1});
        shrink.SetDuration(1.1f);
        // The scale holds until 70% of the time, 0.77 s, then drops to 0.2 by 1.1 s. It outlasts
        // the halves' 0.9 s fall, so this is the longest of the three animations that follow the
        // cut.
        shrink.SetCurve(engine::AnimationCurve({engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, engine::Keyframe{0.7f, 0.0f, 0.0f, 0.0f},
                                                engine::Keyframe{1.0f, 1.0f, 0.0f, 0.0f}}));
        auto& splitTweener = split.AddComponent<tweening::Tweener>();
        splitTweener.SetDeltaTimeType(DeltaTimeType::Animation);
        splitTweener.AddTrack(shrink);
        parts.splitTweener = &splitTweener;
        // Deactivated only after its children, tracks and tweeners are in place; the icon gets
        // pointers to all of them through the parts.
        split.SetActive(false);

        // The scissors come in from the right to the middle of the ribbon and snip.
        for (int frame = 0; frame < OpeningScissorsFrames; ++frame)
            parts.scissorsFrames.push_back(Picture(sprites, "ui/OpeningScissors_" + std::to_string(frame)));
        parts.scissorsFps = 10.0f;
        // Starts at x 95, the banner's right edge, which is also where the approach track begins,
        // so the scissors do not jump when it starts.
        engine::Image& scissors = Part("Scissors", object, {56, 56}, {BannerWidth * 0.5f, -6}, parts.scissorsFrames.front());
        auto& approach = scissors.GetGameObject().AddComponent<tweening::AnchoredPositionXTweenerTrack>();
        approach.SetTrackComponent(scissors.GetRectTransform());
        approach.SetFrom(BannerWidth * 0.5f);
        approach.SetTarget(8.0f);
        // The approach takes 60% of one pass through the frames: 4 frames at 10 per second last
        // 0.4 s, so it lasts 0.24 s. The 10 repeats the frame rate set above, and the two must
        // change together.
        approach.SetDuration(static_cast<float>(OpeningScissorsFrames) / 10.0f * 0.6f);
        approach.SetCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
        auto& scissorsTweener = scissors.GetGameObject().AddComponent<tweening::Tweener>();
        scissorsTweener.SetDeltaTimeType(DeltaTimeType::Animation);
        scissorsTweener.AddTrack(approach);
        parts.scissors = &scissors;
        parts.scissorsTweener = &scissorsTweener;
        scissors.GetGameObject().SetActive(false);

        const engine::Sprite* piece = Picture(sprites, "particles/sparkle");
        parts.confetti = &ParticleEffects::CanvasBurst(object, "Confetti", piece, engine::Color(1.0f, 0.3f, 0.3f),
                                                       engine::Color(0.3f, 0.6f, 1.0f), 40, 320.0f);
        // The bursts sit on zero-sized objects at the balloons' centres, beside the balloons and
        // not under them, so deactivating a balloon does not take its burst along.
        engine::GameObject& leftPop = kit::Element::At("LeftPop", object, {0.5f, 0.5f}, {0, 0}, {-BannerWidth * 0.42f, 38}).GetGameObject();
        engine::GameObject& rightPop = kit::Element::At("RightPop", object, {0.5f, 0.5f}, {0, 0}, {BannerWidth * 0.42f, 38}).GetGameObject();
        parts.leftBalloonParticles = &ParticleEffects::CanvasBurst(leftPop, "Burst", piece, engine::Color(0.95f, 0.25f, 0.25f),
                                                                   engine::Color(1.0f, 0.6f, 0.6f), 14, 200.0f);
        parts.rightBalloonParticles = &ParticleEffects::CanvasBurst(rightPop, "Burst", piece, engine::Color(0.25f, 0.5f, 0.95f),
                                                                    engine::Color(0.6f, 0.8f, 1.0f), 14, 200.0f);

        tweening::Tweener& tweener = AddPopIn(object);

        auto& icon = object.AddComponent<OpeningBannerGridTileIcon>();
        // The parts are moved into the icon, so every field has to be filled before this line and
        // the local must not be read after it.
        icon.SetParts(std::move(parts));
        auto& tap = object.AddComponent<engine::Button>();
        // The listener refers to the icon by reference, which holds because the button and the
        // icon are components of the same object.
        tap.OnClick().AddListener([&icon] { icon.OnClick(); });
        // The banner takes taps only: pans and wheel turns on it still move the island.
        object.AddComponent<engine::DragPassThrough>();
        icon.SetPriority(GridTileIconAssetCollection::DefaultPriority(GridTileIconType::OpeningBanner));
        icon.SetTweener(&tweener);
    }};
}

// The banner returns early because it shares neither the badge's size nor its single picture. For
// the others the name doubles as the picture's file name: Demolish gives TileIconDemolish and
// ui/TileIconDemolish.
OverlayTemplate IconTemplate(GridTileIconType type, SpriteLibrary* sprites) {
    if (type == GridTileIconType::OpeningBanner) return OpeningBannerTemplate(sprites);
    const std::string name = std::string("TileIcon") + KindName(type);
    return OverlayTemplate{name, [type, sprites, name](engine::GameObject& object) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Over the top of the tile's picture.
        rect.SetAnchorMin({0.5f, 1.0f});
        rect.SetAnchorMax({0.5f, 1.0f});
        rect.SetSizeDelta({BadgeSize, BadgeSize});
        // A fishing spot is a flat picture on the water, lower than the badge is tall: a badge centred
        // on its top would hide it, so that one stands wholly above the picture.
        rect.SetAnchoredPosition({0, type == GridTileIconType::FishingMinigame ? BadgeSize / 2 + BadgeLift : BadgeLift});
        auto& image = object.AddComponent<engine::Image>();
        if (sprites != nullptr) image.SetSprite(sprites->Get("ui/" + name));
        image.SetRaycastTarget(IsButtonKind(type));
        // Icons take taps only: a city covered in them must still pan and zoom.
        object.AddComponent<engine::DragPassThrough>();

        // Pops in from nothing; the hide plays it backwards.
        tweening::Tweener& tweener = AddPopIn(object);

        // Each branch below must set this to the one icon component it adds, because the priority
        // and the tweener are applied through it at the end without a null check.
        GridTileIcon* icon = nullptr;
        if (type == GridTileIconType::Level) {
            auto& level = object.AddComponent<LevelGridTileIcon>();
            level.SetLabel(&AddLabel(object, "Level", {0, -4}, 30));
            icon = &level;
        } else if (type == GridTileIconType::MultiTapCollect) {
            auto& multiTap = object.AddComponent<MultiTapCollectGridTileIcon>();
            // Created without a picture, as the currency is not known while the template is built;
            // the icon receives the image among its parts.
            engine::Image& currencyImage = kit::Icon::At("Currency", object, {0.5f, 0.5f}, {44, 44}, nullptr, {0, 8});
            multiTap.SetParts(&AddLabel(object, "Amount", {0, -BadgeSize * 0.5f + 4}, 28), &currencyImage);
            icon = &multiTap;
        } else if (type == GridTileIconType::Demolish) {
            auto& demolish = object.AddComponent<DemolishGridTileIcon>();
            // The ball is a child of its own, so its looping rotation leaves the badge still and
            // runs apart from the pop-in that scales the root.
            demolish.SetIdleTweener(&AddSwing(kit::Icon::At("Swing", object, {0.5f, 0.5f}, {BadgeSize, BadgeSize},
                                                            Picture(sprites, "ui/TileIconDemolishBall"), {0, 0})
                                                   .GetGameObject()));
            icon = &demolish;
        } else if (type == GridTileIconType::WalkerBalloon) {
            // The badge shows the carried kind's picture; collected rewards fly and rise from it.
            auto& balloon = object.AddComponent<WalkerBalloonView>();
            // The balloon's button is made here because the view is handed a pointer to it along
            // with its other parts.
            auto& tap = object.AddComponent<engine::Button>();
            tap.OnClick().AddListener([&balloon] { balloon.OnClick(); });
            auto& source = object.AddComponent<CurrencyAnimationSource>();
            auto& plings = object.AddComponent<ImagePlingManager>();
            plings.SetImage(&image);
            balloon.SetParts(&image, &tap, &source, &plings);
            icon = &balloon;
        } else if (type == GridTileIconType::IslandVisitingCollect) {
            // The balloon carries the picture of the currency it pays.
            auto& balloon = object.AddComponent<IslandVisitingCurrencyGridTileIcon>();
            balloon.SetCurrencyImage(&Part("Currency", object, {48, 48}, {0, 6}, nullptr));
            icon = &balloon;
        } else if (IsButtonKind(type)) {
            icon = &object.AddComponent<ButtonGridTileIcon>();
        } else {
            icon = &object.AddComponent<GridTileIcon>();
        }
        // The class decides here, not the kind, so icons derived from the tappable one, such as
        // the demolition icon, get their button without wiring in their branch. The listener
        // copies the pointer because the local variables end with this function.
        if (auto* button = dynamic_cast<ButtonGridTileIcon*>(icon)) {
            auto& tap = object.AddComponent<engine::Button>();
            tap.OnClick().AddListener([button] { button->OnClick(); });
        }
        icon->SetPriority(GridTileIconAssetCollection::DefaultPriority(type));
        icon->SetTweener(&tweener);
    }};
}

}  // namespace

// Ranks the kinds against each other when a tile has several icons: a demolition at 100 wins over
// a level badge at 10. The gaps leave room to insert a kind without renumbering the rest.
std::int32_t GridTileIconAssetCollection::DefaultPriority(GridTileIconType type) {
    switch (type) {
        case GridTileIconType::Demolish: return 100;
        case GridTileIconType::OpeningBanner: return 95;
        case GridTileIconType::FishingMinigame: return 90;
        case GridTileIconType::IslandVisitingCollect: return 85;
        case GridTileIconType::MultiTapCollect: return 80;
        case GridTileIconType::Profit: return 75;
        case GridTileIconType::LowProfit: return 70;
        case GridTileIconType::CommercialConvert: return 65;
        case GridTileIconType::Activate: return 60;
        case GridTileIconType::UpgradeArrow: return 55;
        case GridTileIconType::MissingRoad: return 50;
        case GridTileIconType::NoEmployees: return 40;
        case GridTileIconType::WalkerBalloon: return 30;
        case GridTileIconType::Level: return 10;
    }
    // Reached only by a value outside the listed kinds, which then ranks below all of them.
    return 0;
}

std::vector<std::optional<GridTileIconAssetCollection::SerializableDictionary>>
GridTileIconAssetCollection::DefaultTemplates(SpriteLibrary* sprites) {
    std::vector<std::optional<SerializableDictionary>> entries;
    // Relies on the kinds being numbered from 0 without gaps up to the count. Each entry's index
    // then equals its kind's number, and every entry holds a value even though the type allows
    // empty ones.
    for (std::int32_t i = 0; i < GridTileIconTypeCount; ++i) {
        const auto type = static_cast<GridTileIconType>(i);
        entries.emplace_back(SerializableDictionary(type, IconTemplate(type, sprites)));
    }
    return entries;
}

}  // namespace kor
