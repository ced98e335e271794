// The scene's input module: the engine's pointer events (press, release, click, drag), and on top of
// them one pinch made of every finger that has moved past the drag threshold. The pinch's centre and
// distance come from the two fingers that joined first; its velocity from the last three frames.
// On a desktop without touches the held left mouse button is the one finger (a drag pans), and the
// wheel reaches scroll handlers as usual.
#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/events/StandaloneInputModule.h"
#include "islands/input/PinchEventData.h"

namespace kor {

class MultiTouchInputModule : public engine::StandaloneInputModule {
public:
    static constexpr int MaxVelocityMeasurementCount = 3;
    static constexpr float ScrollScaleFactor = 0.1f;

    struct VelocityMeasurement {
        engine::Vector2 Position;
        float Time = 0;
    };

    MultiTouchInputModule();

    void Process() override;

    const PinchEventData& PinchEvent() const { return _pinchEventData; }

    // The average of the first two pointers (one: its position; none: (0, 0)).
    engine::Vector2 FindPinchCenter() const;
    // The distance of the first two pointers; 0 with fewer than two.
    float FindPinchDistance() const;

    void AddVelocityMeasurement(engine::Vector2 position, float time);
    void ResetVelocityMeasurements();
    engine::Vector2 GetVelocity() const;

    // The mouse wheel's vertical movement this frame.
    static float ScrollDelta();

protected:
    void Awake() override;
    // The drag handler, else the pinch handler (the island's pans start as drags of one finger).
    engine::GameObject* FindDragHandler(const engine::PointerEventData& data) const override;

private:
    // One pointer that could be in the pinch this frame: its id, whether it began now, and its data
    // (none when the engine has dropped it because the finger lifted).
    struct Candidate {
        int PointerId;
        bool Began;
        engine::PointerEventData* Data;
    };

    void ProcessTouchInput(const std::vector<Candidate>& candidates);
    void ProcessTouchPinch();
    bool InPinch(int pointerId) const;
    void RemoveFromPinch(int pointerId);
    void Send(int kind);

    PinchEventData _pinchEventData;
    VelocityMeasurement _velocityMeasurements[MaxVelocityMeasurementCount];
    int _velocityMeasurementStart = 0;
    int _velocityMeasurementCount = 0;
    // The fingers in the pinch, in the order they joined.
    std::vector<int> _dragPointerData;
    bool _hasTouch = false;
};

}  // namespace kor
