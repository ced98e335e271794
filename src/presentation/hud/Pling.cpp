#include "presentation/hud/Pling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kor {

namespace {
using Finished = tweening::Tweener::FinishedPlayingEventHandler;
}

void Pling::Initialize(ILocalizedStringPtr value, TextStyleType textStyle, std::optional<ParticleType> particleType) {
    if (LocalizedText* label = _valueLabel.Get()) label->SetLocalizedString(std::move(value));
    if (TextStyleView* style = _valueLabelStyle.Get(); style != nullptr && textStyle != TextStyleType::None)
        style->ApplyStyle(textStyle);
    _particleType = particleType;
}

void Pling::Show() {
    // The particles of the pling's type belong to the particle effects of the scene, which this
    // build's engine does not draw yet: the type is kept for them.
    tweening::Tweener* intro = _introTweener.Get();
    tweening::Tweener* move = _moveTweener.Get();
    if (intro != nullptr) {
        intro->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnOutroFinished));
        intro->StopIfPlaying();
        intro->Play();
    }
    if (move != nullptr) {
        move->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnMoveFinished));
        move->StopIfPlaying();
        move->FinishedPlaying.Add(Finished::Bind(this, &Pling::OnMoveFinished));
        move->Play();
    } else {
        AfterMove();
    }
}

void Pling::OnMoveFinished(tweening::Tweener&) { AfterMove(); }

void Pling::AfterMove() {
    if (tweening::Tweener* move = _moveTweener.Get()) move->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnMoveFinished));
    tweening::Tweener* intro = _introTweener.Get();
    if (intro == nullptr) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    intro->StopIfPlaying();
    intro->FinishedPlaying.Add(Finished::Bind(this, &Pling::OnOutroFinished));
    intro->PlayReverse();
}

void Pling::OnOutroFinished(tweening::Tweener&) {
    if (tweening::Tweener* intro = _introTweener.Get()) intro->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnOutroFinished));
    engine::Object::Destroy(GetGameObject());
}

void Pling::OnDestroy() {
    if (tweening::Tweener* intro = _introTweener.Get()) intro->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnOutroFinished));
    if (tweening::Tweener* move = _moveTweener.Get()) move->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnMoveFinished));
}

}  // namespace kor
