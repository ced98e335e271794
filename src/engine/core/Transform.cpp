/*
 * Turns local position, angles and scale into world-space values and edits the object's place in
 * the hierarchy. A setter stores a local value and marks this transform and its descendants stale;
 * the world matrix is rebuilt when next read, parent first, and then cached. The lists of children
 * belong to the game objects and scenes, so a change of parent goes through the World, after which
 * the local values are corrected here.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() { SetReceivesFrameCalls(false); }
Transform::~Transform() = default;

// The early return relies on a rule: a clean transform has a clean parent, because reading a
// matrix cleans the ancestors on the way. The change count rises only on the step from clean to
// dirty, so ten moves without a read in between count once.
void Transform::MarkDirty() {
    if (_dirty) return;  // descendants of a dirty transform are dirty already
    _dirty = true;
    ++_changes;
    for (const auto& child : GetGameObject()._children) child->GetTransform().MarkDirty();
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    _localEulerAngles = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localEulerAngles, _localScale);
        const Transform* parent = Parent();
        _localToWorld = parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Vector3 Transform::Position() const { return LocalToWorldMatrix().GetTranslation(); }

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = Parent();
    // The parent's inverse matrix turns the world point into a local one: under an unrotated
    // parent at x 10 with scale 2, world x 14 becomes local x 2.
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Vector3 Transform::EulerAngles() const {
    Vector3 sum = _localEulerAngles;
    for (const Transform* t = Parent(); t != nullptr; t = t->Parent()) sum += t->_localEulerAngles;
    return sum;
}

Vector3 Transform::LossyScale() const {
    Vector3 scale = _localScale;
    for (const Transform* t = Parent(); t != nullptr; t = t->Parent()) {
        scale = {scale.x * t->_localScale.x, scale.y * t->_localScale.y, scale.z * t->_localScale.z};
    }
    return scale;
}

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& object = GetGameObject();
    if (parent == Parent()) return;
    // IsChildOf is true for the transform itself too, so this covers both cases. A cycle would
    // make the loops that climb through Parent() run for ever.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '" + object.Name() + "' a child of itself or of one of its children");
        return;
    }
    // Read before Reparent, since these three are computed through the old chain of parents.
    const Vector3 position = Position();
    const Vector3 angles = EulerAngles();
    const Vector3 scale = LossyScale();
    // Enable or disable callbacks may run in here when the new place differs in active state; they
    // see the new parent with the local values not yet corrected.
    detail::World::Get().Reparent(object, parent != nullptr ? &parent->GetGameObject() : nullptr, nullptr);
    if (worldPositionStays) {
        Vector3 parentAngles{}, parentScale = Vector3::One();
        if (parent != nullptr) {
            parentAngles = parent->EulerAngles();
            parentScale = parent->LossyScale();
        }
        _localEulerAngles = angles - parentAngles;
        // A parent scale of 0 on an axis has no inverse, so the world value is kept as it is.
        // Otherwise world scale 6 under parent scale 2 gives local 3.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
        _dirty = false;  // MarkDirty below must reach the children
        MarkDirty();
        // Comes after the angles and scale are settled and uses the new parent's matrix to find
        // the local position.
        SetPosition(position);
    } else {
        _dirty = false;
        MarkDirty();
    }
}

Transform& Transform::Root() {
    Transform* t = this;
    while (Transform* parent = t->Parent()) t = parent;
    return *t;
}

std::size_t Transform::ChildCount() const { return GetGameObject().ChildCount(); }
Transform& Transform::GetChild(std::size_t index) const { return GetGameObject().GetChild(index).GetTransform(); }

Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : GetGameObject()._children) {
        if (child->Name() == name) return &child->GetTransform();
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    GameObject& object = GetGameObject();
    auto& siblings = detail::World::Get().SiblingsOf(object);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &object) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    GameObject& object = GetGameObject();
    auto& siblings = detail::World::Get().SiblingsOf(object);
    const std::size_t current = GetSiblingIndex();
    // The list holds at least this object, so size() - 1 does not wrap around; an index past the
    // end means the last place.
    index = std::min(index, siblings.size() - 1);
    if (index == current) return;
    detail::World::Get().HierarchyChanged();
    auto first = siblings.begin();
    // Rotating just the range between the two places keeps the others in order. In A B C D, moving
    // D to 1 gives A D B C, and moving A to 2 gives B C A D.
    if (index < current) {
        std::rotate(first + static_cast<std::ptrdiff_t>(index), first + static_cast<std::ptrdiff_t>(current),
                    first + static_cast<std::ptrdiff_t>(current) + 1);
    } else {
        std::rotate(first + static_cast<std::ptrdiff_t>(current), first + static_cast<std::ptrdiff_t>(current) + 1,
                    first + static_cast<std::ptrdiff_t>(index) + 1);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(detail::World::Get().SiblingsOf(GetGameObject()).size() - 1);
}

void Transform::CopyPose(const Transform& other) {
    _localPosition = other._localPosition;
    _localEulerAngles = other._localEulerAngles;
    _localScale = other._localScale;
}

}  // namespace engine
