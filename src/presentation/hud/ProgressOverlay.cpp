/*
 * Shows a timed process as a bar with a timer, and keeps the bars of different objects from
 * covering one another. Each enabled bar refreshes its fill and timer in Update. The first
 * LateUpdate of a frame then runs Stack for all bars in the shared list _shown, which OnEnable and
 * OnDisable maintain. Stack starts from each bar's base offset and adds the shift that clears the
 * bars in front.
 */
#include "presentation/hud/ProgressOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/time/ITimedProgress.h"
#include "foundation/values/TimeSpan.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Skin.h"

namespace kor {

void ProgressOverlay::SetParts(engine::RectTransform* barRoot, engine::Image* progress, LocalizedText* timer) {
    _barRoot = barRoot;
    _progress = progress;
    _timer = timer;
}

void ProgressOverlay::Initialize(const ITimedProgress* process) {
    _process = process;
    // Whole seconds are never negative here, so -1 makes the next Refresh set the timer text even
    // if the new process has the same time left as the old one.
    _shownSeconds = -1;
    Refresh();
}

// The base offset is stored as well as applied, because Stack puts the bar back to it every frame.
// The overload without an offset leaves the earlier one in force.
void ProgressOverlay::Initialize(const ITimedProgress* process, float overlayOffset) {
    _baseOffset = overlayOffset;
    _stackShift = 0;
    if (engine::RectTransform* barRoot = _barRoot.Get()) barRoot->SetAnchoredPosition({0, overlayOffset});
    Initialize(process);
}

void ProgressOverlay::OnEnable() {
    // The check keeps a bar from being listed twice; Stack would otherwise see it as two bars and
    // push it up past itself.
    if (std::find(_shown.begin(), _shown.end(), this) == _shown.end()) _shown.push_back(this);
}

void ProgressOverlay::OnDisable() {
    // The list holds plain pointers, so a bar has to leave it before it is destroyed.
    _shown.erase(std::remove(_shown.begin(), _shown.end(), this), _shown.end());
}

void ProgressOverlay::LateUpdate() {
    // The frame number is shared by all bars, so whichever bar comes first does the work and the
    // others return here.
    if (_stackedFrame == engine::Time::FrameCount()) return;
    _stackedFrame = engine::Time::FrameCount();
    Stack();
}

// Works in three passes: measure every visible bar at its own place, move the boxes apart from
// front to back, then turn each box's movement into an anchored position. Only the last pass moves
// bars away from their base offsets.
void ProgressOverlay::Stack() {
    struct Placed {
        ProgressOverlay* overlay;
        engine::Rect box;   // bar and timer on the screen, where they stand after stacking
        float ownY = 0;     // the box's bottom at the bar's own offset
        float perUnit = 1;  // screen units per unit of the holder
    };
    std::vector<Placed> bars;
    for (ProgressOverlay* overlay : _shown) {
        engine::RectTransform* barRoot = overlay->_barRoot.Get();
        if (barRoot == nullptr || !overlay->GetGameObject().ActiveInHierarchy()) continue;
        // Last frame's shift has to go before measuring. If it stayed in, the bar would seem clear
        // of its neighbours, drop back, and jump up again a frame later.
        barRoot->SetAnchoredPosition({0, overlay->_baseOffset});
        engine::Rect box;
        bool first = true;
        const auto add = [&box, &first](const engine::RectTransform& rect) {
            engine::Vector3 corners[4];
            rect.GetWorldCorners(corners);
            for (const engine::Vector3& corner : corners) {
                // The first corner replaces the empty box; growing from zero would stretch the box
                // to the origin.
                if (first) {
                    box = {corner.x, corner.y, 0, 0};
                    first = false;
                }
                const float xMin = std::min(box.x, corner.x), yMin = std::min(box.y, corner.y);
                const float xMax = std::max(box.XMax(), corner.x), yMax = std::max(box.YMax(), corner.y);
                box = {xMin, yMin, xMax - xMin, yMax - yMin};
            }
        };
        add(*barRoot);
        // The timer counts as part of the box, so a bar behind clears the text as well as the bar
        // itself.
        if (LocalizedText* timer = overlay->_timer.Get()) {
            if (const auto* rect = timer->GetGameObject().GetComponent<engine::RectTransform>()) add(*rect);
        }
        const float width = barRoot->GetRect().width;
        engine::Vector3 corners[4];
        barRoot->GetWorldCorners(corners);
        // The bar's width on the screen over its width in its own units: 120 units drawn 60 wide
        // give 0.5. A zero or negative scale becomes 1, which keeps the division in the last pass
        // valid.
        const float perUnit = width > 0 ? (corners[2].x - corners[0].x) / width : 1;
        bars.push_back({overlay, box, box.y, perUnit > 0 ? perUnit : 1});
    }
    // Front first: the bar lowest on the screen belongs to the object nearest the viewer.
    std::stable_sort(bars.begin(), bars.end(), [](const Placed& a, const Placed& b) { return a.box.y < b.box.y; });
    constexpr float Gap = 2;
    // Bars before i have their final place, so bar i is compared only with those and the frontmost
    // never moves.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        Placed& bar = bars[i];
        // Up past every bar in front that it would cover, until it covers none.
        for (bool moved = true; moved;) {
            // A move can push the bar into one already checked, so the scan repeats until nothing
            // moves. It ends because every move goes upward and a bar once cleared cannot be hit
            // again.
            moved = false;
            for (std::size_t j = 0; j < i; ++j) {
                const engine::Rect& front = bars[j].box;
                // The gap counts as occupied space above the front bar: with its top at 20, a bar
                // starting at 21 still overlaps and moves to 22. Boxes that only touch at the
                // sides do not overlap.
                const bool overlaps = bar.box.x < front.XMax() && front.x < bar.box.XMax() &&
                                      bar.box.y < front.YMax() + Gap && front.y < bar.box.YMax();
                if (!overlaps) continue;
                bar.box.y = front.YMax() + Gap;
                moved = true;
            }
        }
    }
    for (const Placed& bar : bars) {
        ProgressOverlay& overlay = *bar.overlay;
        // Screen distance back to holder units: 12 up on the screen at 0.5 per unit is a shift of
        // 24.
        overlay._stackShift = (bar.box.y - bar.ownY) / bar.perUnit;
        overlay._barRoot.Get()->SetAnchoredPosition({0, overlay._baseOffset + overlay._stackShift});
    }
}

