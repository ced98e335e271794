// The bar over an object whose timed process runs (a building under construction or being
// upgraded, the airship in flight): it fills with the process's completion and its timer shows the
// time left, every frame. Bars of neighbouring objects that would cover one another stack: the one
// lower on the screen (in front) stays, the one behind moves up above it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "presentation/hud/Overlay.h"
#include "presentation/hud/OverlayManager.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace kor {

class ITimedProgress;
class LocalizedText;

class ProgressOverlay : public Overlay {
public:
    static constexpr const char* TypeName = "ProgressOverlay";

    ProgressOverlay() { SetReceivesFrameCalls(true); }

    // The parts of the template (not owned).
    void SetParts(engine::RectTransform* barRoot, engine::Image* progress, LocalizedText* timer);

    // Shows the process (not owned). The owner keeps it alive while the overlay shows it and calls
    // Remove (or Initialize(nullptr)) before it lets the process go.
    void Initialize(const ITimedProgress* process);
    // The same, with the bar moved up by `overlayOffset` in the holder.
    void Initialize(const ITimedProgress* process, float overlayOffset);
    const ITimedProgress* Process() const { return _process; }

    // Lets go of the process before the bar leaves, so it never reads a process its owner dropped.
    void Remove() override;

    // The bar and timer now (what every frame does).
    void Refresh();

    // The game's look of the bar: a dark back, a green fill and the timer under it.
    static OverlayTemplate Template();

    // How far the bar stands above where its object puts it, to clear the bars in front of it
    // (in the holder's units; 0 when nothing is in the way).
    float StackShift() const { return _stackShift; }

protected:
    void Update() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
    // The first bar each frame stacks all the bars shown.
    void LateUpdate() override;

private:
    static void Stack();

    float _baseOffset = 0;
    float _stackShift = 0;
    static inline std::vector<ProgressOverlay*> _shown;  // enabled bars (not owned)
    static inline std::int64_t _stackedFrame = -1;

    engine::Handle<engine::RectTransform> _barRoot;
    engine::Handle<engine::Image> _progress;
    engine::Handle<LocalizedText> _timer;
    const ITimedProgress* _process = nullptr;
    int64_t _shownSeconds = -1;  // the whole seconds the timer shows, so it is built only when they change
};

}  // namespace kor
