/*
 * Keeps a process-wide list of enabled event systems and lets the front one run its input module
 * each frame. OnEnable appends to the list, OnDisable and the destructor remove from it, and
 * Update goes on to the module only when Current returns this system. RaycastAll gathers hits from
 * the live raycasters and sorts them front-most first, while ViewChanged folds their view keys
 * into one number and compares it with that of its last call.
 */
#include "engine/events/EventSystem.h"

#include <algorithm>
#include <utility>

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
std::uint64_t g_raycasts = 0;  // main thread only

void Forget(const EventSystem* system) {
    std::erase_if(EnabledSystems(), [system](const Handle<EventSystem>& h) { return !h || h.Get() == system; });
}
}  // namespace

EventSystem::~EventSystem() { Forget(this); }

EventSystem* EventSystem::Current() {
    auto& systems = EnabledSystems();
    // Inactive systems are erased here, not skipped, so one dropped this way returns only through
    // OnEnable, at the back of the list.
    std::erase_if(systems, [](const Handle<EventSystem>& h) { return !h || !h->IsActiveAndEnabled(); });
    return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::OnEnable() {
    // Removing first keeps a single entry per system when it is enabled again.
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

std::uint64_t EventSystem::RaycastCount() { return g_raycasts; }

bool EventSystem::ViewChanged() {
    std::uint64_t key = BaseRaycaster::LiveVersion() * 0x9E3779B97F4A7C15ull;
    for (const BaseRaycaster* raycaster : BaseRaycaster::Live())
        key = (key ^ raycaster->ViewKey()) * 0x100000001B3ull;
    // The first call reports a change whatever the key is. Each call stores the new key, so a
    // second call with nothing changed in between returns false.
    const bool changed = !_viewSeen || key != _viewKey;
    _viewKey = key;
    _viewSeen = true;
    return changed;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    ++g_raycasts;
    results.clear();
    // Raycasters in scene order (hierarchy order, then component order on one object): of two with
    // the same priority, the later one draws later, on top.
    std::vector<const BaseRaycaster*>& order = _order;
    order.assign(BaseRaycaster::Live().begin(), BaseRaycaster::Live().end());
    auto placeOf = [](const BaseRaycaster* raycaster) {
        const GameObject& object = raycaster->GetGameObject();
        std::size_t slot = 0;
        while (slot < object.ComponentCount() && &object.GetComponentAt(slot) != raycaster) ++slot;
        return std::pair<std::uint32_t, std::size_t>(object.HierarchyOrder(), slot);
    };
    std::sort(order.begin(), order.end(),
              [&](const BaseRaycaster* a, const BaseRaycaster* b) { return placeOf(a) < placeOf(b); });
    // (A copy of the live list: a raycast may make raycasters go live or stop, as it lays out a canvas.)
    for (const BaseRaycaster* raycaster : order) raycaster->Raycast(eventData, results);
    auto sequence = [&order](const BaseRaycaster* module) {
        return std::find(order.begin(), order.end(), module) - order.begin();
    };
    std::stable_sort(results.begin(), results.end(), [&](const RaycastResult& a, const RaycastResult& b) {
        if (a.Module != b.Module) {
            const auto layerA = a.Module->RaycastLayer();
            const auto layerB = b.Module->RaycastLayer();
            // Interface is 0 and World is 1, so a canvas with priority 0 still comes before a
            // camera with priority 5.
            if (layerA != layerB) return layerA < layerB;
            if (a.Module->Priority() != b.Module->Priority()) return a.Module->Priority() > b.Module->Priority();
            // With equal layer and priority, hits of the raycaster at place 1 in the scene order
            // come before those of the one at place 0.
            return sequence(a.Module) > sequence(b.Module);
        }
        return a.Index < b.Index;
    });
}

}  // namespace engine
