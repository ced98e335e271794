/*
 * Pinch, pointer and wheel events write straight to the camera, while LateUpdate first pulls an
 * overstretched zoom back to its limit and then advances the animation held by the base class. The
 * limits read backwards: _maxZoom is the smallest orthographic size, the closest view, and MinZoom
 * the largest. Moves are followed by RestrictToBounds, which may change the size as well as the
 * position. Initialize has to run first, since it supplies the clock, the bounds and the event
 * subscriptions.
 */
#include "islands/camera/IslandCameraOperator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/events/PointerEventData.h"
#include "foundation/time/Timing.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/IslandInput.h"
#include "islands/input/MultiTouchInputModule.h"

namespace kor {

namespace {

// The tolerance is a millionth of the larger value. Against 0 that part passes only for 0 itself,
// so there the tiny absolute floor decides.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::fmax(std::fabs(a), std::fabs(b)) || std::fabs(a - b) < 1e-30f;
}

// The screen's diagonal in inches at which the zoom limit is the default zoom.
constexpr float ReferenceDiagonalInches = 15.297966f;

}  // namespace

// A dpi of zero or less is read as 96. A 1920 by 1080 screen at 300 dpi has a diagonal of about
// 2203 pixels or 7.34 inches, 0.48 of the reference, which gives 312; at 96 dpi the result would
// be 975 and is clamped to 400.
float IslandCameraOperator::MaxZoomForScreen(int width, int height, float dpi) {
    const float density = dpi > 0 ? dpi : 96.0f;
    const float diagonal = std::sqrt(static_cast<float>(width) * width + static_cast<float>(height) * height);
    return std::clamp(diagonal / density / ReferenceDiagonalInches * DefaultZoomSize, HighDPIScreenMaxZoom,
                      LowDPIScreenMinZoom);
}

void IslandCameraOperator::Initialize(IslandInput* islandInput, const IslandSetup::Bounds& islandBounds,
                                      KorExpansions* expansions, IsometricGrid* isometricGrid, Timing& timing) {
    InitializeCameraOperator(timing);
    _islandInput = islandInput;
    _expansions = expansions;
    _isometricGrid = isometricGrid;
    _pinching = false;
    // Remembered before any move, because the destination animation writes this depth on each
    // frame until its last.
    if (engine::Camera* camera = _cameraToOperate.Get()) _cameraZ = camera->GetTransform().Position().z;
    _maxZoom = MaxZoomForScreen(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
    _centerZoom = (_maxZoom + MinZoom) * 0.5f;
    // The bounds and _centerZoom must be set before the initial placement, which clamps to the one
    // and zooms to the other.
    SetCameraBounds(islandBounds);
    SetInitialCameraPosition();
    if (islandInput != nullptr) {
        // Unsubscribe binds the same five methods to take them off again, so a handler added here
        // needs its counterpart there.
        islandInput->BeginPinchEvent += Callback<void(PinchEventData&)>::Bind(this, &IslandCameraOperator::OnBeginPinch);
        islandInput->PinchEvent += Callback<void(PinchEventData&)>::Bind(this, &IslandCameraOperator::OnPinch);
        islandInput->EndPinchEvent += Callback<void(PinchEventData&)>::Bind(this, &IslandCameraOperator::OnEndPinch);
        islandInput->PointerDownEvent +=
            Callback<void(engine::PointerEventData&)>::Bind(this, &IslandCameraOperator::OnPointerDown);
        islandInput->ScrollEvent += Callback<void(engine::PointerEventData&)>::Bind(this, &IslandCameraOperator::OnScroll);
    }
}

// Clearing the handle at the end makes a second call do nothing.
void IslandCameraOperator::Unsubscribe() {
    IslandInput* input = _islandInput.Get();
    if (input == nullptr) return;
    input->BeginPinchEvent -= Callback<void(PinchEventData&)>::Bind(this, &IslandCameraOperator::OnBeginPinch);
    input->PinchEvent -= Callback<void(PinchEventData&)>::Bind(this, &IslandCameraOperator::OnPinch);
    input->EndPinchEvent -= Callback<void(PinchEventData&)>::Bind(this, &IslandCameraOperator::OnEndPinch);
    input->PointerDownEvent -= Callback<void(engine::PointerEventData&)>::Bind(this, &IslandCameraOperator::OnPointerDown);
    input->ScrollEvent -= Callback<void(engine::PointerEventData&)>::Bind(this, &IslandCameraOperator::OnScroll);
    _islandInput = nullptr;
}

void IslandCameraOperator::OnDestroy() {
    Unsubscribe();
    // The base version has to run too, as it withdraws the frame rate request.
    CameraOperator::OnDestroy();
}

// Never returns zero, because Aspect and the input handlers divide by it: a missing camera or an
// empty rectangle counts as one pixel.
float IslandCameraOperator::PixelWidth() const {
    const engine::Camera* camera = _cameraToOperate.Get();
    const float w = camera != nullptr ? camera->PixelRect().width : 0;
    return w > 0 ? w : 1;
}

float IslandCameraOperator::PixelHeight() const {
    const engine::Camera* camera = _cameraToOperate.Get();
    const float h = camera != nullptr ? camera->PixelRect().height : 0;
    return h > 0 ? h : 1;
}

float IslandCameraOperator::Aspect() const { return PixelWidth() / PixelHeight(); }

float IslandCameraOperator::Zoom() const {
    const engine::Camera* camera = _cameraToOperate.Get();
    return camera != nullptr ? camera->OrthographicSize() : 0;
}

// Only the island's bounds can trim the size here; the limits _maxZoom and MinZoom are not
// applied, so a caller that needs them clamps first.
void IslandCameraOperator::SetZoom(float zoom) {
    engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr || !std::isfinite(zoom) || zoom <= 0) return;
    camera->SetOrthographicSize(zoom);
    RestrictToBounds();
}