void ProgressOverlay::Remove() {
    _process = nullptr;
    Overlay::Remove();
}

void ProgressOverlay::Refresh() {
    // Without a process the bar keeps its last fill and text.
    if (_process == nullptr) return;
    if (engine::Image* progress = _progress.Get()) {
        progress->SetFillAmount(std::clamp(_process->CompletionPercentage(), 0.0f, 1.0f));
    }
    LocalizedText* timer = _timer.Get();
    if (timer == nullptr) return;
    // Whole seconds, rounded up: "1s" shows until the end, never "0s" while time is left.
    const double left = std::max(0.0, _process->TimeLeft());
    // 3.2 seconds left show as 4, and 0 appears only when no time is left.
    const auto seconds = static_cast<int64_t>(std::ceil(left));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    timer->SetLocalizedString(Localization::TimeSpan(TimeSpan::FromSeconds(static_cast<double>(seconds)), false));
}

// The function builds the overlay on the object it is given. The fill and the timer are children
// of the bar, so moving the bar in Stack carries both along.
OverlayTemplate ProgressOverlay::Template() {
    return OverlayTemplate{TypeName, [](engine::GameObject& object) {
                               auto& rect = object.AddComponent<engine::RectTransform>();
                               rect.SetSizeDelta({120, 40});
                               auto& overlay = object.AddComponent<ProgressOverlay>();

                               // Over the top of the object's box, clear of the object itself.
                               engine::Image& back = kit::Element::Filled("Bar", object, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                                          kit::Palette::Dim, {120, 18});
                               kit::Skin::Apply(back, kit::Skin::Get("bar_track"));
                               back.SetRaycastTarget(false);
                               engine::GameObject& bar = back.GetGameObject();

                               // 114 by 12 inside 120 by 18 leaves a margin of 3 units on every
                               // side.
                               engine::Image& progress = kit::Element::Filled("Fill", bar, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                                              kit::Palette::Green, {114, 12});
                               kit::Skin::Apply(progress, kit::Skin::Get("bar_fill_green"));
                               // Refresh shows progress through the fill amount, which needs the
                               // filled image type.
                               progress.SetType(engine::ImageType::Filled);
                               progress.SetFillMethod(engine::FillMethod::Horizontal);
                               progress.SetFillAmount(0);
                               progress.SetRaycastTarget(false);

                               engine::GameObject& timerObject =
                                   kit::Element::At("Timer", bar, {0.5f, 0.5f}, {160, 24}, {0, -22}).GetGameObject();
                               LocalizedText& timer = kit::Label::Localize(kit::Label::AddTo(
                                   timerObject, 18, engine::TextAnchor::MiddleCenter, kit::Palette::White));
                               timer.SetAdjustAlignment(false);

                               // The bar, not the overlay's own rectangle, is the part that Stack
                               // moves; the holder stays where it is.
                               overlay.SetParts(back.GetRectTransform(), &progress, &timer);
                               // In right-to-left languages the bar fills from the right.
                               object.AddComponent<kit::Mirror>();
                           }};
}

}  // namespace kor
