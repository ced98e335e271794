// The wheel of fortune popup's view: on the left the disc (partitions in their currencies' colours,
// the rim with its 20 lamps, the hub and the pointer that flicks at each tick, the sparkles while it
// turns and the confetti of a win); on the right the title, the line below it, the normal and the
// premium spin with their prices and the player's balance of each, the collect button, and the
// winnings panel that slides in under them.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/wheel/WheelOfFortuneLamp.h"
#include "events/wheel/WheelOfFortunePartition.h"
#include "events/wheel/WheelOfFortunePopup.h"
#include "events/wheel/WheelOfFortuneWinningsElement.h"
#include "localization/LocalizedText.h"
#include "presentation/ParticleEffects.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/UIParticleRenderer.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/NotMirrored.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor {

namespace {

using engine::Color;
using kit::Palette;

constexpr float DiscRadius = 262.0f;
// How far right of its place the winnings panel starts its slide.
constexpr float WinningsSlideDistance = 120.0f;
// The picture of a wedge of eight (tools/sprites/wheel.py), its apex at its bottom middle.
constexpr engine::Vector2 WedgeSize{205, 264};

// The tints over a partition's picture: as drawn while neutral, greyed when another partition won,
// warmed while the won one flashes.
constexpr WheelOfFortunePartition::Colors BackgroundTints{{1, 1, 1, 1}, {0.42f, 0.42f, 0.46f, 1}, {1.0f, 0.93f, 0.55f, 1}};
// Same order as the tints above: neutral, another partition won, flash of the won one.
constexpr WheelOfFortunePartition::Colors TextColors{{1, 1, 1, 1}, {0.62f, 0.62f, 0.62f, 1}, {1.0f, 0.93f, 0.35f, 1}};
// The flash leaves the icon white, which keeps the picture's own colours; the icon answers a win
// with its scale pop instead.
constexpr WheelOfFortunePartition::Colors IconColors{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}};

// A node without size in the middle of its parent, shifted by `position`. Children anchored to its
// middle are therefore placed relative to that one point, which also serves as the pivot when the
// node is turned.
engine::RectTransform& Centre(const std::string& name, engine::GameObject& parent, engine::Vector2 position = {0, 0}) {
    return kit::Element::At(name, parent, {0.5f, 0.5f}, {0, 0}, position);
}

// Takes no pointer input, so an icon lying on a button's face doesn't catch the click meant for
// the button. A null sprite is allowed at creation for pictures that are chosen later.
engine::Image& Picture(const std::string& name, engine::GameObject& parent, engine::Vector2 size, const engine::Sprite* sprite,
                       engine::Vector2 position = {0, 0}) {
    engine::Image& image = kit::Icon::At(name, parent, {0.5f, 0.5f}, size, sprite, position);
    image.SetRaycastTarget(false);
    return image;
}

