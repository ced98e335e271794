// The grand-opening banner over a finished construction: a button whose tap opens the building.
// Removing it plays the opening instead of the usual shrink: the scissors cut (their frames, then the
// banner parts), the banner splits in two halves that fall away, confetti flies and the balloons
// burst; the icon is destroyed when the split and the bursts are over. An icon that is not shown, or
// one switched off while its opening plays, goes at once.
#pragma once

#include <vector>

#include "buildings/icons/ButtonGridTileIcon.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace kor {

namespace tweening {
class Tweener;
}

class OpeningBannerGridTileIcon : public ButtonGridTileIcon {
public:
    // The parts of the banner (not owned: objects and components of the icon's template; any may be
    // missing, and the opening then does without it).
    struct Parts {
        // The scissors: their picture, the frames it shows one after the other at `scissorsFps`, and
        // the movement that carries them across the ribbon.
        engine::Image* scissors = nullptr;
        std::vector<const engine::Sprite*> scissorsFrames;
        float scissorsFps = 12.0f;
        tweening::Tweener* scissorsTweener = nullptr;
        // What stands before the cut; it goes when the ribbon is cut.
        engine::GameObject* background = nullptr;
        engine::GameObject* banner = nullptr;
        engine::GameObject* leftBalloon = nullptr;
        engine::GameObject* rightBalloon = nullptr;
        // The ribbon cut in two, shown after the cut, and its animations.
        engine::GameObject* splitBanner = nullptr;
        tweening::Tweener* leftHalfTweener = nullptr;
        tweening::Tweener* rightHalfTweener = nullptr;
        tweening::Tweener* splitTweener = nullptr;
        engine::ParticleSystem* confetti = nullptr;
        engine::ParticleSystem* leftBalloonParticles = nullptr;
        engine::ParticleSystem* rightBalloonParticles = nullptr;
    };

    void SetParts(Parts parts);

    // The opening (see above); a second removal while it plays starts it over.
    void Remove() override;

    // The opening plays.
    bool IsOpening() const { return _opening.IsRunning(); }
    // The length of the scissors' cut: their frame count over their frames per second.
    float ScissorsSeconds() const;

protected:
    void OnDisable() override;

private:
    engine::Routine OpeningRoutine();
    void StopOpening();
    bool StillSplitting() const;

    engine::Handle<engine::Image> _scissors;
    std::vector<const engine::Sprite*> _scissorsFrames;  // not owned: the sprite library's
    float _scissorsFps = 12.0f;
    engine::Handle<tweening::Tweener> _scissorsTweener;
    engine::Handle<engine::GameObject> _background;
    engine::Handle<engine::GameObject> _banner;
    engine::Handle<engine::GameObject> _leftBalloon;
    engine::Handle<engine::GameObject> _rightBalloon;
    engine::Handle<engine::GameObject> _splitBanner;
    engine::Handle<tweening::Tweener> _leftHalfTweener;
    engine::Handle<tweening::Tweener> _rightHalfTweener;
    engine::Handle<tweening::Tweener> _splitTweener;
    engine::Handle<engine::ParticleSystem> _confetti;
    engine::Handle<engine::ParticleSystem> _leftBalloonParticles;
    engine::Handle<engine::ParticleSystem> _rightBalloonParticles;
    engine::Coroutine _opening;
};

}  // namespace kor
