/*
 * Moves objects between an available and a claimed list, switching them on and off on the way.
 * Initialize stores the copier and has to run before Pop, which calls it when nothing is
 * available. Pop takes from the front and Push appends to the back, so the instance returned
 * longest ago is reused first.
 */
#include "presentation/layoutgroups/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace kor {

namespace {

using Pool = std::vector<engine::Handle<engine::GameObject>>;

Pool::iterator FindIn(Pool& pool, const engine::GameObject& object) {
    return std::find_if(pool.begin(), pool.end(), [&object](const auto& handle) { return handle.Get() == &object; });
}

}  // namespace

void ObjectPool::Initialize(TemplateCopier copyTemplate, int initialPoolCount) {
    _copyTemplate = std::move(copyTemplate);
    for (int i = 0; i < initialPoolCount; ++i) _availablePool.emplace_back(&MakeCopy());
}

engine::GameObject& ObjectPool::MakeCopy() {
    engine::GameObject& copy = _copyTemplate(GetTransform());
    copy.SetActive(false);
    return copy;
}

engine::GameObject& ObjectPool::Pop(engine::Transform& parent) {
    // Instances destroyed elsewhere are forgotten on the way.
    std::erase_if(_availablePool, [](const auto& handle) { return handle.Get() == nullptr; });
    engine::GameObject* object = nullptr;
    if (!_availablePool.empty()) {
        object = _availablePool.front().Get();
        _availablePool.erase(_availablePool.begin());
    } else {
        engine::Log::Warning("Failed to pop an instance from the Pool, no more instances available. - Instantiating a new one !");
        object = &MakeCopy();
    }
    // Push accepts only objects found in this list, so a new copy is recorded here just like a
    // reused one.
    _claimedPool.emplace_back(object);
    object->SetActive(true);
    object->GetTransform().SetParent(&parent, false);
    return *object;
}

void ObjectPool::Push(engine::GameObject& object) {
    // The search compares addresses. A second Push of the same object finds it in the available
    // list and only warns, so it cannot be listed twice and handed out to two users.
    const auto claimed = FindIn(_claimedPool, object);
    if (claimed == _claimedPool.end()) {
        if (FindIn(_availablePool, object) != _availablePool.end()) {
            engine::Log::Warning("Failed to push '" + object.Name() + "' back to the pool, it was never popped!");
        } else {
            engine::Log::Warning("Failed to push '" + object.Name() + "' back to the pool, it doesn't belong to this ObjectPool!");
        }
        return;
    }
    _claimedPool.erase(claimed);
    object.GetTransform().SetParent(&GetTransform(), false);
    object.SetActive(false);
    _availablePool.emplace_back(&object);
}

}  // namespace kor
