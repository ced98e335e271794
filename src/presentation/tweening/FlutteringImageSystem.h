// Small images drifting across a rectangle in one direction, endlessly (reward screens): the system
// keeps a pool of instances made from a template, spawns one at a random point of the entry edge
// after each random delay (animation clock), moves them all at a constant speed (unscaled clock) and
// puts each back into the pool once it has left the rectangle. When it starts it fills the rectangle
// at once, as if it had been running for one travel time.
//
// The pool is made at Initialize, sized for the densest flow (travel time over the shortest delay,
// rounded up) but never above MaximumPoolSize. A speed or a delay that is not above 0 would need an
// endless pool and an endless fill: such a system logs an error and does not play.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "presentation/tweening/FlutteringImage.h"

namespace kor {

class Timing;

class FlutteringImageSystem final : public engine::Component {
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    // Images at one time, whatever the configuration asks for.
    static constexpr int MaximumPoolSize = 256;

    FlutteringImageSystem() { SetReceivesFrameCalls(false); }

    void SetDirection(Direction direction) { _direction = direction; }
    // Rectangle units per second.
    void SetSpeed(float speed) { _speed = speed; }
    void SetSpawnDelays(float minimum, float maximum) {
        _spawnDelayMin = minimum;
        _spawnDelayMax = maximum;
    }
    // The image instances are made from (an object kept inactive; not owned).
    void SetTemplate(FlutteringImage* flutteringImageTemplate) { _flutteringImagePrefab = flutteringImageTemplate; }

    // Keeps the clocks (not owned), reads the rectangle's corners and fills the pool. Called once by
    // the screen that owns the system, before it plays.
    void Initialize(const Timing& timing);
    // Starts the flow: fills the rectangle, then spawns and moves (nothing if it plays already).
    void Play();
    // Ends the flow and takes every image off the screen.
    void Stop();

    bool IsPlaying() const { return _isPlaying; }
    // Seconds an image takes to cross the rectangle, fully outside at both ends.
    float TravelTime() const;
    std::size_t PoolCount() const { return _flutteringImagesPool.size(); }
    std::size_t ActiveCount() const { return _activeFlutteringImages.size(); }
    const std::vector<engine::Handle<FlutteringImage>>& ActiveImages() const { return _activeFlutteringImages; }
    // Whether speed and delays allow a flow (both above 0, the maximum delay not below the minimum).
    bool IsConfigurationValid() const;

    // Moves every active image by dt seconds (what the move routine does each frame).
    void MoveAll(float dt);
    // Takes an image from the pool to its starting place (what the spawn routine does).
    void Spawn();

private:
    FlutteringImage* MakeInstance();
    FlutteringImage* TakeFromPool();
    void ReturnToPool(FlutteringImage& image);
    void PlaceAtStart(FlutteringImage& image);
    // Moves one image; true when it left the rectangle and went back to the pool.
    bool Move(FlutteringImage& image, float dt);
    void Prewarm(float seconds);
    engine::Routine SpawnRoutine();
    engine::Routine MoveRoutine();

    Direction _direction = Direction::Up;
    float _speed = 100;
    float _spawnDelayMin = 0.1f;
    float _spawnDelayMax = 0.6f;
    engine::Handle<FlutteringImage> _flutteringImagePrefab;
    std::deque<engine::Handle<FlutteringImage>> _flutteringImagesPool;
    std::vector<engine::Handle<FlutteringImage>> _activeFlutteringImages;
    const Timing* _timing = nullptr;
    bool _isPlaying = false;
    engine::Vector3 _bottomLeft, _topLeft, _topRight, _bottomRight;
    engine::Coroutine _spawnRoutine;
    engine::Coroutine _moveRoutine;
    bool _warnedFull = false;
};

}  // namespace kor
