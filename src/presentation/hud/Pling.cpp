/*
 * Plays a short-lived pling from appearance to its own destruction. Initialize sets the text,
 * style and effect and has to come before Show, which reads the effect. Show starts the intro and
 * move tweeners together; the end of the move plays the intro backwards, and the end of that
 * destroys the object. Either tweener may be absent, and its stage is then skipped.
 */
#include "presentation/hud/Pling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"

namespace kor {

namespace {
using Finished = tweening::Tweener::FinishedPlayingEventHandler;
}

void Pling::Initialize(ILocalizedStringPtr value, TextStyleType textStyle, std::optional<ParticleType> particleType) {
    if (LocalizedText* label = _valueLabel.Get()) label->SetLocalizedString(std::move(value));
    // A style of None leaves the label with the look its template gave it.
    if (TextStyleView* style = _valueLabelStyle.Get(); style != nullptr && textStyle != TextStyleType::None)
        style->ApplyStyle(textStyle);
    _particleType = particleType;
}

void Pling::Show() {
    // The effect goes beside the pling (not under it), so it plays out when the pling is gone.
    if (_particleType && ParticlesAssetCollection::IsAvailable()) {
        // A type without a template is skipped, and the pling itself still plays.
        if (const ParticlesTemplate* effect = ParticlesAssetCollection::Instance()->GetAsset(*_particleType)) {
            if (SpawnedParticles* spawned =
                    ParticlesAssetCollection::Spawn(*effect, GetTransform().Parent(), GetTransform().Position()))
                spawned->Play();
        }
    }
    tweening::Tweener* intro = _introTweener.Get();
    tweening::Tweener* move = _moveTweener.Get();
    if (intro != nullptr) {
        // The intro tweener also serves as the outro, so a handler left from an earlier run would
        // destroy the pling as soon as it had appeared.
        intro->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnOutroFinished));
        intro->StopIfPlaying();
        intro->Play();
    }
    if (move != nullptr) {
        // Removing before adding leaves one subscription however often Show is called.
        move->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnMoveFinished));
        move->StopIfPlaying();
        move->FinishedPlaying.Add(Finished::Bind(this, &Pling::OnMoveFinished));
        move->Play();
    } else {
        AfterMove();
    }
}

void Pling::OnMoveFinished(tweening::Tweener&) { AfterMove(); }

// The move's duration decides how long the pling stays. An intro still running at this point is
// stopped before it is reversed, and its finish handler is added after that stop, so it answers to
// the reversed run.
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

// Covers a pling destroyed in the middle of its animation: the tweeners must not keep handlers
// bound to an object that is gone.
void Pling::OnDestroy() {
    if (tweening::Tweener* intro = _introTweener.Get()) intro->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnOutroFinished));
    if (tweening::Tweener* move = _moveTweener.Get()) move->FinishedPlaying.Remove(Finished::Bind(this, &Pling::OnMoveFinished));
}

}  // namespace kor
