// Keeps the application at 30 frames per second, raised to 60 while anything holds an
// unlimited-frame-rate request (open popups that animate, a scrolling camera, a dragged preview).
// One per scene, surviving scene changes.
#pragma once

#include <vector>

#include "foundation/utilities/SingletonComponent.h"

namespace kor {

class FPSLimiter final : public SingletonComponent<FPSLimiter> {
public:
    static constexpr int LimitedFPSDefault = 30;
    static constexpr int UnlimitedFPSDefault = 60;

    int LimitedFPS() const { return _limitedFPS; }
    int UnlimitedFPS() const { return _unlimitedFPS; }

    // Raises the frame rate (when nobody held a request yet) and records the requester once.
    void PushUnlimitedFPSRequest(const void* requester);
    // Forgets the requester; back to the limited rate once nobody holds a request (also when this
    // requester held none).
    void PopUnlimitedFPSRequest(const void* requester);

protected:
    void Awake() override;

private:
    int _limitedFPS = LimitedFPSDefault;
    int _unlimitedFPS = UnlimitedFPSDefault;
    std::vector<const void*> _unlimitedFPSRequesters;  // non-owning: identities of the requesters
};

}  // namespace kor
