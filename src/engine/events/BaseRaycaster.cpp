#include "engine/events/BaseRaycaster.h"

#include <algorithm>

namespace engine {

namespace {

struct LiveRaycasters {
    std::vector<BaseRaycaster*> list;
    std::uint64_t version = 0;
};

// Never destroyed: raycasters of objects that outlive main still leave it.
LiveRaycasters& Registry() {
    static auto* registry = new LiveRaycasters();
    return *registry;
}

}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::Live() { return Registry().list; }
std::uint64_t BaseRaycaster::LiveVersion() { return Registry().version; }

// An object dropped without being disabled first still leaves the list.
BaseRaycaster::~BaseRaycaster() {
    if (std::erase(Registry().list, this) > 0) ++Registry().version;
}

void BaseRaycaster::OnLiveChanged(bool live) {
    LiveRaycasters& registry = Registry();
    std::erase(registry.list, this);
    if (live) registry.list.push_back(this);
    ++registry.version;
}

}  // namespace engine
