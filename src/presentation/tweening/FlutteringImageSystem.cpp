/*
 * Initialize measures the rectangle and fills the pool, Play places a first set of images and
 * starts two coroutines, and those spawn and move images until Stop. An image is held by one of
 * two lists: the pool, where it is inactive, or the active list. TakeFromPool and ReturnToPool
 * carry it between them. Initialize must come before Play, because the coroutines read the clocks
 * through the pointer it stores.
 */
#include "presentation/tweening/FlutteringImageSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "foundation/time/DeltaTimeType.h"
#include "foundation/time/Timing.h"
#include "foundation/routines/WaitForAnimationTimeSeconds.h"

namespace kor {

// Comparisons with NaN are false, so NaN is refused too. An infinite minimum needs an infinite
// maximum to pass the ordering test, and that fails the last check, so all three values are finite
// when this returns true.
bool FlutteringImageSystem::IsConfigurationValid() const {
    return _speed > 0 && _spawnDelayMin > 0 && _spawnDelayMax >= _spawnDelayMin && std::isfinite(_speed) &&
           std::isfinite(_spawnDelayMax);
}

// The distance is the rectangle's length along the direction plus one whole image, since an image
// starts and ends just outside. A width of 400, a half width of 50 and a speed of 100 give (400 +
// 100) / 100 = 5 seconds. The template's extents stand for all instances; without a template they
// count as zero.
float FlutteringImageSystem::TravelTime() const {
    const FlutteringImage* prefab = _flutteringImagePrefab.Get();
    const engine::Vector3 e = prefab != nullptr ? prefab->Extents() : engine::Vector3{};
    if (!(_speed > 0)) return 0;
    if (_direction == Direction::Left || _direction == Direction::Right)
        return (_bottomRight.x - _bottomLeft.x + 2 * e.x) / _speed;
    return (_topLeft.y - _bottomLeft.y + 2 * e.y) / _speed;
}

void FlutteringImageSystem::Initialize(const Timing& timing) {
    // Only the address is kept, so the Timing object must outlive the flow.
    _timing = &timing;
    // The corners are read once here; a later change of the rectangle's size does not reach them.
    // Without a rect transform they all stay at zero.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform())) {
        const engine::Rect r = rect->GetRect();
        _bottomLeft = {r.XMin(), r.YMin(), 0};
        _topLeft = {r.XMin(), r.YMax(), 0};
        _topRight = {r.XMax(), r.YMax(), 0};
        _bottomRight = {r.XMax(), r.YMin(), 0};
    }
    if (!IsConfigurationValid()) {
        engine::Log::Error("FlutteringImageSystem " + Name() + ": the speed (" + std::to_string(_speed) +
                           ") and the spawn delays (" + std::to_string(_spawnDelayMin) + " to " +
                           std::to_string(_spawnDelayMax) + ") must be above 0; it will not play");
        return;
    }
    if (!_flutteringImagePrefab) {
        engine::Log::Error("FlutteringImageSystem " + Name() + ": no image template; it will not play");
        return;
    }
    // At most one image enters per shortest delay, so a travel time of 5 seconds and a delay of
    // 0.1 ask for 50 images.
    const double wanted = std::ceil(static_cast<double>(TravelTime()) / static_cast<double>(_spawnDelayMin));
    if (wanted > MaximumPoolSize) {
        engine::Log::Warning("FlutteringImageSystem " + Name() + ": a flow this dense needs " +
                             std::to_string(static_cast<long long>(wanted)) + " images; the pool keeps " +
                             std::to_string(MaximumPoolSize));
    }
    // The clamp is done on the double, before the conversion, because converting a value too large
    // for int is undefined.
    const int count = static_cast<int>(std::clamp(wanted, 0.0, static_cast<double>(MaximumPoolSize)));
    for (int i = 0; i < count; ++i) {
        FlutteringImage* image = MakeInstance();
        if (image == nullptr) break;
        // MakeInstance hands the image over active and initialised, so it is switched off before
        // it waits in the pool.
        image->GetGameObject().SetActive(false);
        _flutteringImagesPool.emplace_back(image);
    }
}

