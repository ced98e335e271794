// A particle emitter and its simulation: particles are born by a steady rate and by bursts on the
// system's own timeline (Duration seconds, looping or not, after a StartDelay), each with a lifetime,
// speed, size, rotation and colour drawn from the ranges of the main module, and move in a straight
// line bent by gravity; colour and size change over each particle's life. A system holds at most
// MaxParticles live particles: births beyond that are dropped, never queued.
//
// The system steps itself every frame on the engine's scaled frame time (or the unscaled one with
// UseUnscaledTime). A view that draws the particles somewhere else (an interface canvas) may step
// it instead: SetAutoStep(false) and call Simulate. The random draws come from the system's own
// generator: with AutoRandomSeed off, a given RandomSeed and a given sequence of steps give the
// same particles every time, which is what tests and replays rely on.
//
// Local space keeps particles in the system's transform (they follow it when it moves); world space
// stores world positions, so particles stay where they were born. Drawing is the job of a separate
// renderer (ParticleSystemRenderer for the scene, or an interface graphic), which reads the live
// particles through Particles() / GetParticles.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"

namespace engine {

class Sprite;

// A value drawn evenly between Min and Max (both the same for a constant).
struct ParticleRange {
    float Min = 0;
    float Max = 0;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant) : Min(constant), Max(constant) {}  // NOLINT: a constant is a range
    constexpr ParticleRange(float min, float max) : Min(min), Max(max) {}
};

// Colour keys over a particle's life (time 0..1), interpolated linearly; empty means white.
struct ParticleGradient {
    struct Key {
        float Time = 0;
        Color Value;
    };
    std::vector<Key> Keys;

    Color Evaluate(float time) const;
};

enum class ParticleSystemSimulationSpace { Local, World };
// How the system's transform scales its particles: Hierarchy by the whole chain of scales, Local by
// its own scale only, Shape not at all (the size is in world units as given).
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// One live particle, as the renderers read it.
struct Particle {
    Vector3 Position;  // in the simulation space
    Vector3 Velocity;  // units per second, in the simulation space
    float StartLifetime = 1;
    float RemainingLifetime = 1;
    float StartSize = 1;
    float Rotation = 0;         // degrees, clockwise on the screen (as the renderers turn it)
    float AngularVelocity = 0;  // degrees per second, clockwise
    Color StartColor;
    std::uint32_t RandomSeed = 0;  // per-particle draw (the renderer's frame choice)

    // 0 at birth, 1 at the end of its life.
    float NormalizedAge() const {
        return StartLifetime > 0 ? 1.0f - RemainingLifetime / StartLifetime : 1.0f;
    }
};

class ParticleSystem : public Component {
public:
    // Largest MaxParticles a system accepts; bigger values are capped (memory is reserved up front).
    static constexpr int MaxParticlesLimit = 100000;

    struct MainModule {
        float Duration = 5;      // seconds of one cycle of the emission timeline
        bool Loop = true;        // start the timeline over at its end
        ParticleRange StartDelay{0};
        ParticleRange StartLifetime{5};
        ParticleRange StartSpeed{5};
        ParticleRange StartSize{1};
        ParticleRange StartRotation{0};  // degrees, clockwise
        Color StartColorMin = Color::White();
        Color StartColorMax = Color::White();  // each channel drawn between the two
        Vector2 Gravity;                       // acceleration, units per second squared
        ParticleSystemSimulationSpace SimulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemScalingMode ScalingMode = ParticleSystemScalingMode::Local;
        bool PlayOnAwake = true;
        bool UseUnscaledTime = false;
    };

    struct Burst {
        float Time = 0;  // seconds into the cycle
        int Count = 1;
        int Cycles = 1;  // how many times it fires in one cycle of the timeline
        float RepeatInterval = 0.01f;
    };

    struct EmissionModule {
        bool Enabled = true;
        float RateOverTime = 10;  // particles per second
        float RateOverTimeMultiplier = 1;
        std::vector<Burst> Bursts;
    };

    // Where particles are born and which way they leave: inside a circle of Radius around the
    // system (on its edge only with EmitFromEdge), heading Direction degrees (0 = +x, 90 = +y)
    // give or take Spread / 2.
    struct ShapeModule {
        bool Enabled = true;
        float Radius = 0;
        bool EmitFromEdge = false;
        float Direction = 90;
        float Spread = 50;
    };

    struct ColorOverLifetimeModule {
        bool Enabled = false;
        ParticleGradient Color;  // multiplies the start colour
    };

    struct SizeOverLifetimeModule {
        bool Enabled = false;
        AnimationCurve Size = AnimationCurve::Linear(0, 1, 1, 1);  // multiplies the start size
    };

    struct RotationOverLifetimeModule {
        bool Enabled = false;
        ParticleRange AngularVelocity{0};  // degrees per second, clockwise, drawn per particle
    };