// Builds one partition pointing straight up, with every piece placed relative to a node on the
// disc's centre. Turning that node swings the wedge, icon and amount round the disc together,
// without moving any of them singly.
WheelOfFortunePartition& CreatePartition(engine::GameObject& parent, const std::shared_ptr<SpriteLibrary>& sprites) {
    engine::GameObject& object = Centre("Partition", parent).GetGameObject();
    WheelOfFortunePartition::Parts parts;
    // A full circle of which a radial fill shows one slice, so it can stand for a partition of any
    // width, while the ready-cut wedge fits only a disc of eight.
    engine::Image& sweep = Picture("Sweep", object, {2 * DiscRadius, 2 * DiscRadius}, nullptr);
    sweep.SetType(engine::ImageType::Filled);
    sweep.SetFillMethod(engine::FillMethod::Radial360);
    sweep.SetFillOrigin(2);  // from the top
    sweep.SetFillClockwise(true);
    parts.Sweep = &sweep;
    // The ready-cut wedge stands on the disc's centre, pointing up.
    parts.Wedge = &Picture("Wedge", object, {WedgeSize.x, WedgeSize.y}, nullptr, {0, WedgeSize.y / 2 - 1});
    // The edge line turns about the disc's centre; its picture runs from the centre to the rim.
    engine::GameObject& separator = Centre("Separator", object).GetGameObject();
    // The line is placed by its middle: 131 up with a length of 262, it runs from 0 at the centre
    // to 262 at the rim. The separator node above it has no size and only carries the turn.
    kit::Element::Filled("Line", separator, {0.5f, 0.5f}, {0.5f, 0.5f}, Color{1, 1, 1, 0.55f}, {4, DiscRadius}, {0, DiscRadius / 2})
        .SetRaycastTarget(false);
    parts.Separator = &separator.GetTransform();
    // The height of 186 is repeated for ParticlePosition below, so that won currency starts from
    // the icon; move both together.
    parts.PrizeIcon = &Picture("PrizeIcon", object, {74, 74}, nullptr, {0, 186});
    // The pop starts enlarged and ends at scale 1, so a finished run leaves the icon at its normal
    // size. Its length is the partition's own flash duration, which keeps scale and colour in
    // step.
    auto& pop = parts.PrizeIcon->GetGameObject().AddComponent<tweening::TransformScaleTweenerTrack>();
    pop.SetTrackComponent(&parts.PrizeIcon->GetTransform());
    pop.SetFromAndTo({1.3f, 1.3f, 1}, {1, 1, 1});
    pop.SetDuration(WheelOfFortunePartition::HighlightFlashDuration);
    parts.IconTweener = &parts.PrizeIcon->GetGameObject().AddComponent<tweening::Tweener>();
    parts.IconTweener->AddTrack(pop);
    engine::GameObject& amount = kit::Element::At("Amount", object, {0.5f, 0.5f}, {150, 44}, {0, 122}).GetGameObject();
    parts.AmountText = &kit::Label::AddTo(amount, 30, engine::TextAnchor::MiddleCenter, Palette::White);
    kit::Label::Outline(*parts.AmountText, Palette::OutlineInk, {2, -2});
    // The counter writes through this label and not into the text directly, so the label has to
    // exist before the counter is given its target.
    parts.AmountLabel = &kit::Label::Localize(*parts.AmountText);
    parts.AmountCounter = &amount.AddComponent<NumberTweenHelper>();
    parts.AmountCounter->SetText(parts.AmountLabel);
    parts.ParticlePosition = &Centre("ParticlePosition", object, {0, 186}).GetGameObject().GetTransform();
    auto& source = parts.ParticlePosition->GetGameObject().AddComponent<CurrencyAnimationSource>();
    source.SetPositionType(CurrencyAnimPositionType::ScreenPosition);
    parts.AnimationSource = &source;
    // The currency's name is also the end of its picture names: "Gold" loads wheel/partition_Gold
    // and wheel/wedge8_Gold. A further currency needs an entry here and both pictures, one for the
    // sweep and one for the wedge.
    for (const char* currency : {"Cash", "Gold", "XP", "SilverKey", "GoldKey", "Token"}) {
        parts.Backgrounds.push_back({currency, sprites->Get(std::string("wheel/partition_") + currency),
                                     sprites->Get(std::string("wheel/wedge8_") + currency), BackgroundTints});
    }
    parts.Empty = {"", sprites->Get("wheel/partition_empty"), sprites->Get("wheel/wedge8_empty"), BackgroundTints};
    const UISpriteAssetCollection* ui = UISpriteAssetCollection::Instance();
    // The shared collection is asked first; when there is no instance of it, the cross comes from
    // this view's own sprite library.
    parts.EmptyIcon = ui != nullptr ? ui->GetSprite(UISpriteType::RedCross) : sprites->Get("ui/RedCross");
    parts.TextColors = TextColors;
    parts.IconColors = IconColors;
    auto& partition = object.AddComponent<WheelOfFortunePartition>();
    // The parts are moved away here, so everything has to be filled in before this call.
    partition.SetParts(std::move(parts));
    return partition;
}