FlutteringImage* FlutteringImageSystem::MakeInstance() {
    const FlutteringImage* prefab = _flutteringImagePrefab.Get();
    if (prefab == nullptr) return nullptr;
    engine::GameObject& copy = engine::GameObject::Instantiate(prefab->GetGameObject(), &GetTransform());
    // The template is kept inactive, so the copy is switched on before its Initialize runs.
    copy.SetActive(true);
    auto* image = copy.GetComponent<FlutteringImage>();
    if (image != nullptr) image->Initialize();
    return image;
}

// Images leave at the front and return at the back, so they are used in turn. Initialize is not
// run again on reuse, and a still image keeps its first random scale. Handles whose image is gone
// are dropped on the way.
FlutteringImage* FlutteringImageSystem::TakeFromPool() {
    FlutteringImage* image = nullptr;
    while (!_flutteringImagesPool.empty() && image == nullptr) {
        image = _flutteringImagesPool.front().Get();
        _flutteringImagesPool.pop_front();
    }
    if (image != nullptr) {
        image->GetGameObject().SetActive(true);
    } else {
        // Never beyond the cap: the flow thins out instead.
        if (_activeFlutteringImages.size() >= static_cast<std::size_t>(MaximumPoolSize)) {
            // The flag limits this to one message per system, as a full flow would otherwise log
            // at every spawn.
            if (!_warnedFull) engine::Log::Warning("FlutteringImageSystem " + Name() + ": all images are in use");
            _warnedFull = true;
            return nullptr;
        }
        // An empty pool below the cap grows by one image, which joins the pool when it returns.
        image = MakeInstance();
        if (image == nullptr) return nullptr;
        const FlutteringImage* prefab = _flutteringImagePrefab.Get();
        engine::Log::Warning("There were not enough " + (prefab != nullptr ? prefab->Name() : std::string()) +
                             " instances available in the pool.");
    }
    _activeFlutteringImages.emplace_back(image);
    return image;
}

void FlutteringImageSystem::ReturnToPool(FlutteringImage& image) {
    image.GetGameObject().SetActive(false);
    // Expired handles are removed along with this image, so the active list can shrink by more
    // than one entry.
    std::erase_if(_activeFlutteringImages, [&](const auto& h) { return h.Get() == &image || !h; });
    _flutteringImagesPool.emplace_back(&image);
}

// The image's centre goes half its size outside the entry edge, at a random point along it. Moving
// left with the right edge at 200 and a half width of 50, it starts at x = 250.
void FlutteringImageSystem::PlaceAtStart(FlutteringImage& image) {
    const engine::Vector3 e = image.Extents();
    const float r = engine::Random::Value();
    engine::Vector3 p;
    switch (_direction) {
        case Direction::Left:
            p = {_bottomRight.x + e.x, _bottomRight.y + (_topRight.y - _bottomRight.y) * r, 0};
            break;
        case Direction::Right:
            p = {_bottomLeft.x - e.x, _bottomLeft.y + (_topLeft.y - _bottomLeft.y) * r, 0};
            break;
        case Direction::Up:
            p = {_bottomLeft.x + (_bottomRight.x - _bottomLeft.x) * r, _bottomLeft.y - e.y, 0};
            break;
        case Direction::Down:
            p = {_topLeft.x + (_topRight.x - _topLeft.x) * r, _topLeft.y + e.y, 0};
            break;
    }
    // Interface elements keep their place through the anchored position; the rectangle's corners
    // are in the system's own space, around its pivot, so the image is anchored at its middle.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&image.GetTransform())) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        const auto* parent = rect->ParentRect();
        // With the pivot in the bottom left corner of a 400 by 200 parent, the centre is (200,
        // 100), and a place of (450, 50) becomes the anchored position (250, -50).
        const engine::Vector2 centre = parent != nullptr ? parent->GetRect().Center() : engine::Vector2{};
        rect->SetAnchoredPosition({p.x - centre.x, p.y - centre.y});
    } else {
        image.GetTransform().SetLocalPosition(p);
    }
}

