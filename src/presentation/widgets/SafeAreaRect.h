// Keeps an interface rectangle inside the screen's safe area (clear of notches, rounded corners and
// system bars) by setting its anchors; the content follows through ordinary anchoring. The area is
// read when the component is enabled; a later change (a rotation) shows after Disable and Enable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace kor {

class SafeAreaRect final : public engine::Component {
public:
    explicit SafeAreaRect(bool activateOnStart = true) : _activateOnStart(activateOnStart) {}

    // The rectangle to fit (its object's when none is set).
    void SetRectTransform(engine::RectTransform* rect) { _rectTransform = rect; }

    // Applies the safe area once (again only after Disable).
    void Enable();
    // Back to the whole parent (anchors (0, 0) to (1, 1)), when enabled.
    void Disable();
    bool Enabled() const { return _enabled; }
    // Only the flag.
    void SetEnabled(bool enabled) { _enabled = enabled; }

protected:
    void Start() override;

private:
    engine::RectTransform* Target();
    void Apply();

    engine::Handle<engine::RectTransform> _rectTransform;
    bool _activateOnStart;
    bool _enabled = false;
};

}  // namespace kor
