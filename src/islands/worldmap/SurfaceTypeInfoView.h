// One row of an island's surface breakdown on the world map: the share of one surface type, as
// "46.0% Grass" in the player's language.
#pragma once

#include "engine/core/Component.h"
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class LocalizedText;

class SurfaceTypeInfoView : public engine::Component {
public:
    SurfaceTypeInfoView() { SetReceivesFrameCalls(false); }

    // Builds its label on first use; amount is a fraction (0.46 shows as 46.0%).
    void Initialize(SurfaceType surfaceType, float amount);

private:
    LocalizedText* _infoText = nullptr;  // owned by a child of this object
};

}  // namespace kor
