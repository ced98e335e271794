// What the platinum chest holds, in the chest contents popup: the worth of two gold chests, with
// boosts and gold drifting behind.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace kor {

class FlutteringImageSystem;
class Timing;

class TreasureChestContentsPlatinumElement final : public engine::Component {
public:
    struct Parts {
        engine::Text* Text = nullptr;
        FlutteringImageSystem* BoostFluttering = nullptr;
        FlutteringImageSystem* GoldFluttering = nullptr;
    };

    TreasureChestContentsPlatinumElement() { SetReceivesFrameCalls(false); }

    void SetParts(Parts parts) { _parts = parts; }
    // The clocks are not owned and outlive the element.
    void Initialize(const Timing& timing);
    void Enable();
    void Disable();

private:
    Parts _parts;
};

}  // namespace kor
