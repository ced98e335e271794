// Keeps inactive copies of a template object under itself and hands them out and takes them back,
// so long lists reuse a few objects instead of making and destroying them. The pool only grows: a
// copy made because none was left stays in it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class ObjectPool final : public engine::Component {
public:
    // Makes one copy of the template under the given parent (the scene's template).
    using TemplateCopier = Callback<engine::GameObject&(engine::Transform& parent)>;

    // Makes the initial copies, inactive, as available instances.
    void Initialize(TemplateCopier copyTemplate, int initialPoolCount);

    // The first available instance (a new copy, with a warning, when none is left), active, under
    // `parent` with its local position, rotation and scale kept.
    engine::GameObject& Pop(engine::Transform& parent);
    template <class T>
    T* Pop(engine::Transform& parent) {
        return Pop(parent).GetComponent<T>();
    }
    // Back under the pool, inactive and available; an object that was not handed out by this pool
    // is only warned about.
    void Push(engine::GameObject& object);
    void Push(const std::vector<engine::GameObject*>& objects) {
        for (engine::GameObject* object : objects)
            if (object != nullptr) Push(*object);
    }

    std::size_t AvailableInstances() const { return _availablePool.size(); }
    std::size_t ClaimedInstances() const { return _claimedPool.size(); }
    std::size_t TotalInstances() const { return AvailableInstances() + ClaimedInstances(); }

private:
    engine::GameObject& MakeCopy();

    TemplateCopier _copyTemplate;
    std::vector<engine::Handle<engine::GameObject>> _availablePool;
    std::vector<engine::Handle<engine::GameObject>> _claimedPool;
};

}  // namespace kor
