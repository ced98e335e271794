#include "presentation/hud/ProgressOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/time/ITimedProgress.h"
#include "foundation/values/TimeSpan.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

void ProgressOverlay::SetParts(engine::RectTransform* barRoot, engine::Image* progress, LocalizedText* timer) {
    _barRoot = barRoot;
    _progress = progress;
    _timer = timer;
}

void ProgressOverlay::Initialize(const ITimedProgress* process) {
    _process = process;
    _shownSeconds = -1;
    Refresh();
}

void ProgressOverlay::Initialize(const ITimedProgress* process, float overlayOffset) {
    if (engine::RectTransform* barRoot = _barRoot.Get()) barRoot->SetAnchoredPosition({0, overlayOffset});
    Initialize(process);
}

void ProgressOverlay::Remove() {
    _process = nullptr;
    Overlay::Remove();
}

void ProgressOverlay::Refresh() {
    if (_process == nullptr) return;
    if (engine::Image* progress = _progress.Get()) {
        progress->SetFillAmount(std::clamp(_process->CompletionPercentage(), 0.0f, 1.0f));
    }
    LocalizedText* timer = _timer.Get();
    if (timer == nullptr) return;
    // Whole seconds, rounded up: "1s" shows until the end, never "0s" while time is left.
    const double left = std::max(0.0, _process->TimeLeft());
    const auto seconds = static_cast<int64_t>(std::ceil(left));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    timer->SetLocalizedString(Localization::TimeSpan(TimeSpan::FromSeconds(static_cast<double>(seconds)), false));
}

OverlayTemplate ProgressOverlay::Template() {
    return OverlayTemplate{TypeName, [](engine::GameObject& object) {
                               auto& rect = object.AddComponent<engine::RectTransform>();
                               rect.SetSizeDelta({120, 40});
                               auto& overlay = object.AddComponent<ProgressOverlay>();

                               // Over the top of the object's box, clear of the object itself.
                               engine::Image& back = kit::Element::Filled("Bar", object, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                                          kit::Palette::Dim, {120, 18});
                               back.SetRaycastTarget(false);
                               engine::GameObject& bar = back.GetGameObject();

                               engine::Image& progress = kit::Element::Filled("Fill", bar, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                                              kit::Palette::Green, {114, 12});
                               progress.SetType(engine::ImageType::Filled);
                               progress.SetFillMethod(engine::FillMethod::Horizontal);
                               progress.SetFillAmount(0);
                               progress.SetRaycastTarget(false);

                               engine::GameObject& timerObject =
                                   kit::Element::At("Timer", bar, {0.5f, 0.5f}, {160, 24}, {0, -22}).GetGameObject();
                               LocalizedText& timer = kit::Label::Localize(kit::Label::AddTo(
                                   timerObject, 18, engine::TextAnchor::MiddleCenter, kit::Palette::White));
                               timer.SetAdjustAlignment(false);

                               overlay.SetParts(back.GetRectTransform(), &progress, &timer);
                           }};
}

}  // namespace kor
