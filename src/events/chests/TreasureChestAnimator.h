// The chest's animation in its small scene: it waits closed and wobbles at each tap, bursts open at
// the second tap (lid up, glow and rays behind it), bounces at each tap while open, and on "Close"
// (after the last item has flown) shuts its lid; an item that is a landmark ("HasLandmark") makes it
// glow up instead and present the landmark. It calls the chest's callbacks at the moments the chest
// view needs: opened, closed (with or without a landmark) and landmark opened. Driven by the game's
// animation clock (the engine's frame time without one).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace kor {

class TreasureChestView;

class TreasureChestAnimator final : public engine::Component {
public:
    static constexpr std::string_view TappedTrigger = "Tapped";
    static constexpr std::string_view CloseTrigger = "Close";
    static constexpr std::string_view HasLandmarkBool = "HasLandmark";
    // Taps on the closed chest before it bursts open.
    static constexpr int TapsToOpen = 2;
    static constexpr float WobbleDuration = 0.25f;
    static constexpr float OpenDuration = 0.45f;
    static constexpr float BounceDuration = 0.2f;
    // From "Close" to the lid shut: the last item's flight, then the lid.
    static constexpr float CloseDelay = 0.45f;
    static constexpr float CloseDuration = 0.3f;
    // From a landmark's reward to the landmark's light filling the scene, then to its presentation.
    static constexpr float LandmarkGlowDuration = 0.6f;
    static constexpr float LandmarkRevealDuration = 0.7f;
    // The rays behind the open chest turn this many degrees a second, a step of RaysStep at a time.
    static constexpr float RaysSpeed = 20.0f;
    static constexpr float RaysStep = 7.5f;

    enum class State { Closed, Opening, Open, Closing, Shut, LandmarkGlow, LandmarkReveal, Presented };

    struct Parts {
        engine::Transform* Body = nullptr;  // wobbles and bounces
        engine::SpriteRenderer* ClosedSprite = nullptr;
        engine::SpriteRenderer* OpenSprite = nullptr;
        engine::Transform* Lid = nullptr;  // lifts off as the chest bursts
        engine::SpriteRenderer* Glow = nullptr;
        engine::Transform* Rays = nullptr;  // turn slowly while the chest is open
        engine::SpriteRenderer* RaysSprite = nullptr;
        // The scales that bring the glow's and the rays' pictures to the scene's unit.
        float GlowScale = 1.0f;
        float RaysScale = 1.0f;
    };

    TreasureChestAnimator();

    // Scene side (not owned): its parts and the chest whose callbacks it calls.
    void SetParts(const Parts& parts, TreasureChestView* chest);

    void SetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Back to the closed chest, triggers dropped.
    void ResetAnimation();

    State CurrentState() const { return _state; }

protected:
    void Update() override;

private:
    void Enter(State state);
    void Pose();

    Parts _parts;
    engine::Handle<TreasureChestView> _chest;
    State _state = State::Closed;
    float _time = 0;  // in the state
    float _wobble = 0;  // time left of a wobble or bounce
    int _taps = 0;
    bool _tapped = false;
    bool _close = false;
    bool _hasLandmark = false;
    float _raysAngle = 0;
};

}  // namespace kor