engine::Vector2 IslandCameraOperator::CameraPosition() const {
    const engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr) return {};
    const engine::Vector3 p = camera->GetTransform().Position();
    return {p.x, p.y};
}

// Keeps the camera's depth and does not clamp to the bounds. RestrictToBounds itself ends in this
// method, so clamping here would recurse; callers do it afterwards.
void IslandCameraOperator::SetCameraPosition(engine::Vector2 position) {
    engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    engine::Transform& transform = camera->GetTransform();
    transform.SetPosition({position.x, position.y, transform.Position().z});
}

void IslandCameraOperator::SetCameraBounds(const IslandSetup::Bounds& bounds) {
    _boundsCenter = {bounds.Center.x, bounds.Center.y};
    // Extents are half sizes, while RestrictToBounds works with the full width and height.
    _boundsSize = {bounds.Extents.x * 2, bounds.Extents.y * 2};
}

void IslandCameraOperator::SetPosition(engine::Vector2 position) {
    StopAnimation();
    SetCameraPosition(position);
    RestrictToBounds();
}

void IslandCameraOperator::AlignWithCamera(const engine::Camera& camera) {
    engine::Camera* own = _cameraToOperate.Get();
    if (own == nullptr || own == &camera) return;
    StopAnimation();
    const engine::Vector3 position = camera.GetTransform().Position();
    SetCameraPosition({position.x, position.y});
    own->GetTransform().SetLocalEulerAngles(camera.GetTransform().EulerAngles());
    // The size is set directly, not through SetZoom, so that the bounds are applied once, after
    // position, rotation and size have all been taken over.
    if (std::isfinite(camera.OrthographicSize()) && camera.OrthographicSize() > 0)
        own->SetOrthographicSize(camera.OrthographicSize());
    RestrictToBounds();
}

