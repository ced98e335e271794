// A bar of the heads-up display with its label (the city's happiness, population and jobs): a region
// element whose slider and text are set together.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "presentation/hud/HUDRegionElement.h"
#include "localization/ILocalizedString.h"
#include "localization/LocalizedText.h"

namespace kor {

class HUDProgressBar final : public HUDRegionElement {
public:
    HUDProgressBar() { SetReceivesFrameCalls(false); }

    // Scene side (not owned).
    void SetParts(LocalizedText* label, engine::Slider* progressBar) {
        _label = label;
        _progressBar = progressBar;
    }

    void UpdateProgress(float progress, ILocalizedStringPtr label) {
        if (LocalizedText* text = _label.Get()) text->SetLocalizedString(std::move(label));
        if (engine::Slider* slider = _progressBar.Get()) slider->SetValue(progress);
    }

private:
    engine::Handle<LocalizedText> _label;
    engine::Handle<engine::Slider> _progressBar;
};

}  // namespace kor
