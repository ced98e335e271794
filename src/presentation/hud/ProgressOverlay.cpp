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

                               engine::GameObject& bar = engine::GameObject::Create("Bar", object.GetTransform());
                               auto& barRoot = bar.AddComponent<engine::RectTransform>();
                               // Over the top of the object's box, clear of the object itself.
                               barRoot.SetAnchorMin({0.5f, 1.0f});
                               barRoot.SetAnchorMax({0.5f, 1.0f});
                               barRoot.SetSizeDelta({120, 18});
                               auto& back = bar.AddComponent<engine::Image>();
                               back.SetRaycastTarget(false);

                               engine::GameObject& fill = engine::GameObject::Create("Fill", bar.GetTransform());
                               fill.AddComponent<engine::RectTransform>().SetSizeDelta({114, 12});
                               auto& progress = fill.AddComponent<engine::Image>();
                               progress.SetType(engine::ImageType::Filled);
                               progress.SetFillMethod(engine::FillMethod::Horizontal);
                               progress.SetFillAmount(0);
                               progress.SetRaycastTarget(false);
                               back.SetColor({0.0f, 0.0f, 0.0f, 0.55f});
                               progress.SetColor({0.30f, 0.69f, 0.25f, 1.0f});

                               engine::GameObject& timerObject = engine::GameObject::Create("Timer", bar.GetTransform());
                               auto& timerRect = timerObject.AddComponent<engine::RectTransform>();
                               timerRect.SetSizeDelta({160, 24});
                               timerRect.SetAnchoredPosition({0, -22});
                               auto& label = timerObject.AddComponent<engine::Text>();
                               label.SetFontSize(18);
                               label.SetAlignment(engine::TextAnchor::MiddleCenter);
                               label.SetRaycastTarget(false);
                               auto& timer = timerObject.AddComponent<LocalizedText>();
                               timer.SetAdjustAlignment(false);

                               overlay.SetParts(&barRoot, &progress, &timer);
                           }};
}

}  // namespace kor
