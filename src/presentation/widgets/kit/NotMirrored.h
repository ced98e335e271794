// Marks a part of the interface that the mirror of right-to-left languages leaves alone, with all
// under it: a part that places its own elements for the reading direction (a scrolling row whose
// content position is scroll state, not layout).
#pragma once

#include "engine/core/Component.h"

namespace kor::kit {

class NotMirrored final : public engine::Component {
public:
    NotMirrored() { SetReceivesFrameCalls(false); }
};

}  // namespace kor::kit
