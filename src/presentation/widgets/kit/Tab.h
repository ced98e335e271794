// The kit's tab of a tab bar: the tab picture with its label in ink, the selected tab in the panel's
// cream (its open bottom joins the panel below it), the others in a darker tan. A tap selects it
// through its bar (TabView), which announces the change; a missing picture leaves the tab flat in the
// tan of an unselected tab.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/TabButtonView.h"
#include "presentation/widgets/TabView.h"

namespace kor::kit {

struct Tab {
    // The scene's parts (owned by the scene).
    engine::GameObject* Object = nullptr;
    engine::Image* Background = nullptr;
    TabButtonView* View = nullptr;
    InteractableButton* Control = nullptr;
    engine::Text* Label = nullptr;

    // A tab of `size` at `anchor` of the parent, added to no bar yet: its tap asks `bar` (not owned,
    // which must outlive the tab's button) to select it. `key` is the translation key of its label.
    static Tab Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 size,
                      TabView& bar, const char* key, int fontSize);
};

}  // namespace kor::kit
