#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace engine {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Longest piece of one Simulate step with a fixed time step (a long advance acts as several frames).
constexpr float LongestStep = 1.0f / 30.0f;
// Shortest cycle of the timeline: a zero duration would make a looping system wrap without end.
constexpr float MinimumDuration = 0.05f;

// Seeds of the systems that pick their own: a generator of the particles' own, so that effects never
// take draws from the engine's shared generator (the game's randomness stays the same whatever
// effects play).
std::uint32_t NextAutoSeed() {
    static std::mt19937 seeds(0x5eed);
    return static_cast<std::uint32_t>(seeds());
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Color ParticleGradient::Evaluate(float time) const {
    if (Keys.empty()) return Color::White();
    if (time <= Keys.front().Time) return Keys.front().Value;
    for (std::size_t i = 1; i < Keys.size(); ++i) {
        const Key& a = Keys[i - 1];
        const Key& b = Keys[i];
        if (time <= b.Time) {
            const float span = b.Time - a.Time;
            return span > 0 ? Lerp(a.Value, b.Value, (time - a.Time) / span) : b.Value;
        }
    }
    return Keys.back().Value;
}

ParticleSystem::ParticleSystem() = default;

// A copy takes the settings, not the life of the original: it starts stopped and empty.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), _main(other._main), _emission(other._emission), _shape(other._shape),
      _colorOverLifetime(other._colorOverLifetime), _sizeOverLifetime(other._sizeOverLifetime),
      _rotationOverLifetime(other._rotationOverLifetime), _textureSheetAnimation(other._textureSheetAnimation),
      _maxParticles(other._maxParticles), _autoRandomSeed(other._autoRandomSeed), _randomSeed(other._randomSeed),
      _autoStep(other._autoStep) {}

Component* ParticleSystem::CloneTo(GameObject& target) const { return &target.AddComponent<ParticleSystem>(*this); }

void ParticleSystem::SetMaxParticles(int count) {
    _maxParticles = std::clamp(count, 0, MaxParticlesLimit);
    if (static_cast<int>(_particles.size()) > _maxParticles) _particles.resize(static_cast<std::size_t>(_maxParticles));
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

// PlayOnAwake is read at the first step after the enable, not now: a system added by code is
// enabled at once, before its settings are made.
void ParticleSystem::OnEnable() { _playPending = true; }

void ParticleSystem::Restart() {
    // Room for the whole cap once, when it first plays: the frames after allocate nothing.
    _particles.reserve(static_cast<std::size_t>(_maxParticles));
    _random.seed(_autoRandomSeed ? NextAutoSeed() : _randomSeed);
    _time = 0;
    _rateCarry = 0;
    _emitting = true;
    _delayLeft = std::max(0.0f, Draw(_main.StartDelay));
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system._playPending = false;
        if (system._state == State::Stopped) system.Restart();
        system._state = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& system) {
        system._playPending = false;
        system._state = State::Stopped;
        system._emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) system._particles.clear();
        system.TellRenderer();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system._playPending = false;
        system._state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system._particles.clear();
        system.TellRenderer();
    });
}

bool ParticleSystem::IsEmitting() const { return _state == State::Playing && _emitting; }

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t count = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), count, out.begin());
    return static_cast<int>(count);
}

float ParticleSystem::Draw(const ParticleRange& range) {
    if (range.Max == range.Min) return range.Min;
    std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
    return range.Min + (range.Max - range.Min) * distribution(_random);
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (!_sizeOverLifetime.Enabled) return particle.StartSize;
    return particle.StartSize * _sizeOverLifetime.Size.Evaluate(particle.NormalizedAge());
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!_colorOverLifetime.Enabled) return particle.StartColor;
    return particle.StartColor * _colorOverLifetime.Color.Evaluate(particle.NormalizedAge());
}

