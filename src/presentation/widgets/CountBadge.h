// A small badge with a number over a button or a tab (the buildings not yet seen in the shop, the
// buildings waiting in the warehouse): its root shows or hides, and its label carries the count.
// The owner decides when it shows; both parts belong to the scene.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"

namespace kor {

class CountBadge {
public:
    CountBadge() = default;
    // Either may be null (a badge without a number, or none at all).
    CountBadge(engine::GameObject* root, engine::Text* label) : _root(root), _label(label) {}

    // The label shows the count; the root shows exactly when `shown`.
    void Show(std::int64_t count, bool shown) {
        if (_label != nullptr) _label->SetText(Localization::Integer(count)->Translate());
        if (_root != nullptr) _root->SetActive(shown);
    }

private:
    engine::GameObject* _root = nullptr;  // not owned
    engine::Text* _label = nullptr;       // not owned
};

}  // namespace kor
