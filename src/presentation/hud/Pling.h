// A pling: a short-lived label over a building or balloon (the collected amount, the change in
// residents). It pops in, rises, pops out backwards and removes itself; shown again while animating
// it starts both animations over.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "presentation/ParticleType.h"
#include "localization/ILocalizedString.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/styles/TextStyleType.h"
#include "presentation/widgets/styles/TextStyleView.h"

namespace kor {

class Pling final : public engine::Component {
public:
    Pling() { SetReceivesFrameCalls(false); }

    // Template side (not owned; the style view may be null).
    void SetParts(LocalizedText* valueLabel, TextStyleView* valueLabelStyle, tweening::Tweener* introTweener,
                  tweening::Tweener* moveTweener) {
        _valueLabel = valueLabel;
        _valueLabelStyle = valueLabelStyle;
        _introTweener = introTweener;
        _moveTweener = moveTweener;
    }

    // The text, its style (None keeps the template's) and the particles it starts with.
    void Initialize(ILocalizedStringPtr value, TextStyleType textStyle, std::optional<ParticleType> particleType);
    std::optional<ParticleType> Particles() const { return _particleType; }
    // Pops in and rises; ends by removing itself.
    void Show();

protected:
    void OnDestroy() override;

private:
    void OnMoveFinished(tweening::Tweener& tweener);
    // The rise has ended: the pop-in plays backwards, then the pling goes.
    void AfterMove();
    void OnOutroFinished(tweening::Tweener& tweener);

    engine::Handle<LocalizedText> _valueLabel;
    engine::Handle<TextStyleView> _valueLabelStyle;
    engine::Handle<tweening::Tweener> _introTweener;
    engine::Handle<tweening::Tweener> _moveTweener;
    std::optional<ParticleType> _particleType;
};

}  // namespace kor
