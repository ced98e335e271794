// A timeline track of the cinematic bars' coverage: the bars slide in and out of the view.
#pragma once

#include "islands/worldmap/platform/CinematicBars.h"
#include "presentation/tweening/TweenerTrack.h"

namespace kor {

class CinematicBarsCoverageTweenerTrack final : public tweening::TweenerTrack<CinematicBars, float> {
public:
    void UpdateComponentValue(float t) override {
        if (auto* c = TrackComponent()) c->SetCoverage(tweening::Interpolate(_from, _to, t));
    }

protected:
    void ResetDynamicFromValue() override {
        if (auto* c = TrackComponent()) _from = c->Coverage();
    }
};

}  // namespace kor
