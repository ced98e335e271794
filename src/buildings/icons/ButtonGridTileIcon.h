// An icon the player can tap: a tap on it fires its click action (the owning building's tap, for a
// building's icons). The tap reaches it through the engine's Button on the icon's object.
#pragma once

#include "buildings/icons/GridTileIcon.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class ButtonGridTileIcon : public GridTileIcon {
public:
    using ClickAction = Callback<void()>;

    // Stores the action; a tap without one does nothing.
    void Init(ClickAction action) { _clickAction = std::move(action); }
    void OnClick() {
        if (_clickAction) _clickAction();
    }

private:
    ClickAction _clickAction;
};

}  // namespace kor