// Fits the width first, then the height; the second step can only shrink the view, so the width
// still fits. With a box of 3000 by 1000, an aspect of 2 and a zoom of 800, the view of 3200 by
// 1600 becomes 3000 by 1500, then 2000 by 1000 with a zoom of 500. A camera 900 right of the box's
// centre is then moved back to 500 right of it.
void IslandCameraOperator::RestrictToBounds() {
    engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr) return;
    const float aspect = Aspect();
    float zoom = camera->OrthographicSize();
    float h = 2 * zoom;
    float w = h * aspect;
    if (w > _boundsSize.x) {
        w = _boundsSize.x;
        h = w / aspect;
        zoom = h / 2;
    }
    if (h > _boundsSize.y) {
        h = _boundsSize.y;
        zoom = h / 2;
        w = h * aspect;
    }
    // A box without height leads to a zoom of 0, which is not written: the camera keeps its size.
    if (zoom != camera->OrthographicSize() && zoom > 0) camera->SetOrthographicSize(zoom);
    engine::Vector2 p = CameraPosition();
    const float left = _boundsCenter.x - _boundsSize.x / 2, right = _boundsCenter.x + _boundsSize.x / 2;
    const float bottom = _boundsCenter.y - _boundsSize.y / 2, top = _boundsCenter.y + _boundsSize.y / 2;
    // The view is no larger than the box by now, so correcting one edge cannot push the opposite
    // edge out.
    if (p.x - w / 2 < left) p.x = left + w / 2;
    if (p.x + w / 2 > right) p.x = right - w / 2;
    if (p.y - h / 2 < bottom) p.y = bottom + h / 2;
    if (p.y + h / 2 > top) p.y = top - h / 2;
    SetCameraPosition(p);
}

// Averages the centres of the unlocked blocks in grid coordinates and converts the mean to world
// space once. Each block weighs the same whatever its size: two 10 by 10 blocks with origins (0,
// 0) and (10, 0) have centres (5, 5) and (15, 5), so the camera goes to (10, 5).
void IslandCameraOperator::SetInitialCameraPosition() {
    GridPoint sum(0, 0);
    int count = 0;
    const KorExpansions* expansions = _expansions.Get();
    if (expansions != nullptr) {
        for (const ExpansionBlock* block : expansions->AllBlocks()) {
            if (!block->Unlocked()) continue;
            sum.U += block->Origin().u + block->Size().u * 0.5f;
            sum.V += block->Origin().v + block->Size().v * 0.5f;
            ++count;
        }
    }
    const IsometricGrid* grid = _isometricGrid.Get();
    if (count > 0 && grid != nullptr) {
        const engine::Vector3 world =
            grid->GetWorldPositionForGridPoint(GridPoint(sum.U / static_cast<float>(count), sum.V / static_cast<float>(count)));
        SetPosition({world.x, world.y});
    } else {
        // With no unlocked block, or no grid to convert with, the middle of the bounds serves
        // instead.
        SetPosition(_boundsCenter);
    }
    // Has to come after SetPosition, which stops any animation. With a _maxZoom of 400 the glide
    // runs from 1000 to 700.
    ZoomTo(_centerZoom, MinZoom, 1.2f);
}

// Adding the result to the size lands on the limit that was crossed: with a _maxZoom of 400, a
// size of 350 gives 50 and a size of 1100 gives -100.
float IslandCameraOperator::CalculateZoomOffset(float orthoSize) const {
    if (orthoSize < _maxZoom) return _maxZoom - orthoSize;
    if (orthoSize > MinZoom) return MinZoom - orthoSize;
    return 0;
}

// The result keeps the sign of the stretch and grows ever more slowly towards zoomRange. A stretch
// of 50 with a range of 600 gives (1 - 1 / (50 / 900 + 1)) * 600, about 31.6.
float IslandCameraOperator::DampenOffset(float overStretching, float zoomRange) {
    if (Approximately(overStretching, 0)) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) / (zoomRange * ZoomStiffness) + 1)) * zoomRange * sign;
}

// Also drops a pinch under way: its further steps stay ignored, even when input returns, until a
// new pinch begins.
void IslandCameraOperator::PushDisableInputRequest(const void* requester) {
    _disableInputRequests.push_back(requester);
    _inputEnabled = false;
    _pinching = false;
}

// Removes one entry per call, so a requester that pushed twice must pop twice, and an unknown one
// changes nothing. Input returns when the list is empty.
void IslandCameraOperator::PopDisableInputRequest(const void* requester) {
    auto it = std::find(_disableInputRequests.begin(), _disableInputRequests.end(), requester);
    if (it == _disableInputRequests.end()) return;
    _disableInputRequests.erase(it);
    _inputEnabled = _disableInputRequests.empty();
}

