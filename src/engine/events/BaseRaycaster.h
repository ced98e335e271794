// Base of the components that find what a pointer is over. The event system asks every active and
// enabled raycaster and orders the hits: interface hits (screen-space canvases) before world hits,
// then by the raycaster's priority (higher first: a canvas's sorting order, a camera's depth; on a
// tie the later one in the scenes, which draws on top), then by each raycaster's own front-to-back
// order. The live raycasters (enabled, on an active object) are kept in a list as they come and go,
// so that a raycast does not search the scenes for them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/RaycastResult.h"

namespace engine {

class PointerEventData;

class BaseRaycaster : public Component {
public:
    enum class Layer { Interface = 0, World = 1 };

    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const = 0;
    virtual Layer RaycastLayer() const = 0;
    virtual float Priority() const = 0;
    // What the raycaster sees through changed when this value does (a camera moved or zoomed, the
    // screen changed size): a pointer standing still is over something else then.
    virtual std::uint64_t ViewKey() const = 0;

    // The live raycasters, in the order they went live.
    static const std::vector<BaseRaycaster*>& Live();
    // Bumped whenever a raycaster goes live or stops.
    static std::uint64_t LiveVersion();

protected:
    BaseRaycaster() { SetReceivesFrameCalls(false); }
    ~BaseRaycaster() override;

    void OnLiveChanged(bool live) final;
};

}  // namespace engine
