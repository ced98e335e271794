/*
 * Keeps a list of requesters and masks the tiles' layer out of the raycaster from the first push
 * until the list is empty again. Initialize has to run before the first push, since the mask is
 * built from the layer number it looks up.
 */
#include "islands/input/IslandInput.h"

#include <algorithm>

#include "engine/core/LayerMask.h"
#include "engine/events/EventSystem.h"

namespace kor {

void IslandInput::Initialize() {
    if (engine::LayerMask::NameToLayer(GridObjectsLayerName) < 0) {
        engine::LayerMask::SetLayerName(DefaultGridObjectsLayer, GridObjectsLayerName);
    }
    _gridObjectsLayerID = engine::LayerMask::NameToLayer(GridObjectsLayerName);
}

void IslandInput::PushDisableIslandInteractionRequest(const void* requester) {
    _requesters.push_back(requester);
    if (engine::Physics2DRaycaster* raycaster = _islandRaycaster.Get()) {
        int mask = engine::LayerMask::Everything;
        // The id is -1 until a layer is found, and shifting by a negative count is undefined.
        if (_gridObjectsLayerID >= 0) mask &= ~(1 << _gridObjectsLayerID);
        raycaster->SetEventMask(mask);
    }
}

void IslandInput::PopDisableIslandInteractionRequest(const void* requester) {
    // Erases one entry, so a requester that pushed twice has to pop twice.
    auto it = std::find(_requesters.begin(), _requesters.end(), requester);
    if (it != _requesters.end()) _requesters.erase(it);
    if (_requesters.empty()) {
        if (engine::Physics2DRaycaster* raycaster = _islandRaycaster.Get()) {
            raycaster->SetEventMask(engine::LayerMask::Everything);
        }
    }
}

}  // namespace kor