void IslandCameraOperator::OnPointerDown(engine::PointerEventData&) {
    if (!_inputEnabled) return;
    StopAnimation();
}

void IslandCameraOperator::OnBeginPinch(PinchEventData&) {
    if (!_inputEnabled) return;
    _pinching = true;
    // From here on this holds the size the fingers ask for, without damping. Working from the
    // camera's damped size instead would damp the same stretch again at each step.
    _pinchingOrthoSize = Zoom();
    // StopAnimation leaves the frame rate request of a timed animation in place, so a new one is
    // raised only when nothing was running.
    if (Mode() == AnimationMode::None) {
        RequestUnlimitedFrameRate();
    } else {
        StopAnimation();
    }
}

void IslandCameraOperator::OnPinch(PinchEventData& pinchEvent) {
    if (!_inputEnabled || !_pinching) return;
    // A step whose scale cannot be measured (the fingers on one point) still pans.
    float scaleDelta = pinchEvent.ScaleDelta;
    if (!std::isfinite(scaleDelta) || scaleDelta <= 0) scaleDelta = 1;
    const engine::Vector2 center = pinchEvent.Center, delta = pinchEvent.Delta;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;

    // Fingers moving apart give a scale above 1 and thus a closer view: 500 at a scale of 1.25
    // becomes 400.
    _pinchingOrthoSize = _pinchingOrthoSize / scaleDelta;
    const float over = CalculateZoomOffset(_pinchingOrthoSize);
    // Zooming out too far gets half the range and so gives way less: with limits of 400 and 1000
    // the range is 600 on the close side and 300 on the far side.
    const float range = over < 0 ? (MinZoom - _maxZoom) * 0.5f : MinZoom - _maxZoom;
    const float damp = DampenOffset(over, range);

    const float s = Zoom();
    const float h = 2 * s, w = h * Aspect();
    const engine::Vector2 p = CameraPosition();
    // The world point under the pinch centre, found from the view as it was before this step's
    // zoom.
    const float px = p.x - w / 2 + w * center.x / PixelWidth();
    const float py = p.y - h / 2 + h * center.y / PixelHeight();
    // The camera moves against the fingers, so the land follows them. The second term draws it
    // towards the pinch point when zooming in: with the camera at 100, the point at 200 and a
    // scale of 1.25 it adds -100 * -0.25 = 25.
    SetCameraPosition({p.x - w * delta.x / PixelWidth() + (p.x - px) * (1 - scaleDelta),
                       p.y - h * delta.y / PixelHeight() + (p.y - py) * (1 - scaleDelta)});
    // The wanted size plus over is the limit itself, and damp lets the view pass it a little: 350
    // wanted against a limit of 400 shows about 368.4. Within the limits both are 0.
    if (engine::Camera* camera = _cameraToOperate.Get()) camera->SetOrthographicSize(_pinchingOrthoSize + over - damp);
    RestrictToBounds();
}

// A fast release passes the unlimited frame rate on to the fling, which withdraws it when it fades
// out. Otherwise it is withdrawn once no pointer is left. Clearing _pinching lets the zoom spring
// back from the next LateUpdate.
void IslandCameraOperator::OnEndPinch(PinchEventData& pinchEvent) {
    if (!_inputEnabled) return;
    const engine::Vector2 v = pinchEvent.Velocity;
    if (Mode() == AnimationMode::None && v.Magnitude() >= VelocityStartMagnitudeThreshold) {
        SetVelocityAnimation({v.x, v.y, 0});
    } else if (pinchEvent.Pointers <= 0) {
        WithdrawUnlimitedFrameRate();
    }
    _pinching = false;
}

