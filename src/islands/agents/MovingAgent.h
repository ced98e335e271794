// Base of every moving picture on an island (cars, boats, pedestrians, spline agents): its position,
// heading and speed, kept up to date from the game clock whenever it is read or a frame passes, so
// progress never depends on the frame rate; the choice of picture by heading; and removal with a
// two-second fade-out. An agent raises RemovedEvent once, whichever way it goes: a completed removal
// or the destruction of its object (with its island, or by anyone else), so no owner keeps a
// dangling entry.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "foundation/messaging/Event.h"

namespace engine {
class Sprite;
}

namespace kor {

class Timing;

class MovingAgent : public engine::Component {
public:
    using Sprites = std::vector<const engine::Sprite*>;

    // One picture of the agent (a single sprite or the frames of an animation) with the pictures of
    // its parts, mirrored or not.
    class MovingAgentSprite {
    public:
        struct ChildSprite {
            std::vector<const engine::Sprite*> sprites;
        };
        MovingAgentSprite(Sprites sprites, std::vector<ChildSprite> childSprites, bool flipped)
            : _sprites(std::move(sprites)), _childSprites(std::move(childSprites)), _flipped(flipped) {}
        const std::vector<const engine::Sprite*>& GetSprites() const { return _sprites; }
        const std::vector<ChildSprite>& ChildSprites() const { return _childSprites; }
        bool IsFlipped() const { return _flipped; }

    private:
        std::vector<const engine::Sprite*> _sprites;
        std::vector<ChildSprite> _childSprites;
        bool _flipped;
    };

    using RemovedEventHandler = Callback<void(MovingAgent* gridAgent)>;

    static constexpr float RemoveAnimationTime = 2.0f;

    // Template data: the pictures by heading sector, clockwise from 0 degrees.
    void SetAgentSprites(std::vector<MovingAgentSprite> sprites) { _sprites = std::move(sprites); }
    const std::vector<MovingAgentSprite>& AgentSprites() const { return _sprites; }

    // Keeps the clocks (not owned), brings position and heading up to date (the first time this
    // places the agent), moves the object there and sets its picture.
    void InitializeMovingAgent(Timing& timing);

    engine::Vector3 Position();
    float Angle();
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    virtual bool CanUpdate() const { return !_removeStart.has_value(); }
    bool IsRemoving() const { return _removeStart.has_value(); }
    // Whether the agent went by a completed removal (false: its object was destroyed otherwise).
    bool RemovalCompleted() const { return _removalCompleted; }

    // Starts the removal: at once when the object is not active, else a fade-out over
    // RemoveAnimationTime seconds of the engine's frame time, then the object is destroyed. A second
    // call while fading does nothing.
    void Remove();

    // The entry of the picture table for a heading: whole part of angle / (360 / N), modulo N.
    static int SpriteIndexFor(float angle, int count);

    Event<void(MovingAgent* gridAgent)> RemovedEvent;

protected:
    virtual void SetInitialPosition() = 0;
    virtual void UpdatePositionAndAngle(double deltaTime) = 0;
    virtual void SetSprites(const MovingAgentSprite& sprites) = 0;
    virtual void SetAlpha(float alpha) = 0;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Position and heading follow the game clock.
    void BringUpToDate();
    // Sets the picture for the current heading; nothing for an agent without pictures.
    void UpdateSprite();
    void UpdateWorldPosition();
    Timing* GetTiming() const { return _timing; }

    engine::Vector3 _position;
    float _angle = 0;

private:
    void RemoveNow();
    void RaiseRemoved();

    std::vector<MovingAgentSprite> _sprites;
    Timing* _timing = nullptr;  // not owned
    std::optional<double> _lastPositionUpdateTime;
    std::optional<double> _removeStart;
    float _speed = 0;
    bool _removedRaised = false;
    bool _removalCompleted = false;
};

}  // namespace kor