// Sparkles shed round the rim while the disc turns (canvas units, drawn on the canvas).
engine::ParticleSystem& SpinningSparkles(engine::GameObject& parent, const engine::Sprite* sparkle) {
    // Centred on the wheel and not on the disc, so the emitter itself doesn't turn. It loops once
    // started and therefore has to be stopped when the disc comes to rest.
    engine::GameObject& object = Centre("SpinningParticles", parent).GetGameObject();
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.Main().PlayOnAwake = false;
    system.Main().Loop = true;
    system.Main().Duration = 1.0f;
    system.Main().StartLifetime = {0.4f, 0.8f};
    system.Main().StartSpeed = {20, 60};
    system.Main().StartSize = {14, 26};
    system.Main().StartColorMin = Color{1.0f, 0.95f, 0.6f, 1};
    system.Main().StartColorMax = Color{1, 1, 1, 1};
    system.Shape().Spread = 360;
    // The ring lies 20 units outside the disc's edge, at 282, so the sparkles start over the rim
    // and not over the prizes.
    system.Shape().Radius = DiscRadius + 20;
    system.Emission().RateOverTime = 40;
    // Room to spare: 40 particles a second living at most 0.8 seconds make about 32 at a time,
    // half of this limit. Raising the rate or the lifetime much further would make the limit cut
    // in.
    system.SetMaxParticles(64);
    object.AddComponent<UIParticleRenderer>(&system, sparkle);
    return system;
}

// Builds one line of the winnings panel to the right of those already there. Its place comes from
// the number of children, so the container must hold nothing but these lines.
WheelOfFortuneWinningsElement& CreateWinnings(engine::GameObject& container) {
    // Read before the new line is added, or the line would count itself. The first stands at 90,
    // the second at 260, the third at 430; each is 160 wide, which leaves a gap of 10.
    const float x = 90.0f + 170.0f * static_cast<float>(container.GetTransform().ChildCount());
    engine::GameObject& object = kit::Element::At("WinningsElement", container, {0, 0.5f}, {160, 60}, {x, 0}).GetGameObject();
    engine::Image& icon = Picture("Icon", object, {48, 48}, nullptr, {-50, 0});
    engine::GameObject& amount = kit::Element::At("Amount", object, {0.5f, 0.5f}, {100, 50}, {26, 0}).GetGameObject();
    engine::Text& text = kit::Label::AddTo(amount, 30, engine::TextAnchor::MiddleLeft, Palette::Ink);
    auto& counter = amount.AddComponent<NumberTweenHelper>();
    counter.SetText(&kit::Label::Localize(text));
    // The track scales the whole line, so icon and number pop together, and it ends at scale 1.
    auto& pop = object.AddComponent<tweening::TransformScaleTweenerTrack>();
    pop.SetTrackComponent(&object.GetTransform());
    pop.SetFromAndTo({1.25f, 1.25f, 1}, {1, 1, 1});
    pop.SetDuration(0.25f);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(pop);
    auto& element = object.AddComponent<WheelOfFortuneWinningsElement>();
    element.SetParts(&icon, &counter, &tweener);
    return element;
}

// A spin button: its price (icon and amount) on the face, and the player's balance of that
// currency under it.
struct SpinParts {
    // None of these is owned; they point into the objects SpinButton creates and stay valid as
    // long as those do.
    InteractableButton* Button = nullptr;
    LocalizedText* Cost = nullptr;
    engine::Image* CostIcon = nullptr;
    NumberTweenHelper* Balance = nullptr;
    engine::Image* BalanceIcon = nullptr;
};

