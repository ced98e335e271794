// On an interface image that shows what a camera draws into its target texture: pointer down, up and
// click on the image reach the objects of the camera's scene under the same point, as if the scene
// were on the screen where the image is. The pointer's screen point is taken to the image's
// rectangle (its rotation, scale and mirroring included), from there to the part of the texture the
// image's sprite shows (all of it for a sprite over the whole texture), and so to a pixel point of the
// camera, through which the scene's 2D colliders are raycast (Physics2DRaycaster::RaycastCamera).
// The scene's handlers get a copy of the pointer's data whose position is that pixel point and whose
// current raycast is the scene's hit (its world position where the pointer meets the scene).
//   down   the nearest down handler up from the object hit takes the press; the nearest click
//          handler up from it is remembered;
//   up     goes to the object that took the press;
//   click  (the image's own click) goes to the remembered click handler when the release is over it.
#pragma once

#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/events/EventHandlers.h"
#include "engine/events/RaycastResult.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class GameObject;

class CameraImageInput : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerClickHandler {
public:
    CameraImageInput();

    // The camera whose texture the image shows (not owned).
    void SetCamera(Camera* camera);
    Camera* GetCamera() const;
    // The object layers of the scene whose colliders take pointers; every layer by default.
    int EventMask() const { return _eventMask; }
    void SetEventMask(int mask) { _eventMask = mask; }

    // The camera's pixel point under a screen point (pixels, y up); none when the point is not on the
    // image, or there is no camera with a target texture.
    std::optional<Vector2> ToCameraPixels(Vector2 screen) const;
    // The front-most hit of the scene under a screen point (invalid when none).
    RaycastResult SceneHit(Vector2 screen) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    // The pointer's data for the scene: its position the camera's pixel point, the hit its raycast.
    bool SceneData(const PointerEventData& eventData, PointerEventData& sceneData) const;

    Handle<Camera> _camera;
    int _eventMask = LayerMask::Everything;
    struct Press {
        Handle<GameObject> Down;   // took the press
        Handle<GameObject> Click;  // the click handler the press was on
        Vector2 Pixel;             // the camera's pixel point pressed
    };
    std::map<int, Press> _presses;  // by pointer id
};

}  // namespace engine
