// The round red badge with its white rim (the kit's picture) over a button's top right corner: the build mode's count badge (the
// buildings not yet seen, the buildings waiting in the warehouse) and the heads-up display's feature
// badge with its mark. A badge is hidden until its owner shows it (CountBadge: shown with a count).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/CountBadge.h"

namespace kor {
class LocalizedText;
}

namespace kor::kit {

struct Badge {
    engine::GameObject* Root = nullptr;
    engine::Text* Label = nullptr;
    LocalizedText* Localized = nullptr;  // the feature badge's label only

    // The badge as its owner shows it: the root with the count in the label.
    CountBadge Counter() const { return CountBadge(Root, Label); }

    // A red badge `name` whose plain label "Count" takes a count (or a mark).
    static Badge Count(engine::GameObject& button, const std::string& name);
    // The display's "Badge", its localized label "BadgeLabel" marked "!" in the currency style.
    static Badge Mark(engine::GameObject& button);
};

}  // namespace kor::kit
