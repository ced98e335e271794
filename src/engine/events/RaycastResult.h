// One hit of a pointer raycast: the object hit and where, and the keys the event system sorts by.
#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;
class GameObject;

struct RaycastResult {
    Handle<GameObject> Object;
    const BaseRaycaster* Module = nullptr;  // the raycaster that found it (not owned)
    float Distance = 0;                     // along the view: from the camera for world hits, 0 for interface
    Vector2 ScreenPosition;
    Vector3 WorldPosition;
    int SortingLayerValue = 0;
    int SortingOrder = 0;
    int Index = 0;  // place in its raycaster's own order (0 is the front-most)

    GameObject* GetGameObject() const { return Object.Get(); }
    bool IsValid() const { return Object.IsAlive() && Module != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
