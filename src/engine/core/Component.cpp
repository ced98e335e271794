/*
 * Ties a component to its owner during construction and passes enabling and routine requests to
 * the world. Coroutine handles hold weak references, so an expired entry reads as a routine that
 * has ended.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// The owner comes from the slot that AddComponent fills around the constructor call.
Component::Component() : _gameObject(GameObject::ConstructingOwner()) {}

// The owner is the object now being built, not other's; the wake and start flags keep their
// defaults.
Component::Component(const Component& other)
    : Object(other), _gameObject(GameObject::ConstructingOwner()), _enabled(other._enabled),
      _receivesFrameCalls(other._receivesFrameCalls) {}

Component::~Component() = default;

Component* Component::CloneTo(GameObject&) const { return nullptr; }

const std::string& Component::Name() const { return _gameObject->Name(); }

void Component::SetEnabled(bool enabled) { detail::World::Get().SetEnabled(*this, enabled); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    return detail::World::Get().StartCoroutine(*this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& coroutine) { detail::World::Get().StopCoroutine(*this, coroutine); }
void Component::StopAllCoroutines() { detail::World::Get().StopAllCoroutines(*this); }

bool Coroutine::IsRunning() const {
    const auto entry = _entry.lock();
    return entry != nullptr && !entry->finished;
}

}  // namespace engine

namespace engine {

// With endFrame 7, frame 7 gives false and frame 8 gives true.
bool Coroutine::HasEndedBefore(std::int64_t frame) const {
    const auto entry = _entry.lock();
    return entry == nullptr || (entry->finished && entry->endFrame < frame);
}

}  // namespace engine