void IslandCameraOperator::OnScroll(engine::PointerEventData& eventData) {
    if (!_inputEnabled || _pinching) return;
    const float steps = eventData.ScrollDelta.y;
    if (!std::isfinite(steps) || steps == 0) return;
    StopAnimation();
    const float from = Zoom();
    // The floor of 0.1 keeps a large wheel step from turning the size zero or negative. Unlike a
    // pinch, the wheel stops hard at the limits.
    const float to = std::clamp(from * std::max(0.1f, 1 - MultiTouchInputModule::ScrollScaleFactor * steps), _maxZoom,
                                MinZoom);
    if (to == from) return;
    // Keep the world point under the pointer where it is.
    const float h = 2 * from, w = h * Aspect();
    const engine::Vector2 p = CameraPosition();
    const float px = p.x - w / 2 + w * eventData.Position.x / PixelWidth();
    const float py = p.y - h / 2 + h * eventData.Position.y / PixelHeight();
    const float k = to / from;
    // The camera's distance to the pointer's world point shrinks with the view: from 500 to 400, k
    // is 0.8, and a camera at 100 with the point at 200 moves to 120. This comes before SetZoom,
    // whose bounds check must see the new position.
    SetCameraPosition({px + (p.x - px) * k, py + (p.y - py) * k});
    SetZoom(to);
}

void IslandCameraOperator::LateUpdate() {
    const Timing* timing = GetTiming();
    if (timing == nullptr) return;
    // The spring rests while a pinch lasts, as it would pull against the fingers.
    if (!_pinching) ElasticZoomReturn(timing->GetDeltaTime(DeltaTimeType::Animation));
    if (HandleAnimations()) RestrictToBounds();
}

// Takes one step of a critically damped spring towards the limit that was crossed, where e
// approximates exp(-x). No speed is kept between frames, so each step starts from rest. Within the
// limits the offset is 0 and nothing happens.
void IslandCameraOperator::ElasticZoomReturn(float deltaTime) {
    const float zoom = Zoom();
    const float offset = CalculateZoomOffset(zoom);
    if (Approximately(offset, 0) || deltaTime <= 0) return;
    const float omega = 2 / ZoomElasticity;
    const float x = omega * deltaTime;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float target = zoom + offset;
    const float change = -offset;
    const float temp = omega * change * deltaTime;
    float velocity = -omega * temp * e;
    float smoothed = target + (change + temp) * e;
    // Passing the target ends the step on it.
    if ((target - zoom > 0) == (smoothed > target)) {
        smoothed = target;
        velocity = 0;
    }
    if (engine::Camera* camera = _cameraToOperate.Get()) camera->SetOrthographicSize(smoothed + velocity);
    RestrictToBounds();
}

// Turns a speed in pixels into world units, negated so that the land glides on the way the fingers
// went. With a size of 500 and 1000 pixels of height, one pixel is one unit: a y speed of 300 over
// 0.02 moves the camera down by 6. LateUpdate applies the bounds afterwards.
void IslandCameraOperator::OnVelocityAnimation(engine::Vector3 velocity, float deltaTime) {
    const float s = Zoom();
    const engine::Vector2 p = CameraPosition();
    SetCameraPosition({p.x + 2 * s * Aspect() * (-velocity.x * deltaTime / PixelWidth()),
                       p.y + 2 * s * (-velocity.y * deltaTime / PixelHeight())});
}

void IslandCameraOperator::OnDestinationAnimation(float progress, bool inProgress, engine::Vector2 fromPosition,
                                                  engine::Vector2 toPosition) {
    engine::Camera* camera = _cameraToOperate.Get();
    if (camera == nullptr) return;
    // The last frame takes the destination itself, so no rounding error from the interpolation
    // remains.
    const engine::Vector2 p = inProgress ? fromPosition + (toPosition - fromPosition) * progress : toPosition;
    const float z = inProgress ? _cameraZ : camera->GetTransform().Position().z;
    camera->GetTransform().SetPosition({p.x, p.y, z});
}

// Going through SetZoom applies the bounds on each frame, so a small island may hold the view
// closer than the animation asks.
void IslandCameraOperator::OnZoomAnimation(float progress, bool inProgress, float fromZoom, float toZoom) {
    SetZoom(inProgress ? fromZoom + (toZoom - fromZoom) * progress : toZoom);
}

}  // namespace kor