// Builds a spin button and its balance line from one height `y`, a fraction of the panel's height,
// so both move together. Prices, balances and icons stay blank here; the pointers returned let the
// popup fill them in.
SpinParts SpinButton(const std::string& name, engine::GameObject& panel, float y, Color color, std::function<void()> onClick) {
    SpinParts parts;
    // Created without the kit's own label, because the icon and the price take up the face.
    const kit::Button button = kit::Button::Create(name, panel, {0.77f, y}, {300, 92}, color, std::move(onClick),
                                                   {.label = false});
    parts.Button = button.Control;
    parts.CostIcon = &Picture("CostIcon", *button.Object, {56, 56}, nullptr, {-60, 0});
    parts.Cost = &kit::Label::Localized("Cost", *button.Object, {0.42f, 0.1f}, {0.95f, 0.9f}, 38,
                                        engine::TextAnchor::MiddleLeft, Palette::White);
    // The balance hangs on the panel and not on the button, so it doesn't follow the button when
    // that is hidden or scaled. It stands 0.095 of the panel's height lower, about 66 of 690
    // units.
    engine::GameObject& balance =
        kit::Element::At(name + "Balance", panel, {0.77f, y - 0.095f}, {240, 44}).GetGameObject();
    parts.BalanceIcon = &Picture("Icon", balance, {36, 36}, nullptr, {-60, 0});
    engine::Text& amount = kit::Label::Plain("Amount", balance, {0.4f, 0}, {1, 1}, 26, engine::TextAnchor::MiddleLeft);
    parts.Balance = &amount.GetGameObject().AddComponent<NumberTweenHelper>();
    parts.Balance->SetText(&kit::Label::Localize(amount));
    return parts;
}

}  // namespace

