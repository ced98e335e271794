// How any view opens the building popup: with a placed building (its properties are the building's)
// or with building properties alone, and what to show. Opens at once over the modal background,
// dismissable, hiding all but the level, currency and population bars.
#pragma once

#include "buildings/KorBuilding.h"
#include "buildings/popup/BuildingPopupContent.h"
#include "engine/core/Handle.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class BuildingPopup;

class BuildingPopupRequest final : public PopupRequest {
public:
    BuildingPopupRequest(KorBuilding& building, BuildingPopupContent content);
    BuildingPopupRequest(const kor::BuildingProperties& properties, BuildingPopupContent content);

    KorBuilding* Building() const { return _building.Get(); }
    const kor::BuildingProperties* BuildingProperties() const { return _buildingProperties; }
    BuildingPopupContent Content() const { return _content; }

    bool IsValid() const override { return _buildingProperties != nullptr; }

private:
    engine::Handle<KorBuilding> _building;
    const kor::BuildingProperties* _buildingProperties;  // not owned: the configuration's
    BuildingPopupContent _content;
};

}  // namespace kor
