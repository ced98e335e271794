#include "islands/worldmap/SurfaceTypeInfoView.h"

#include "islands/GridEnumExtensions.h"
#include "islands/worldmap/WorldMapWidgets.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"

namespace kor {

void SurfaceTypeInfoView::Initialize(SurfaceType surfaceType, float amount) {
    if (_infoText == nullptr) {
        _infoText = &worldmap_widgets::Label("Info", GetGameObject(), {0, 0}, {1, 1}, 18, worldmap_widgets::InkColor);
    }
    _infoText->SetLocalizedString(Localization::Format(
        "{0} {1}", {Localization::Percentage(amount, 1), GridEnumExtensions::ToLocalizedString(surfaceType)}));
}

}  // namespace kor
