// Position, rotation and scale of a game object relative to its parent, and its place in the
// parent/child hierarchy. Every object has exactly one (its first component). Plain data and math:
// renderers read LocalToWorldMatrix(). Rotations are Euler angles in degrees (a 2D rotation is the
// z angle); a negative x scale mirrors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Vector3 LocalEulerAngles() const { return _localEulerAngles; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    // World space.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    // The sum of the Euler angles up the hierarchy (exact for rotations about one axis).
    Vector3 EulerAngles() const;
    // The world scale ignoring rotation (product of the local scales up the hierarchy).
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    // Counts the times the world matrix went stale (this transform or a parent moved, turned,
    // scaled or changed parent): who saw the same count since reading the matrix sees the same
    // matrix. Lets the renderer list skip what did not move.
    std::uint32_t Changes() const { return _changes; }
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }

    // The hierarchy. SetParent(nullptr) makes the object a root of its scene; a parent in another
    // scene moves the object into that scene. With worldPositionStays the world position, the
    // summed angles and the lossy scale are kept, otherwise the local values. Making an object its
    // own ancestor is refused with an error.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    // A direct child by object name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    // Order among the siblings (roots: among the scene's roots); renderers draw in this order.
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A rect transform (engine/ui/RectTransform.h): told by a flag, not a cast, as the interface's
    // layout, drawing and raycasts ask it of every element every frame.
    bool IsRect() const { return _isRect; }

protected:
    struct RectKind {};
    explicit Transform(RectKind) : Transform() { _isRect = true; }

private:
    friend class GameObject;
    friend class detail::World;

    void MarkDirty();
    void CopyPose(const Transform& other);

    Vector3 _localPosition{0.0f, 0.0f, 0.0f};
    Vector3 _localEulerAngles{0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    mutable Matrix4x4 _localToWorld;
    mutable bool _dirty = true;
    std::uint32_t _changes = 0;
    bool _isRect = false;
};

}  // namespace engine
