// One partition of the wheel of fortune's disc: a wedge in the colours of its reward's currency with
// the reward's icon and amount (or a red cross and "too bad" for a partition that gives nothing). It
// shows neutral, greyed (not won) or highlighted (won, flashing), counts its amount away when the
// reward is collected, fades out and in between reward sets, and is where the won currencies fly
// from.
#pragma once

#include <string>
#include <vector>

#include "currency/Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Graphic;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace kor {

class CurrencyAnimationSource;
class LocalizedText;
class NumberTweenHelper;
namespace tweening {
class Tweener;
}

class WheelOfFortunePartition final : public engine::Component {
public:
    static constexpr float HighlightFlashDuration = 0.25f;  // seconds of real time per flash
    // The width of the ready-cut wedge pictures (a wheel of eight).
    static constexpr float WedgeAngle = 45.0f;

    // A neutral, a greyed and a highlighted colour.
    struct Colors {
        engine::Color Neutral;
        engine::Color Disabled;
        engine::Color Highlight;
    };
    // The background of a currency's partitions: its picture (a whole disc, cut to any wedge by a
    // sweep), the same cut to a wedge of WedgeAngle (a plain picture, much cheaper to draw; may be
    // null) and the tints over them.
    struct CurrencyBackgroundColor {
        std::string Currency;
        const engine::Sprite* Background = nullptr;
        const engine::Sprite* Wedge = nullptr;
        Colors Tints;
    };
    // Scene side (the objects not owned; the sprites owned by the sprite library).
    struct Parts {
        // The whole disc picture cut to the wedge by a clockwise sweep from its top.
        engine::Image* Sweep = nullptr;
        engine::Image* Wedge = nullptr;
        engine::Text* AmountText = nullptr;
        LocalizedText* AmountLabel = nullptr;
        NumberTweenHelper* AmountCounter = nullptr;
        engine::Image* PrizeIcon = nullptr;
        tweening::Tweener* IconTweener = nullptr;
        engine::Transform* ParticlePosition = nullptr;
        // The line along one edge of a wedge cut by a sweep, so that neighbours of one colour stay
        // apart.
        engine::Transform* Separator = nullptr;
        CurrencyAnimationSource* AnimationSource = nullptr;
        std::vector<CurrencyBackgroundColor> Backgrounds;
        CurrencyBackgroundColor Empty;
        const engine::Sprite* EmptyIcon = nullptr;
        Colors TextColors;
        Colors IconColors;
    };

    void SetParts(Parts parts);

    // `angle`: the wedge's width in degrees; `rotation`: its turn on the disc (degrees).
    void Initialize(const Currency& reward, float angle, float rotation);

    void SetNeutral();
    void SetDisabled();
    // Highlights the text and icon, plings for a reward, flashes the background once.
    void SetHighlight();
    // Counts the amount down to 0 (for a reward), then flashes three times.
    void StartCollectAnimation();
    // While the disc turns, a wedge of WedgeAngle is drawn as the sweep of the whole disc picture:
    // in the software renderer a plain picture at a new angle every frame costs more than the sweep,
    // which costs more than the plain picture at rest.
    void SetTurning(bool turning);
    // Every picture and text at alpha `alpha`, the background towards black.
    void Fade(float alpha);

    bool IsHighlighting() const { return _highlight.IsRunning(); }
    engine::Vector3 ParticlePosition() const;
    const Currency& Reward() const { return _reward; }
    engine::Color BackgroundColor() const { return _backgroundColor; }

protected:
    void OnDestroy() override;

private:
    void Apply(engine::Color background, engine::Color text, engine::Color icon);
    void SetBackground(engine::Color color);
    void Flash(int flashes);
    engine::Routine FlashRoutine(int flashes);

    engine::Handle<engine::Image> _sweep;
    engine::Handle<engine::Image> _wedge;
    engine::Handle<engine::Text> _amountText;
    engine::Handle<LocalizedText> _amountLabel;
    engine::Handle<NumberTweenHelper> _amountCounter;
    engine::Handle<engine::Image> _prizeIcon;
    engine::Handle<tweening::Tweener> _iconTweener;
    engine::Handle<engine::Transform> _particlePosition;
    engine::Handle<engine::Transform> _separator;
    engine::Handle<CurrencyAnimationSource> _animationSource;
    std::vector<CurrencyBackgroundColor> _backgrounds;
    CurrencyBackgroundColor _empty;
    const engine::Sprite* _emptyIcon = nullptr;
    Colors _textColors;
    Colors _iconColors;

    Currency _reward = Currency::Invalid;
    Colors _colors;
    engine::Color _backgroundColor;
    float _alpha = 1;
    bool _useWedge = false;
    engine::Coroutine _highlight;
};

}  // namespace kor
