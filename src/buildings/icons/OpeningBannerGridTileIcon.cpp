/*
 * Plays the cutting of the banner as a coroutine and then completes the icon's removal through
 * OnOverlayRemoved. Remove starts the routine, which steps through the scissors' frames, swaps the
 * whole banner for its split halves and polls StillSplitting once a frame. The _opening handle is
 * the shared state: Remove, OnDisable and the routine's own end clear it before they report the
 * removal. Parts are looked up through their handles at use, so a missing one is skipped.
 */
#include "buildings/icons/OpeningBannerGridTileIcon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

void OpeningBannerGridTileIcon::SetParts(Parts parts) {
    _scissors = parts.scissors;
    _scissorsFrames = std::move(parts.scissorsFrames);
    _scissorsFps = parts.scissorsFps;
    _scissorsTweener = parts.scissorsTweener;
    _background = parts.background;
    _banner = parts.banner;
    _leftBalloon = parts.leftBalloon;
    _rightBalloon = parts.rightBalloon;
    _splitBanner = parts.splitBanner;
    _leftHalfTweener = parts.leftHalfTweener;
    _rightHalfTweener = parts.rightHalfTweener;
    _splitTweener = parts.splitTweener;
    _confetti = parts.confetti;
    _leftBalloonParticles = parts.leftBalloonParticles;
    _rightBalloonParticles = parts.rightBalloonParticles;
}

float OpeningBannerGridTileIcon::ScissorsSeconds() const {
    // The negated comparison also catches a NaN rate, so only a rate above zero reaches the
    // division. Six frames at 12 per second give 0.5 seconds.
    if (_scissorsFrames.empty() || !(_scissorsFps > 0)) return 0.0f;
    return static_cast<float>(_scissorsFrames.size()) / _scissorsFps;
}

void OpeningBannerGridTileIcon::Remove() {
    if (!GetGameObject().ActiveInHierarchy()) {
        StopOpening();
        OnOverlayRemoved();
        return;
    }
    StopOpening();
    // Whatever the banner's own animation was doing, the opening plays on the banner fully shown.
    TryStopTweener();
    if (tweening::Tweener* tweener = GetTweener()) tweener->StopAndReset(true);
    _opening = StartCoroutine(OpeningRoutine());
}

void OpeningBannerGridTileIcon::StopOpening() {
    if (_opening.IsRunning()) StopCoroutine(_opening);
    _opening = {};
}

void OpeningBannerGridTileIcon::OnDisable() {
    ButtonGridTileIcon::OnDisable();
    // Switched off mid-opening (its island closed, the object deactivated): it goes at once.
    if (!_opening.IsRunning()) return;
    StopOpening();
    // An object already on its way to destruction needs no removal, so it is completed only for a
    // live one.
    if (!GetGameObject().IsDestroyRequested() && GetGameObject().IsAlive()) OnOverlayRemoved();
}

bool OpeningBannerGridTileIcon::StillSplitting() const {
    const auto running = [](const engine::Handle<engine::ParticleSystem>& system) {
        return system && system->IsRunning();
    };
    // The confetti is not asked about, so it does not hold back the end of the icon.
    return running(_leftBalloonParticles) || running(_rightBalloonParticles) ||
           (_splitTweener && _splitTweener->IsPlaying());
}

engine::Routine OpeningBannerGridTileIcon::OpeningRoutine() {
    // The building opened with the tap that started this: the banner takes no second one.
    Init({});
    if (auto* button = GetGameObject().GetComponent<engine::Button>()) button->SetInteractable(false);
    if (engine::Image* image = GetGameObject().GetComponent<engine::Image>()) image->SetRaycastTarget(false);

    if (tweening::Tweener* scissors = _scissorsTweener.Get()) scissors->Play();
    if (engine::Image* scissors = _scissors.Get()) {
        scissors->GetGameObject().SetActive(true);
        // Without a positive rate the frames are still stepped through, each with a wait of zero.
        const float frame = _scissorsFps > 0 ? 1.0f / _scissorsFps : 0.0f;
        for (const engine::Sprite* sprite : _scissorsFrames) {
            // Looked up again for each frame, because the image may go away while the routine
            // waits.
            if (engine::Image* image = _scissors.Get()) image->SetSprite(sprite);
            co_yield engine::WaitForSeconds(frame);
        }
    } else if (const float seconds = ScissorsSeconds(); seconds > 0) {
        // Without a scissors image the same time passes, so the split comes at the same moment.
        co_yield engine::WaitForSeconds(seconds);
    }

    for (engine::GameObject* part : {_background.Get(), _banner.Get(), _leftBalloon.Get(), _rightBalloon.Get()})
        if (part != nullptr) part->SetActive(false);
    if (engine::Image* scissors = _scissors.Get()) scissors->GetGameObject().SetActive(false);
    if (engine::GameObject* split = _splitBanner.Get()) split->SetActive(true);
    for (engine::ParticleSystem* system : {_confetti.Get(), _leftBalloonParticles.Get(), _rightBalloonParticles.Get()})
        if (system != nullptr) system->Play();
    for (tweening::Tweener* tweener : {_leftHalfTweener.Get(), _rightHalfTweener.Get(), _splitTweener.Get()})
        if (tweener != nullptr) tweener->Play();

    // At least one frame for the split to show, then until the halves and the bursts are over.
    co_yield engine::NextFrame();
    while (StillSplitting()) co_yield engine::NextFrame();
    // Cleared first: if the removal disables the icon, OnDisable then finds no running opening and
    // does not complete the removal a second time.
    _opening = {};
    OnOverlayRemoved();
}

}  // namespace kor
