#include "engine/events/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/BaseInputModule.h"
#include "engine/events/BaseRaycaster.h"
#include "engine/events/PointerEventData.h"

namespace engine {

namespace {
// Enabled event systems in the order they were enabled; the first is the current one.
std::vector<Handle<EventSystem>>& EnabledSystems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}
void Forget(const EventSystem* system) {
    std::erase_if(EnabledSystems(), [system](const Handle<EventSystem>& h) { return !h || h.Get() == system; });
}
}  // namespace

EventSystem::~EventSystem() { Forget(this); }

EventSystem* EventSystem::Current() {
    auto& systems = EnabledSystems();
    std::erase_if(systems, [](const Handle<EventSystem>& h) { return !h || !h->IsActiveAndEnabled(); });
    return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::OnEnable() {
    Forget(this);
    EnabledSystems().emplace_back(this);
}

void EventSystem::OnDisable() { Forget(this); }

BaseInputModule* EventSystem::CurrentInputModule() const {
    for (BaseInputModule* module : GetGameObject().GetComponents<BaseInputModule>()) {
        if (module->IsActiveAndEnabled()) return module;
    }
    return nullptr;
}

void EventSystem::Update() {
    if (Current() != this) return;
    if (BaseInputModule* module = CurrentInputModule()) module->Process();
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    // Raycasters in scene order: of two with the same priority, the later one draws later, on top.
    std::vector<const BaseRaycaster*> order;
    for (BaseRaycaster* raycaster : Object::FindObjectsOfType<BaseRaycaster>()) {
        if (!raycaster->IsActiveAndEnabled()) continue;
        order.push_back(raycaster);
        raycaster->Raycast(eventData, results);
    }
    auto sequence = [&order](const BaseRaycaster* module) {
        return std::find(order.begin(), order.end(), module) - order.begin();
    };
    std::stable_sort(results.begin(), results.end(), [&](const RaycastResult& a, const RaycastResult& b) {
        if (a.Module != b.Module) {
            const auto layerA = a.Module->RaycastLayer();
            const auto layerB = b.Module->RaycastLayer();
            if (layerA != layerB) return layerA < layerB;
            if (a.Module->Priority() != b.Module->Priority()) return a.Module->Priority() > b.Module->Priority();
            return sequence(a.Module) > sequence(b.Module);
        }
        return a.Index < b.Index;
    });
}

}  // namespace engine