    // Frames shown over a particle's life (Cycles times), drawn by the scene renderer instead of its
    // sprite. Renderers that cannot show frames switch it off.
    struct TextureSheetAnimationModule {
        bool Enabled = false;
        std::vector<const Sprite*> Frames;
        float Cycles = 1;
        bool RandomStartFrame = false;
    };

    ParticleSystem();

    MainModule& Main() { return _main; }
    const MainModule& Main() const { return _main; }
    EmissionModule& Emission() { return _emission; }
    const EmissionModule& Emission() const { return _emission; }
    ShapeModule& Shape() { return _shape; }
    const ShapeModule& Shape() const { return _shape; }
    ColorOverLifetimeModule& ColorOverLifetime() { return _colorOverLifetime; }
    const ColorOverLifetimeModule& ColorOverLifetime() const { return _colorOverLifetime; }
    SizeOverLifetimeModule& SizeOverLifetime() { return _sizeOverLifetime; }
    const SizeOverLifetimeModule& SizeOverLifetime() const { return _sizeOverLifetime; }
    RotationOverLifetimeModule& RotationOverLifetime() { return _rotationOverLifetime; }
    const RotationOverLifetimeModule& RotationOverLifetime() const { return _rotationOverLifetime; }
    TextureSheetAnimationModule& TextureSheetAnimation() { return _textureSheetAnimation; }
    const TextureSheetAnimationModule& TextureSheetAnimation() const { return _textureSheetAnimation; }

    int MaxParticles() const { return _maxParticles; }
    // Capped to 0..MaxParticlesLimit; live particles beyond a lowered maximum are dropped (oldest kept).
    void SetMaxParticles(int count);

    bool AutoRandomSeed() const { return _autoRandomSeed; }
    void SetAutoRandomSeed(bool automatic) { _autoRandomSeed = automatic; }
    std::uint32_t RandomSeed() const { return _randomSeed; }
    // Also turns AutoRandomSeed off; takes effect at the next Play from a stop (or a restart).
    void SetRandomSeed(std::uint32_t seed) {
        _randomSeed = seed;
        _autoRandomSeed = false;
    }

    // Starts the timeline (from the start after a Stop; a paused system goes on where it was), also
    // for the ParticleSystem components below this object when withChildren.
    void Play(bool withChildren = true);
    // Stops emitting (particles already born live on) or also clears them.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle; the timeline is not changed.
    void Clear(bool withChildren = true);
    // Births `count` particles now (capped by MaxParticles), also while stopped.
    void Emit(int count);
    // Advances the system by `seconds` as one frame would (in steps of at most 1/30 s with
    // fixedTimeStep, so a long advance behaves like several frames); with restart it first starts the
    // timeline over from a clear state. A stopped system only ages its remaining particles.
    void Simulate(float seconds, bool withChildren = false, bool restart = false, bool fixedTimeStep = true);

    // The system steps itself every frame (the default) or waits for Simulate.
    bool AutoStep() const { return _autoStep; }
    void SetAutoStep(bool automatic) { _autoStep = automatic; }

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    // Playing and still inside its emission timeline (a finished one-shot is no longer emitting).
    bool IsEmitting() const;
    // Emitting or with particles left (not IsAlive, which is whether the component itself exists).
    bool IsRunning() const { return IsEmitting() || !_particles.empty(); }
    // Seconds into the current cycle of the timeline (StartDelay not counted).
    float Time() const { return _time; }

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    std::span<const Particle> Particles() const { return _particles; }
    // Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;

    // A particle's size and colour at its age, with the over-lifetime modules applied.
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;

    Component* CloneTo(GameObject& target) const override;

    // For CloneTo: the settings, not the state (a copy starts stopped and empty).
    ParticleSystem(const ParticleSystem& other);

protected:
    void OnEnable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    void Step(float dt);
    // Rate and bursts of the cycle's interval [from, to) (to included when closesCycle).
    void EmitInterval(float from, float to, bool closesCycle);
    void Restart();
    void TellRenderer();
    float Draw(const ParticleRange& range);
    template <class F>
    void ForEachSystem(bool withChildren, F&& action);

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    ColorOverLifetimeModule _colorOverLifetime;
    SizeOverLifetimeModule _sizeOverLifetime;
    RotationOverLifetimeModule _rotationOverLifetime;
    TextureSheetAnimationModule _textureSheetAnimation;
    int _maxParticles = 1000;
    bool _autoRandomSeed = true;
    std::uint32_t _randomSeed = 0;
    bool _autoStep = true;

    State _state = State::Stopped;
    bool _emitting = false;       // inside the timeline (not past the end of a one-shot)
    float _delayLeft = 0;         // StartDelay still to wait before the timeline runs
    float _time = 0;              // seconds into the cycle
    double _rateCarry = 0;        // fraction of a particle the rate owes
    std::vector<Particle> _particles;
    std::mt19937 _random;
    bool _playPending = false;  // enabled since the last step: PlayOnAwake is to be looked at
    bool _reportedEmpty = true; // the renderer was last told there are no particles
};

}  // namespace engine