void ParticleSystem::Emit(int count) {
    const int room = _maxParticles - static_cast<int>(_particles.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& transform = GetTransform();
    const bool world = _main.SimulationSpace == ParticleSystemSimulationSpace::World;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.StartLifetime = std::max(0.0f, Draw(_main.StartLifetime));
        p.RemainingLifetime = p.StartLifetime;
        const float speed = Draw(_main.StartSpeed);
        p.StartSize = std::max(0.0f, Draw(_main.StartSize));
        p.Rotation = Draw(_main.StartRotation);
        p.StartColor = Lerp(_main.StartColorMin, _main.StartColorMax, unit(_random));
        Vector3 offset;
        float heading = 90.0f;
        if (_shape.Enabled) {
            heading = _shape.Direction + (unit(_random) - 0.5f) * _shape.Spread;
            if (_shape.Radius > 0) {
                const float angle = unit(_random) * 360.0f * DegreesToRadians;
                // sqrt spreads the births evenly over the disc's area, not bunched at its middle
                const float distance = _shape.EmitFromEdge ? _shape.Radius : _shape.Radius * std::sqrt(unit(_random));
                offset = {std::cos(angle) * distance, std::sin(angle) * distance, 0};
            }
        }
        const Vector3 direction{std::cos(heading * DegreesToRadians), std::sin(heading * DegreesToRadians), 0};
        if (_rotationOverLifetime.Enabled) p.AngularVelocity = Draw(_rotationOverLifetime.AngularVelocity);
        p.RandomSeed = static_cast<std::uint32_t>(_random());
        if (world) {
            p.Position = transform.TransformPoint(offset);
            // Turned with the system, not stretched by its scale.
            Vector3 turned = transform.TransformVector(direction);
            const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y + turned.z * turned.z);
            if (length > 0) turned = turned * (1.0f / length);
            p.Velocity = turned * speed;
        } else {
            p.Position = offset;
            p.Velocity = direction * speed;
        }
        _particles.push_back(p);
    }
}

void ParticleSystem::EmitInterval(float from, float to, bool closesCycle) {
    if (!_emission.Enabled || to < from) return;
    const double rate = static_cast<double>(_emission.RateOverTime) * _emission.RateOverTimeMultiplier;
    if (rate > 0) {
        _rateCarry += rate * static_cast<double>(to - from);
        // A hair of slack so that 60 steps of 1/60 s at 10 per second give exactly 10.
        const double whole = std::floor(_rateCarry + 1e-6);
        _rateCarry = std::max(0.0, _rateCarry - whole);
        Emit(static_cast<int>(whole));
    }
    for (const Burst& burst : _emission.Bursts) {
        for (int k = 0; k < std::max(1, burst.Cycles); ++k) {
            const float at = burst.Time + static_cast<float>(k) * burst.RepeatInterval;
            if (at >= from && (at < to || (closesCycle && at <= to))) Emit(burst.Count);
        }
    }
}

void ParticleSystem::Step(float dt) {
    if (_playPending) {
        _playPending = false;
        if (_main.PlayOnAwake && _state == State::Stopped) Play(false);
    }
    if (_state == State::Paused || dt <= 0) return;
    // The particles already born age and move, also after the system stopped emitting.
    if (!_particles.empty()) {
        const Vector3 gravity{_main.Gravity.x, _main.Gravity.y, 0};
        std::erase_if(_particles, [dt](Particle& p) {
            p.RemainingLifetime -= dt;
            return p.RemainingLifetime <= 0;
        });
        for (Particle& p : _particles) {
            p.Velocity = p.Velocity + gravity * dt;
            p.Position = p.Position + p.Velocity * dt;
            p.Rotation += p.AngularVelocity * dt;
        }
    }
    if (_state == State::Playing && _emitting) {
        float left = dt;
        if (_delayLeft > 0) {
            const float waited = std::min(_delayLeft, left);
            _delayLeft -= waited;
            left -= waited;
        }
        const float duration = std::max(_main.Duration, MinimumDuration);
        while (left > 0 && _emitting) {
            const float end = _time + left;
            if (end < duration) {
                EmitInterval(_time, end, false);
                _time = end;
                break;
            }
            EmitInterval(_time, duration, true);
            left = end - duration;
            if (_main.Loop) {
                _time = 0;
            } else {
                _time = duration;
                _emitting = false;
            }
        }
    }
    // A finished one-shot whose last particle died is stopped, as if Stop had been called.
    if (_state == State::Playing && !_emitting && _particles.empty()) _state = State::Stopped;
    TellRenderer();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
    ForEachSystem(withChildren, [seconds, restart, fixedTimeStep](ParticleSystem& system) {
        if (restart) {
            system._particles.clear();
            system._state = State::Stopped;
            system.Play(false);
        }
        float left = seconds;
        if (!fixedTimeStep) {
            system.Step(left);
            return;
        }
        while (left > 0) {
            const float step = std::min(left, LongestStep);
            system.Step(step);
            left -= step;
        }
    });
}

void ParticleSystem::Update() {
    if (!_autoStep) return;
    Step(_main.UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::TellRenderer() {
    // The renderer keeps its bounds until told: tell it whenever there is something to show, and
    // once more when the last particle went.
    const bool empty = _particles.empty();
    if (empty && _reportedEmpty) return;
    _reportedEmpty = empty;
    if (auto* renderer = GetComponent<ParticleSystemRenderer>()) renderer->ParticlesChanged();
}

}  // namespace engine
