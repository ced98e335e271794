// A widget of the heads-up display that belongs to a region: its region tells it whether the region
// shows, and the element decides what that means for its object (the base shows the object exactly
// while the region shows; a currency bar also stays while coins fly to it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kor {

class HUDRegionElement : public engine::Component {
public:
    // Called by the element's region only.
    void SetRegionShowing(bool isShowing) {
        _regionShowing = isShowing;
        _regionSet = true;
        UpdateVisibility();
    }
    bool RegionShowing() const { return _regionShowing; }
    // Whether the region has shown or hidden the element yet.
    bool RegionSet() const { return _regionSet; }

    virtual void UpdateVisibility() { GetGameObject().SetActive(_regionShowing); }

private:
    // False until the region first shows or hides: until then the object keeps the scene's state.
    bool _regionShowing = false;
    bool _regionSet = false;
};

}  // namespace kor
