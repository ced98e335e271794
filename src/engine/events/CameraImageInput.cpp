/*
 * Relays pointer events from an image to the scene its camera draws. Each event's screen point is
 * converted to a camera pixel and raycast there, and the scene's handlers get a separate copy of
 * the event data. A down stores a press under its pointer id; the up and then the click with that
 * id look it up, and the click removes it. An up or click without a stored press does nothing.
 */
#include "engine/events/CameraImageInput.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/Physics2DRaycaster.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

CameraImageInput::CameraImageInput() { SetReceivesFrameCalls(false); }

void CameraImageInput::SetCamera(Camera* camera) { _camera = Handle<Camera>(camera); }

Camera* CameraImageInput::GetCamera() const { return _camera.Get(); }

// Works in three steps: screen point to fractions u and v along the image's edges, fractions to a
// point in the shown texture rectangle, then a flip from y down to y up.
std::optional<Vector2> CameraImageInput::ToCameraPixels(Vector2 screen) const {
    const Camera* camera = _camera.Get();
    const RectTransform* rect = RectTransform::Of(GetTransform());
    if (camera == nullptr || rect == nullptr) return std::nullopt;
    const RenderTexture* texture = camera->TargetTexture();
    if (texture == nullptr) return std::nullopt;
    // Where on the image (0..1 from its bottom-left corner along its own edges): this follows the
    // rectangle's rotation, scale and a mirroring that swaps its corners.
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Vector2 origin{corners[0].x, corners[0].y};
    // Corner 0 is the origin, corner 3 the far end of the u edge and corner 1 the far end of the v
    // edge.
    const Vector2 across{corners[3].x - origin.x, corners[3].y - origin.y};
    const Vector2 up{corners[1].x - origin.x, corners[1].y - origin.y};
    const float acrossLength = across.x * across.x + across.y * across.y;
    const float upLength = up.x * up.x + up.y * up.y;
    // An image squashed to zero width or height would divide by zero below; the negated test turns
    // away NaN lengths too.
    if (!(acrossLength > 0) || !(upLength > 0)) return std::nullopt;
    const Vector2 offset{screen.x - origin.x, screen.y - origin.y};
    // Projection onto the edge, divided by its squared length, gives a fraction: with an edge of
    // (200, 0) and an offset of (50, 30), u is 50 * 200 / 40000 = 0.25.
    const float u = (offset.x * across.x + offset.y * across.y) / acrossLength;
    const float v = (offset.x * up.x + offset.y * up.y) / upLength;
    if (u < 0 || u > 1 || v < 0 || v > 1) return std::nullopt;
    // The part of the texture the image shows: its sprite's rectangle (texture pixels from the top),
    // or all of it.
    Rect shown{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // The sprite's rectangle counts only if the sprite is cut from this camera's texture; its
    // pixels would mean nothing in another one.
    if (const Image* image = GetComponent<Image>(); image != nullptr && image->GetSprite() != nullptr &&
                                                    image->GetSprite()->GetTexture() == texture) {
        shown = image->GetSprite()->TextureRect();
    }
    // For a texture 256 high with a shown rectangle at y 64 and height 128, v = 0.25 gives 64 +
    // 0.75 * 128 = 160 from the top, so the returned y is 96.
    const float fromTop = shown.y + (1 - v) * shown.height;
    return Vector2{shown.x + u * shown.width, static_cast<float>(texture->Height()) - fromTop};
}

RaycastResult CameraImageInput::SceneHit(Vector2 screen) const {
    const Camera* camera = _camera.Get();
    const std::optional<Vector2> pixel = ToCameraPixels(screen);
    // A disabled camera gives no hit, although ToCameraPixels still converts points for it.
    if (camera == nullptr || !pixel || !camera->IsActiveAndEnabled()) return {};
    std::vector<RaycastResult> hits;
    Physics2DRaycaster::RaycastCamera(*camera, _eventMask, *pixel, nullptr, hits);
    // RaycastCamera appends its hits front-most first, so the first one is the answer.
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool CameraImageInput::SceneData(const PointerEventData& eventData, PointerEventData& sceneData) const {
    const std::optional<Vector2> pixel = ToCameraPixels(eventData.Position);
    if (!pixel) return false;
    // Copies everything, then clears the used mark, so that a mark left on the image's event does
    // not reach the scene's handlers.
    sceneData = eventData;
    sceneData.Reset();
    sceneData.Position = *pixel;
    // Takes the original screen point, not the pixel just stored, because SceneHit does the
    // conversion itself.
    sceneData.PointerCurrentRaycast = SceneHit(eventData.Position);
    return true;
}

void CameraImageInput::OnPointerDown(PointerEventData& eventData) {
    PointerEventData scene(eventData.GetEventSystem());
    Press press;
    if (SceneData(eventData, scene)) {
        GameObject* hit = scene.PointerCurrentRaycast.GetGameObject();
        scene.PointerPressRaycast = scene.PointerCurrentRaycast;
        press.Pixel = scene.Position;
        // Looked up before the down handlers run, since they may destroy or rearrange the objects
        // that were hit.
        press.Click = Handle<GameObject>(ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit));
        press.Down = Handle<GameObject>(ExecuteEvents::ExecuteHierarchy(hit, scene, &IPointerDownHandler::OnPointerDown));
        // Without a down handler the click handler takes the press, as on the screen.
        if (!press.Down) press.Down = press.Click;
    }
    // Stored even when the press hit nothing, so that an older press with the same pointer id
    // cannot receive this one's up or click.
    _presses[eventData.PointerId] = press;
}

void CameraImageInput::OnPointerUp(PointerEventData& eventData) {
    const auto it = _presses.find(eventData.PointerId);
    if (it == _presses.end()) return;
    // Null when nothing took the press or the object is gone since; then no up is sent, but the
    // click handler stays remembered.
    GameObject* down = it->second.Down.Get();
    PointerEventData scene(eventData.GetEventSystem());
    if (down != nullptr) {
        if (!SceneData(eventData, scene)) {
            // Released off the image: the scene still hears the release, at the point it was pressed.
            scene = eventData;
            scene.Reset();
            scene.Position = it->second.Pixel;
            scene.PointerCurrentRaycast.Clear();
        }
        ExecuteEvents::Execute(down, scene, &IPointerUpHandler::OnPointerUp);
    }
    // A click (delivered after the up) still needs the press; it is dropped there.
    it->second.Down = nullptr;
}

void CameraImageInput::OnPointerClick(PointerEventData& eventData) {
    const auto it = _presses.find(eventData.PointerId);
    if (it == _presses.end()) return;
    GameObject* pressed = it->second.Click.Get();
    // Removed before any handler runs, so one press gives at most one click, even if the release
    // turns out to be elsewhere.
    _presses.erase(it);
    PointerEventData scene(eventData.GetEventSystem());
    if (pressed == nullptr || !SceneData(eventData, scene)) return;
    GameObject* over = ExecuteEvents::GetEventHandler<IPointerClickHandler>(scene.PointerCurrentRaycast.GetGameObject());
    // Compares click handlers, not the objects hit: pressing one child and releasing over another
    // still clicks their common parent.
    if (over != pressed) return;
    ExecuteEvents::Execute(pressed, scene, &IPointerClickHandler::OnPointerClick);
}

}  // namespace engine
