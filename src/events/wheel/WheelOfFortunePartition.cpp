/*
 * Draws one partition of the wheel and plays its states. SetParts must come before Initialize,
 * which picks the look for the reward, turns the partition into place and leaves it neutral; the
 * neutral, disabled, highlight, collect and fade calls then build on the tints chosen there.
 * Background changes go to both the sweep and the wedge picture, so either can be swapped in with
 * the right tint. _backgroundColor keeps the unfaded tint and _alpha the current fade, which later
 * changes of text and icon colour respect.
 */
#include "events/wheel/WheelOfFortunePartition.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {

// Clamping t keeps the result between the two colours.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// The amount counts away over this long when the reward is collected.
constexpr float CollectCountSeconds = 0.5f;

}  // namespace

void WheelOfFortunePartition::SetParts(Parts parts) {
    _sweep = parts.Sweep;
    _wedge = parts.Wedge;
    _amountText = parts.AmountText;
    _amountLabel = parts.AmountLabel;
    _amountCounter = parts.AmountCounter;
    _prizeIcon = parts.PrizeIcon;
    _iconTweener = parts.IconTweener;
    _particlePosition = parts.ParticlePosition;
    _separator = parts.Separator;
    _animationSource = parts.AnimationSource;
    _backgrounds = std::move(parts.Backgrounds);
    _empty = std::move(parts.Empty);
    _emptyIcon = parts.EmptyIcon;
    _textColors = parts.TextColors;
    _iconColors = parts.IconColors;
}

void WheelOfFortunePartition::Initialize(const Currency& reward, float angle, float rotation) {
    _reward = reward;
    if (CurrencyAnimationSource* source = _animationSource.Get()) source->Initialize(this);
    GetTransform().SetLocalEulerAngles({0, 0, rotation});
    // The sweep starts half the wedge before the wedge's centre line and spans the wedge.
    if (engine::Image* sweep = _sweep.Get()) {
        // An angle of 45 fills 0.125 of the circle and turns the sweep by 22.5 degrees, which
        // centres it on the partition's own rotation.
        sweep->SetFillAmount(angle / 360.0f);
        sweep->GetTransform().SetLocalEulerAngles({0, 0, angle / 2});
    }
    if (engine::Transform* separator = _separator.Get()) separator->SetLocalEulerAngles({0, 0, angle / 2});

    // Starts at the empty look and moves to an entry of _backgrounds only on a match, so comparing
    // addresses below tells whether the reward has a look of its own.
    const CurrencyBackgroundColor* look = &_empty;
    if (_reward.IsValid()) {
        const auto found = std::find_if(_backgrounds.begin(), _backgrounds.end(),
                                        [&](const CurrencyBackgroundColor& entry) { return entry.Currency == _reward.Name(); });
        if (found != _backgrounds.end()) {
            look = &*found;
        } else {
            engine::Log::Error("Could not find WheelOfFortunePartition background color for currency: " + _reward.Name());
        }
    }
    const bool rewardLook = look != &_empty;
    // The wedge picture fits one angle only; at other angles, or without a picture, the filled
    // sweep is drawn instead.
    _useWedge = look->Wedge != nullptr && _wedge.Get() != nullptr && std::abs(angle - WedgeAngle) < 0.01f;
    if (engine::Image* sweep = _sweep.Get()) sweep->SetSprite(look->Background);
    if (engine::Image* picture = _wedge.Get()) picture->SetSprite(look->Wedge);
    // The wedge picture draws its own edges.
    if (engine::Transform* separator = _separator.Get()) separator->GetGameObject().SetActive(!_useWedge);
    // Reads _useWedge, so it has to follow the choice above.
    SetTurning(false);
    _colors = look->Tints;
    if (LocalizedText* label = _amountLabel.Get())
        label->SetLocalizedString(rewardLook ? Localization::Integer(_reward.Value()) : Localization::Key("too_bad"));
    // Starting and ending on the same value over zero seconds sets the counter to the full amount
    // without a visible count.
    if (NumberTweenHelper* counter = _amountCounter.Get(); counter != nullptr && rewardLook)
        counter->TweenTo(_reward.Value(), _reward.Value(), 0);
    if (engine::Image* icon = _prizeIcon.Get()) {
        const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
        icon->SetSprite(rewardLook ? (sprites != nullptr ? sprites->GetCurrencySprite(_reward, CurrencySpriteSize::Medium) : nullptr)
                                   : _emptyIcon);
    }
    // A valid currency without a look is shown as empty, so it is dropped here too; the pling and
    // the count away both test _reward and then stay off.
    if (!rewardLook) _reward = Currency::Invalid;
    // Reset before SetNeutral, which applies _alpha to the text and icon, so a partition faded
    // earlier comes back opaque.
    _alpha = 1;
    SetNeutral();
}

