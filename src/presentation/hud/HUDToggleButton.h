// A switch of the heads-up display (the magnifying glass, the upgrades): a button in its region whose
// "on" look (an object over the button) shows exactly while the switch it stands for is on.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "presentation/hud/HUDRegionElement.h"

namespace kor {

class HUDToggleButton : public HUDRegionElement {
public:
    // The object shown while the toggle is on (not owned: a child of the button).
    void SetActiveObject(engine::GameObject* object) { _activeObject = object; }
    engine::GameObject* ActiveObject() const { return _activeObject.Get(); }

    void SetActive(bool active) {
        if (engine::GameObject* object = _activeObject.Get()) object->SetActive(active);
    }
    bool IsActive() const {
        const engine::GameObject* object = _activeObject.Get();
        return object != nullptr && object->ActiveSelf();
    }

private:
    engine::Handle<engine::GameObject> _activeObject;
};

}  // namespace kor
