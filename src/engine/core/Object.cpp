/*
 * Ties an object's life to the flag its handles share, and forwards destruction, scene moves and
 * component searches to the world.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Object::~Object() {
    // Handles share ownership of the flag, so they can still read it after the object's memory is
    // gone.
    if (_life) _life->alive = false;
}

std::shared_ptr<const detail::LifeFlag> Object::LifeFlag() const {
    if (!_life) {
        _life = std::make_shared<detail::LifeFlag>();
        // A flag first asked for during teardown starts out dead, so a new handle cannot revive
        // the object.
        _life->alive = !_dead;
    }
    return _life;
}

void Object::Destroy(Object* object) {
    if (object == nullptr) return;
    detail::World::Get().RequestDestroy(*object);
}

void Object::DontDestroyOnLoad(Object& object) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        detail::World::Get().MoveToPermanentScene(component->GetGameObject());
    } else if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        detail::World::Get().MoveToPermanentScene(*gameObject);
    }
}

void Object::ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
    detail::World::Get().ForEachComponent(includeInactive, visit);
}

}  // namespace engine
