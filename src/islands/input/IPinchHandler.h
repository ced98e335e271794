// Receivers of the pinch gesture: a component that implements one gets that event when its object
// is the pinch's target.
#pragma once

#include "engine/events/EventHandlers.h"

namespace kor {

class PinchEventData;

class IBeginPinchHandler : public virtual engine::IEventSystemHandler {
public:
    virtual void OnBeginPinch(PinchEventData& pinchEvent) = 0;
};

class IPinchHandler : public virtual engine::IEventSystemHandler {
public:
    virtual void OnPinch(PinchEventData& pinchEvent) = 0;
};

class IEndPinchHandler : public virtual engine::IEventSystemHandler {
public:
    virtual void OnEndPinch(PinchEventData& pinchEvent) = 0;
};

}  // namespace kor
