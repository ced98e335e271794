/*
 * Combines the settings of nested groups by walking from an object up to its root. The three
 * static queries share that walk and compute afresh on each call, so a changed setting or parent
 * counts at once. GraphicList is told when a group becomes live or stops being so.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/GraphicList.h"

namespace engine {

CanvasGroup::CanvasGroup() { SetReceivesFrameCalls(false); }

CanvasGroup::~CanvasGroup() { GraphicList::Get().GroupLive(*this, false); }

void CanvasGroup::OnLiveChanged(bool live) { GraphicList::Get().GroupLive(*this, live); }

// Keeping each alpha within 0 to 1 keeps the product there too.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// Visits the object's own groups first, then each parent's.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (group->IsActiveAndEnabled()) visit(*group);
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25; with no group the result stays 1.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.BlocksRaycasts(); });
    return allowed;
}

}  // namespace engine