// The new place is tested before it is written. An image is gone once its trailing edge reaches
// the exit edge: moving right with that edge at 200 and a half width of 50, this happens at x =
// 250.
bool FlutteringImageSystem::Move(FlutteringImage& image, float dt) {
    const engine::Vector3 e = image.Extents();
    engine::Vector3 step;
    switch (_direction) {
        case Direction::Left: step = {-1, 0, 0}; break;
        case Direction::Right: step = {1, 0, 0}; break;
        case Direction::Up: step = {0, 1, 0}; break;
        case Direction::Down: step = {0, -1, 0}; break;
    }
    const engine::Vector3 p = image.GetTransform().LocalPosition() + step * (_speed * dt);
    bool gone = false;
    switch (_direction) {
        case Direction::Left: gone = p.x + e.x <= _bottomLeft.x; break;
        case Direction::Right: gone = p.x - e.x >= _bottomRight.x; break;
        case Direction::Up: gone = p.y - e.y >= _topLeft.y; break;
        case Direction::Down: gone = p.y + e.y <= _bottomLeft.y; break;
    }
    if (gone) {
        ReturnToPool(image);
        return true;
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&image.GetTransform())) {
        // The same step is added to the anchored position, as writing p here would mix two
        // different origins.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2{step.x, step.y} * (_speed * dt));
    } else {
        image.GetTransform().SetLocalPosition(p);
    }
    return false;
}

void FlutteringImageSystem::Spawn() {
    if (FlutteringImage* image = TakeFromPool()) PlaceAtStart(*image);
}

void FlutteringImageSystem::MoveAll(float dt) {
    // Last to first: an image going back to the pool does not disturb the walk.
    for (std::size_t i = _activeFlutteringImages.size(); i-- > 0;) {
        // Returning one image may also have removed expired entries, which can leave the index
        // past the end.
        if (i >= _activeFlutteringImages.size()) continue;
        if (FlutteringImage* image = _activeFlutteringImages[i].Get()) Move(*image, dt);
    }
}

// The oldest image comes first and moves farthest. With 5 seconds and a first delay of 0.5, the
// first image is advanced by 4.5 seconds; the one whose delay uses up the rest stays at the entry
// edge.
void FlutteringImageSystem::Prewarm(float seconds) {
    // Each image the flow would have spawned over the last `seconds`, advanced by its age. The
    // delays are above 0 (checked before), so this ends; the pool's cap bounds it as well.
    int spawned = 0;
    while (seconds > 0 && spawned < MaximumPoolSize) {
        const float d = engine::Random::Range(_spawnDelayMin, _spawnDelayMax);
        FlutteringImage* image = TakeFromPool();
        if (image == nullptr) break;
        ++spawned;
        PlaceAtStart(*image);
        seconds -= d;
        if (seconds > 0) Move(*image, seconds);
    }
}

void FlutteringImageSystem::Play() {
    if (_isPlaying) return;
    if (_timing == nullptr || !IsConfigurationValid() || !_flutteringImagePrefab) {
        engine::Log::Error("FlutteringImageSystem " + Name() +
                           ": cannot play (not initialised, no template, or a speed or delay not above 0)");
        return;
    }
    _isPlaying = true;
    // The fill runs before the coroutines start, so neither of them works on a half-filled
    // rectangle.
    Prewarm(TravelTime());
    _spawnRoutine = StartCoroutine(SpawnRoutine());
    _moveRoutine = StartCoroutine(MoveRoutine());
}

// The coroutines end first, so nothing spawns or moves while the images go back. The pool is kept,
// and Play can start again without Initialize.
void FlutteringImageSystem::Stop() {
    _isPlaying = false;
    if (_spawnRoutine.IsRunning()) StopCoroutine(_spawnRoutine);
    if (_moveRoutine.IsRunning()) StopCoroutine(_moveRoutine);
    _spawnRoutine = {};
    _moveRoutine = {};
    for (std::size_t i = _activeFlutteringImages.size(); i-- > 0;) {
        if (FlutteringImage* image = _activeFlutteringImages[i].Get()) ReturnToPool(*image);
    }
    // What is left here are handles whose image no longer exists.
    _activeFlutteringImages.clear();
}

engine::Routine FlutteringImageSystem::SpawnRoutine() {
    for (;;) {
        // The wait comes before the first spawn, as Play has already filled the rectangle. Each
        // round draws a new delay, and the loop ends only when the coroutine is stopped.
        co_yield WaitForAnimationTimeSeconds(*_timing, engine::Random::Range(_spawnDelayMin, _spawnDelayMax));
        Spawn();
    }
}

engine::Routine FlutteringImageSystem::MoveRoutine() {
    for (;;) {
        // Yielding first leaves the images at their filled-in places until the next frame.
        co_yield engine::NextFrame();
        MoveAll(_timing->GetDeltaTime(DeltaTimeType::Unscaled));
    }
}

}  // namespace kor
