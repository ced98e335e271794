// The one gesture of the island: every finger that started to drag belongs to one pinch. One finger
// pans, two pan and zoom. The input module keeps one instance and sends it with each begin-pinch,
// pinch and end-pinch event.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/events/BaseEventData.h"

namespace kor {

class PinchEventData : public engine::BaseEventData {
public:
    using engine::BaseEventData::BaseEventData;

    // The object that receives the pinch, chosen by the first finger; none when nothing handles it.
    engine::Handle<engine::GameObject> Target;
    // Fingers in the pinch.
    int Pointers = 0;
    // Screen pixels: the centre of the first two fingers and its movement since the last event.
    engine::Vector2 Center;
    engine::Vector2 Delta;
    // Screen pixels per second: the centre's speed over the last frames.
    engine::Vector2 Velocity;
    // Screen pixels between the first two fingers (0 with fewer than two).
    float Distance = 0;
    // Distance over the previous distance; 1 when either is about 0.
    float ScaleDelta = 1;

    // Seven lines for logs, one per field.
    std::string ToString() const;
};

}  // namespace kor
