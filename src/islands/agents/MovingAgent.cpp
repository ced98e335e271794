/*
 * Moves an agent by the game time passed since it was last brought up to date, so a read between
 * frames and the frame update share one timestamp. Subclasses supply the movement and the drawing
 * through virtual calls. Once a removal starts, the frame update only fades the picture, until the
 * object is destroyed and the removal is announced.
 */
#include "islands/agents/MovingAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/time/Timing.h"

namespace kor {

void MovingAgent::InitializeMovingAgent(Timing& timing) {
    _timing = &timing;
    UpdateWorldPosition();
}

void MovingAgent::BringUpToDate() {
    if (_timing == nullptr) return;
    const double now = _timing->GameTime();
    if (_lastPositionUpdateTime) {
        const double dt = now - *_lastPositionUpdateTime;
        // If the clock stands still or runs back, nothing moves, but the timestamp still follows
        // it.
        if (dt > 0) UpdatePositionAndAngle(dt);
    } else {
        SetInitialPosition();
    }
    _lastPositionUpdateTime = now;
}

engine::Vector3 MovingAgent::Position() {
    BringUpToDate();
    return _position;
}

float MovingAgent::Angle() {
    BringUpToDate();
    return _angle;
}

int MovingAgent::SpriteIndexFor(float angle, int count) {
    if (count <= 0) return -1;
    // With 8 pictures a sector is 45 degrees: angle 100 gives entry 2, and -50 gives -1, which
    // wraps to 7.
    const float sector = 90.0f / (static_cast<float>(count) * 0.25f);
    int index = static_cast<int>(angle / sector) % count;
    if (index < 0) index += count;
    return index;
}

void MovingAgent::UpdateSprite() {
    BringUpToDate();
    // A template without pictures has nothing to show (and no sector size to divide by).
    if (_sprites.empty()) return;
    SetSprites(_sprites[static_cast<std::size_t>(SpriteIndexFor(_angle, static_cast<int>(_sprites.size())))]);
}

void MovingAgent::UpdateWorldPosition() {
    BringUpToDate();
    GetTransform().SetLocalPosition(_position);
    UpdateSprite();
}

void MovingAgent::Update() {
    if (_removeStart) {
        const double elapsed = engine::Time::ScaledTime() - *_removeStart;
        if (elapsed < RemoveAnimationTime) {
            // One second into the fade, alpha is 0.5.
            SetAlpha(1.0f - static_cast<float>(elapsed) / RemoveAnimationTime);
        } else {
            // Cleared first, so an OnDisable caused by the destruction finds no fade to cut short.
            _removeStart.reset();
            RemoveNow();
        }
        return;
    }
    if (_timing == nullptr) return;
    UpdateWorldPosition();
}

void MovingAgent::Remove() {
    if (_removedRaised) return;
    if (!GetGameObject().ActiveInHierarchy()) {
        RemoveNow();
        return;
    }
    if (!_removeStart) _removeStart = engine::Time::ScaledTime();
}

void MovingAgent::RemoveNow() {
    // Set before the event, so its handlers already read RemovalCompleted() as true.
    _removalCompleted = true;
    engine::Object::Destroy(GetGameObject());
    RaiseRemoved();
}

void MovingAgent::RaiseRemoved() {
    if (_removedRaised) return;
    // Set before the call, so a handler that calls Remove() returns at once instead of raising the
    // event again.
    _removedRaised = true;
    RemovedEvent.Invoke(this);
}

void MovingAgent::OnDisable() {
    // Disabled while fading out: the agent goes at once.
    if (_removeStart) {
        _removeStart.reset();
        engine::Object::Destroy(GetGameObject());
    }
}

void MovingAgent::OnDestroy() { RaiseRemoved(); }

}  // namespace kor