WheelOfFortunePopup& WheelOfFortunePopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    // Low enough that the close button on the panel's corner stays on the screen.
    auto& popup = kit::PopupShell::Create<WheelOfFortunePopup>("WheelOfFortunePopup", popupCanvas, {1180, 640}, shell);
    engine::GameObject& panel = *shell.Panel;
    auto sprites = std::make_shared<SpriteLibrary>();
    Parts parts;

    // The wheel turns the same way in every language.
    // Drawn at 660 units across and shown a little smaller, inside the panel's height.
    engine::GameObject& wheel = kit::Element::At("Wheel", panel, {0.3f, 0.5f}, {660, 660}).GetGameObject();
    wheel.GetTransform().SetLocalScale({0.92f, 0.92f, 1});
    wheel.AddComponent<kit::NotMirrored>();
    Picture("Rim", wheel, {660, 660}, sprites->Get("wheel/rim"));
    engine::GameObject& disc = Centre("Disc", wheel).GetGameObject();
    parts.RotationParent = &disc.GetTransform();
    parts.PartitionParent = &disc;
    parts.Partition = [sprites](engine::GameObject& parent) -> WheelOfFortunePartition& { return CreatePartition(parent, sprites); };
    Picture("Hub", wheel, {120, 120}, sprites->Get("wheel/hub"));
    engine::GameObject& lamps = Centre("Lamps", wheel).GetGameObject();
    parts.LampParent = &lamps;
    parts.Lamp = [sprites](engine::GameObject& parent) -> WheelOfFortuneLamp& {
        engine::Image& image = Picture("Lamp", parent, {40, 40}, nullptr);
        auto& lamp = image.GetGameObject().AddComponent<WheelOfFortuneLamp>();
        lamp.SetParts(&image, sprites->Get("wheel/lamp_on"), sprites->Get("wheel/lamp_off"));
        return lamp;
    };
    // The pointer over the top of the disc flicks aside at every tick.
    engine::Image& pointer = Picture("Pointer", wheel, {72, 104}, sprites->Get("wheel/pointer"), {0, 300});
    auto& flick = pointer.GetGameObject().AddComponent<tweening::TransformRotationTweenerTrack>();
    flick.SetTrackComponent(&pointer.GetTransform());
    flick.SetFrom({0, 0, -18});
    flick.SetTarget({0, 0, 0});
    flick.SetDuration(0.12f);
    parts.Ticker = &pointer.GetGameObject().AddComponent<tweening::Tweener>();
    parts.Ticker->AddTrack(flick);
    const engine::Sprite* sparkle = sprites->Get("particles/sparkle");
    parts.SpinningParticles = &SpinningSparkles(wheel, sparkle);
    parts.Confetti = &ParticleEffects::CanvasBurst(wheel, "Confetti", sparkle, Color{1.0f, 0.35f, 0.3f, 1},
                                                   Color{0.3f, 0.7f, 1.0f, 1}, 60, 700);
    parts.SuccessParticles = &ParticleEffects::CanvasBurst(wheel, "SuccessParticles", sprites->Get("particles/glow"),
                                                           Color{1.0f, 0.9f, 0.4f, 1}, Color{1, 1, 1, 1}, 24, 320);
    parts.CurrencyParticlesParent = &Centre("CurrencyParticles", wheel).GetGameObject();

    // The title and the line under it.
    // The title keeps clear of the close button on the panel's corner.
    engine::Text& title = kit::Label::Title("Title", panel, {0.55f, 0.8f}, {0.93f, 0.94f});
    parts.Titles.push_back(&kit::Label::Localize(title));
    parts.BottomText = &kit::Label::Localized("BottomText", panel, {0.56f, 0.68f}, {0.98f, 0.79f}, 30);

    const SpinParts normal = SpinButton("NormalSpinButton", panel, 0.6f, Palette::Green,
                                        [&popup] { popup.OnNormalSpinClicked(); });
    parts.NormalButton = normal.Button;
    parts.NormalCost = normal.Cost;
    parts.NormalCostIcon = normal.CostIcon;
    parts.NormalBalance = normal.Balance;
    parts.NormalBalanceIcon = normal.BalanceIcon;
    const SpinParts premium = SpinButton("PremiumSpinButton", panel, 0.37f, Palette::Gold,
                                         [&popup] { popup.OnPremiumSpinClicked(); });
    parts.PremiumButton = premium.Button;
    parts.PremiumCost = premium.Cost;
    parts.PremiumCostIcon = premium.CostIcon;
    parts.PremiumBalance = premium.Balance;
    parts.PremiumBalanceIcon = premium.BalanceIcon;

    // Where the normal spin stands, clear of both balance lines.
    const kit::Button collect = kit::Button::Create("CollectButton", panel, {0.77f, 0.61f}, {300, 92}, Palette::Green,
                                                    [&popup] { popup.OnCollectClicked(); }, {.localized = true});
    parts.CollectButton = collect.Control;
    parts.CollectText = collect.Localized;

    // The winnings panel in the panel's lower right slides in from the right, fading in, with its first
    // line; until then it stands faded out at its start.
    engine::Image& winnings = kit::Element::Filled("Winnings", panel, {0.56f, 0.03f}, {0.98f, 0.16f}, Palette::RowBack);
    winnings.SetRaycastTarget(false);
    parts.WinningsContainer = &winnings.GetGameObject();
    parts.Winnings = [](engine::GameObject& container) -> WheelOfFortuneWinningsElement& { return CreateWinnings(container); };
    engine::RectTransform& winningsRect = *winnings.GetRectTransform();
    auto& slide = winnings.GetGameObject().AddComponent<tweening::AnchoredPositionTweenerTrack>();
    slide.SetTrackComponent(&winningsRect);
    slide.SetFrom({WinningsSlideDistance, 0});
    slide.SetTarget({0, 0});
    slide.SetDuration(0.3f);
    auto& fade = winnings.GetGameObject().AddComponent<engine::CanvasGroup>();
    auto& fadeIn = winnings.GetGameObject().AddComponent<tweening::CanvasGroupAlphaTweenerTrack>();
    fadeIn.SetTrackComponent(&fade);
    fadeIn.SetFrom(0);
    fadeIn.SetTarget(1);
    fadeIn.SetDuration(0.3f);
    parts.WinningsSlide = &winnings.GetGameObject().AddComponent<tweening::Tweener>();
    parts.WinningsSlide->AddTrack(slide);
    parts.WinningsSlide->AddTrack(fadeIn);

    parts.CloseButton = kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); }).Object;
    popup.SetParts(std::move(parts));
    return popup;
}

}  // namespace kor