// While turning, the sweep stands in for the wedge picture. A partition that does not use the
// wedge shows the sweep in both cases.
void WheelOfFortunePartition::SetTurning(bool turning) {
    const bool wedge = _useWedge && !turning;
    if (engine::Image* sweep = _sweep.Get()) sweep->GetGameObject().SetActive(!wedge);
    if (engine::Image* picture = _wedge.Get()) picture->GetGameObject().SetActive(wedge);
}

void WheelOfFortunePartition::SetNeutral() { Apply(_colors.Neutral, _textColors.Neutral, _iconColors.Neutral); }

void WheelOfFortunePartition::SetDisabled() { Apply(_colors.Disabled, _textColors.Disabled, _iconColors.Disabled); }

// Text and icon change at once, while the background reaches its highlight through the flash. An
// empty partition flashes too, but without the pling.
void WheelOfFortunePartition::SetHighlight() {
    if (engine::Text* text = _amountText.Get()) text->SetColor(WithAlpha(_textColors.Highlight, _alpha));
    if (engine::Image* icon = _prizeIcon.Get()) icon->SetColor(WithAlpha(_iconColors.Highlight, _alpha));
    if (_reward.IsValid())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(Clip::RewardPling);
    Flash(1);
}

void WheelOfFortunePartition::StartCollectAnimation() {
    if (_reward.IsValid())
        if (NumberTweenHelper* counter = _amountCounter.Get())
            counter->TweenTo(_reward.Value(), Decimal::Zero, CollectCountSeconds);
    Flash(3);
}

// Text and icon turn transparent, but the background darkens towards black. It is worked out from
// the stored tint and not from the image's present colour, so repeated calls do not add up: at
// alpha 0.25 a red of 0.8 becomes 0.2 each time.
void WheelOfFortunePartition::Fade(float alpha) {
    _alpha = alpha;
    if (engine::Text* text = _amountText.Get()) text->SetColor(WithAlpha(text->GetColor(), alpha));
    if (engine::Image* icon = _prizeIcon.Get()) icon->SetColor(WithAlpha(icon->GetColor(), alpha));
    const engine::Color faded = Lerp(engine::Color::Black(), _backgroundColor, alpha);
    for (engine::Image* background : {_sweep.Get(), _wedge.Get()})
        if (background != nullptr) background->SetColor(faded);
}

// Falls back to the partition's own position when no particle point is set.
engine::Vector3 WheelOfFortunePartition::ParticlePosition() const {
    const engine::Transform* position = _particlePosition.Get();
    return position != nullptr ? position->Position() : GetTransform().Position();
}

void WheelOfFortunePartition::Apply(engine::Color background, engine::Color text, engine::Color icon) {
    SetBackground(background);
    if (engine::Text* label = _amountText.Get()) label->SetColor(WithAlpha(text, _alpha));
    if (engine::Image* picture = _prizeIcon.Get()) picture->SetColor(WithAlpha(icon, _alpha));
}

void WheelOfFortunePartition::SetBackground(engine::Color color) {
    _backgroundColor = color;
    for (engine::Image* background : {_sweep.Get(), _wedge.Get()})
        if (background != nullptr) background->SetColor(color);
}

// A running flash is stopped first, since two at once would both write the background every frame.
void WheelOfFortunePartition::Flash(int flashes) {
    if (_highlight.IsRunning()) StopCoroutine(_highlight);
    _highlight = StartCoroutine(FlashRoutine(flashes));
}

engine::Routine WheelOfFortunePartition::FlashRoutine(int flashes) {
    for (int flash = 0; flash < flashes; ++flash) {
        if (tweening::Tweener* tweener = _iconTweener.Get()) {
            // Rewound so that each flash plays the icon's animation from its start.
            tweener->StopAndReset(false);
            tweener->Play();
        }
        float elapsed = 0;
        while (elapsed < HighlightFlashDuration) {
            // Up to the highlight and back within one flash.
            const float t = elapsed / HighlightFlashDuration;
            // The weight rises and falls in a straight line: 0 at t = 0, 0.5 at 0.25, 1 at 0.5 and
            // 0.5 again at 0.75.
            SetBackground(Lerp(_colors.Neutral, _colors.Highlight, 1.0f - std::abs(2.0f * t - 1.0f)));
            co_yield engine::NextFrame();
            elapsed += engine::Time::UnscaledDeltaTime();
        }
    }
    // The loop leaves off just short of a full return, so the neutral tint is set outright. This
    // also means a disabled partition that flashes ends up neutral.
    SetBackground(_colors.Neutral);
}

// Undoes the source's Initialize call, which handed it a pointer to this partition.
void WheelOfFortunePartition::OnDestroy() {
    if (CurrencyAnimationSource* source = _animationSource.Get()) source->Deinitialize();
}

}  // namespace kor
