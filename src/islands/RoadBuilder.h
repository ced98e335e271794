// The island's road editing mode. What it announces: each road tile added to or taken off the
// island, and each applied edit with its counts.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "foundation/messaging/Event.h"
#include "islands/Road.h"

namespace kor {

class RoadBuilder : public engine::Component {
public:
    using RoadBuiltEventHandler = Callback<void(Road* road)>;
    using RoadRemovedEventHandler = Callback<void(Road* road)>;
    using RoadsAppliedEventHandler = Callback<void(std::int32_t added, std::int32_t removed)>;

    Event<void(Road* road)> RoadBuiltEvent;
    Event<void(Road* road)> RoadRemovedEvent;
    Event<void(std::int32_t added, std::int32_t removed)> RoadsAppliedEvent;
};

}  // namespace kor
