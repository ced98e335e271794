/*
 * Puts one surface type and its share into a single localized line of text; the label is created
 * once and only its text changes afterwards, so a row can be reused.
 */
#include "islands/worldmap/SurfaceTypeInfoView.h"

#include "islands/GridEnumExtensions.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/Label.h"

namespace kor {

void SurfaceTypeInfoView::Initialize(SurfaceType surfaceType, float amount) {
    if (_infoText == nullptr) {
        _infoText = &kit::Label::Localized("Info", GetGameObject(), {0, 0}, {1, 1}, 18);
    }
    _infoText->SetLocalizedString(Localization::Format(
        "{0} {1}", {Localization::Percentage(amount, 1), GridEnumExtensions::ToLocalizedString(surfaceType)}));
}

}  // namespace kor
