/*
 * Turns dragging pointers into one pinch gesture, which a single finger or the held mouse button
 * can also drive as a pan. Each Process first lets the base module handle the pointers, then
 * ProcessTouchInput adds pointers that drag and removes lifted ones, and ProcessTouchPinch
 * measures the centre and distance of those left. The steps share one event object, whose Center
 * and Distance are also the baseline for the next frame's changes. Begin goes out with the first
 * pointer, End when the last one leaves, and both go to the target chosen at Begin.
 */
#include "islands/input/MultiTouchInputModule.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/PointerInput.h"
#include "islands/input/IPinchHandler.h"

namespace kor {

namespace {

enum class PinchStep { Begin, Pinch, End };

// Two fingers closer than this are taken as one point: the ratio of two such distances says
// nothing about a zoom and would blow the camera's zoom up to infinity.
constexpr float MinPinchDistance = 1.0f;

// The tolerance is relative, 1e-6 of the larger value, so 100 and 100.00005 count as equal.
// Against zero that part accepts only zero itself, which leaves the absolute limit to decide.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::fmax(std::fabs(a), std::fabs(b)) || std::fabs(a - b) < 1e-30f;
}

// Compares the squared distance, so points less than 1e-5 apart are equal.
bool Approximately(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

MultiTouchInputModule::MultiTouchInputModule() : _pinchEventData(nullptr) {}

void MultiTouchInputModule::Awake() { _hasTouch = true; }

// A pinch handler stands in when no drag handler is found, so an object that takes only pinches
// can still be dragged on.
engine::GameObject* MultiTouchInputModule::FindDragHandler(const engine::PointerEventData& data) const {
    if (engine::GameObject* handler = HandlerAtOrUnder<engine::IDragHandler>(data)) return handler;
    return HandlerAtOrUnder<IPinchHandler>(data);
}

float MultiTouchInputModule::ScrollDelta() { return engine::PointerInput::MouseScrollDelta().y; }

void MultiTouchInputModule::Process() {
    StandaloneInputModule::Process();
    std::vector<Candidate> candidates;
    const std::vector<engine::Touch>& touches = engine::PointerInput::Touches();
    if (!touches.empty()) {
        if (!_hasTouch) return;
        candidates.reserve(touches.size());
        for (const engine::Touch& touch : touches) {
            // Null data tells ProcessTouchInput that the finger has been lifted.
            candidates.push_back({touch.FingerId, touch.Phase == engine::TouchPhase::Began,
                                  GetPointerData(touch.FingerId, false)});
        }
    } else if (engine::PointerInput::MousePresent()) {
        // The held left button is a finger; once it is up it counts as lifted.
        const int id = engine::PointerEventData::MouseLeftId;
        const bool held = engine::PointerInput::GetMouseButton(0) && !engine::PointerInput::GetMouseButtonUp(0);
        // A released button passes only while it is still in the pinch, so that its null data can
        // end the gesture.
        if (!held && !InPinch(id)) return;
        candidates.push_back({id, engine::PointerInput::GetMouseButtonDown(0), held ? GetPointerData(id, false) : nullptr});
    } else {
        return;
    }
    // Membership is settled first: a pointer that joins or leaves resets the baseline before the
    // movement is measured against it.
    ProcessTouchInput(candidates);
    ProcessTouchPinch();
}

bool MultiTouchInputModule::InPinch(int pointerId) const {
    for (int id : _dragPointerData) {
        if (id == pointerId) return true;
    }
    return false;
}

void MultiTouchInputModule::RemoveFromPinch(int pointerId) {
    for (auto it = _dragPointerData.begin(); it != _dragPointerData.end(); ++it) {
        if (*it == pointerId) {
            _dragPointerData.erase(it);
            return;
        }
    }
}

// Averages the first two pointers that have data and ignores further fingers: (100, 200) and (300,
// 400) give (200, 300). With one pointer it is that pointer's position, with none zero.
engine::Vector2 MultiTouchInputModule::FindPinchCenter() const {
    engine::Vector2 sum;
    int counted = 0;
    for (int id : _dragPointerData) {
        if (counted == 2) break;
        auto* self = const_cast<MultiTouchInputModule*>(this);
        if (const engine::PointerEventData* data = self->GetPointerData(id, false)) {
            sum += data->Position;
            ++counted;
        }
    }
    return counted == 0 ? engine::Vector2{} : sum / static_cast<float>(counted);
}

// Uses the same two pointers as the centre. With fewer than two it returns 0, which
// ProcessTouchPinch reads as no measurable zoom.
float MultiTouchInputModule::FindPinchDistance() const {
    const engine::PointerEventData* first = nullptr;
    auto* self = const_cast<MultiTouchInputModule*>(this);
    for (int id : _dragPointerData) {
        const engine::PointerEventData* data = self->GetPointerData(id, false);
        if (data == nullptr) continue;
        if (first == nullptr) {
            first = data;
        } else {
            return engine::Vector2::Distance(first->Position, data->Position);
        }
    }
    return 0;
}

void MultiTouchInputModule::ProcessTouchInput(const std::vector<Candidate>& candidates) {
    for (const Candidate& candidate : candidates) {
        engine::PointerEventData* data = candidate.Data;
        if (data != nullptr) {
            // A pointer joins when it starts to drag, not when it is pressed, and the InPinch test
            // keeps it from being listed twice.
            if (data->Dragging && !InPinch(candidate.PointerId)) {
                _dragPointerData.push_back(candidate.PointerId);
                _pinchEventData.Pointers = static_cast<int>(_dragPointerData.size());
                // The new finger moves the centre at once. Taking that as the baseline, and
                // dropping the old velocity samples, keeps the jump from being reported as
                // movement.
                _pinchEventData.Center = FindPinchCenter();
                _pinchEventData.Delta = {};
                _pinchEventData.Velocity = {};
                _pinchEventData.Distance = FindPinchDistance();
                _pinchEventData.ScaleDelta = 1;
                ResetVelocityMeasurements();
                // Later fingers join the running gesture without another Begin and keep its
                // target.
                if (_pinchEventData.Pointers == 1) {
                    engine::GameObject* pressed = data->PointerPressRaycast.GetGameObject();
                    if (engine::GameObject* handler = engine::ExecuteEvents::GetEventHandler<IPinchHandler>(pressed)) {
                        pressed = handler;
                    } else if (engine::ExecuteEvents::CanHandle<IPinchHandler>(data->PointerDrag.Get())) {
                        // Pressed on an object that lets drags through: the pinch goes where the drag went.
                        pressed = data->PointerDrag.Get();
                    }
                    _pinchEventData.Target = pressed;
                    // The same event object serves every step, so it is reset before each send.
                    _pinchEventData.Reset();
                    Send(static_cast<int>(PinchStep::Begin));
                }
            }
            // A drag never ends in a click.
            if (data->Dragging && data->EligibleForClick) data->EligibleForClick = false;
        } else if (InPinch(candidate.PointerId)) {
            RemoveFromPinch(candidate.PointerId);
            _pinchEventData.Pointers = static_cast<int>(_dragPointerData.size());
            // With fingers at x = 100 and 300 the centre is 200; when the second lifts it becomes
            // 100. Without a new baseline the next Delta would be -100.
            _pinchEventData.Center = FindPinchCenter();
            // Velocity is left as last set, so OnEndPinch can still read it.
            _pinchEventData.Delta = {};
            _pinchEventData.Distance = FindPinchDistance();
            _pinchEventData.ScaleDelta = 1;
            if (!_dragPointerData.empty()) {
                ResetVelocityMeasurements();
            } else {
                _pinchEventData.Reset();
                Send(static_cast<int>(PinchStep::End));
            }
        }
    }
}

void MultiTouchInputModule::ProcessTouchPinch() {
    const engine::Vector2 previousCenter = _pinchEventData.Center;
    const float previousDistance = _pinchEventData.Distance;
    if (_pinchEventData.Pointers <= 0) return;
    _pinchEventData.Center = FindPinchCenter();
    _pinchEventData.Distance = FindPinchDistance();
    // Sampled before the early return below, so a finger that rests adds samples too and the
    // velocity falls instead of keeping its old value.
    AddVelocityMeasurement(_pinchEventData.Center, static_cast<float>(engine::Time::UnscaledTime()));
    if (Approximately(_pinchEventData.Center, previousCenter) &&
        Approximately(_pinchEventData.Distance, previousDistance)) {
        return;
    }
    _pinchEventData.Delta = _pinchEventData.Center - previousCenter;
    _pinchEventData.Velocity = GetVelocity();
    // Both distances must reach the minimum: 200 to 300 gives a ratio of 1.5, while 200 to 0.5, or
    // a pan with one finger, gives 1.
    const bool measurable = std::fabs(_pinchEventData.Distance) >= MinPinchDistance &&
                            std::fabs(previousDistance) >= MinPinchDistance;
    _pinchEventData.ScaleDelta = measurable ? _pinchEventData.Distance / previousDistance : 1.0f;
    _pinchEventData.Reset();
    Send(static_cast<int>(PinchStep::Pinch));
}

void MultiTouchInputModule::Send(int kind) {
    engine::GameObject* target = _pinchEventData.Target.Get();
    if (target == nullptr) return;
    switch (static_cast<PinchStep>(kind)) {
        case PinchStep::Begin:
            engine::ExecuteEvents::Execute(target, _pinchEventData, &IBeginPinchHandler::OnBeginPinch);
            break;
        case PinchStep::Pinch:
            engine::ExecuteEvents::Execute(target, _pinchEventData, &IPinchHandler::OnPinch);
            break;
        case PinchStep::End:
            engine::ExecuteEvents::Execute(target, _pinchEventData, &IEndPinchHandler::OnEndPinch);
            break;
    }
}

// A ring buffer. When it is full the start moves on by one and the count drops by one, so the
// write lands in the slot of the oldest sample: with N slots and start 0, the start becomes 1 and
// the index (1 + N - 1) % N = 0.
void MultiTouchInputModule::AddVelocityMeasurement(engine::Vector2 position, float time) {
    if (_velocityMeasurementCount == MaxVelocityMeasurementCount) {
        _velocityMeasurementStart = (_velocityMeasurementStart + 1) % MaxVelocityMeasurementCount;
        _velocityMeasurementCount = MaxVelocityMeasurementCount - 1;
    }
    _velocityMeasurements[(_velocityMeasurementStart + _velocityMeasurementCount) % MaxVelocityMeasurementCount] = {
        position, time};
    ++_velocityMeasurementCount;
}

void MultiTouchInputModule::ResetVelocityMeasurements() {
    _velocityMeasurementStart = 0;
    _velocityMeasurementCount = 0;
}

engine::Vector2 MultiTouchInputModule::GetVelocity() const {
    if (_velocityMeasurementCount < 2) return {};
    const VelocityMeasurement& oldest = _velocityMeasurements[_velocityMeasurementStart];
    const VelocityMeasurement& newest =
        _velocityMeasurements[(_velocityMeasurementStart + _velocityMeasurementCount - 1) % MaxVelocityMeasurementCount];
    const float dt = newest.Time - oldest.Time;
    // Two samples with the same time would divide by zero.
    if (Approximately(dt, 0.0f)) return {};
    return (newest.Position - oldest.Position) / dt;
}

}  // namespace kor
