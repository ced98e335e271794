// The pointer that leads the player: it follows a target on the interface, on the world map or on the
// island every frame and keeps the mask's hole over it. One view owns it at a time, and only the
// owner can hide it, so a view never hides a pointer another view has taken over. While any blocker
// is registered (a popup that must stay usable, such as the cloud-save conflict), the pointer stops
// following and the mask is hidden, so no touch outside the hole is swallowed; when the last blocker
// goes, following starts again.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

namespace kor {

class IslandCameraOperator;
class KorCanvasScaler;
class MaskView;
class WorldMapView;

class TutorialPointer : public engine::Component {
public:
    // Set up with the scene (not owned): the pointer graphic's object, the mask, the canvas scaler.
    void SetParts(engine::GameObject* pointer, MaskView* maskView, KorCanvasScaler* canvasScaler);
    // The interface camera and the world map view (not owned).
    void Initialize(engine::Camera* uiCamera, WorldMapView* worldMapView);
    // The camera operator of the island shown now (not owned; none while no island is shown).
    void SetIslandCameraOperator(IslandCameraOperator* cameraOperator);

    // An interface element, measured with the interface camera. A rect under a canvas (the heads-up
    // display, popups, the overlays that hang over the island or the map) is laid out in screen pixels
    // whichever show operation names it, so it is measured without a camera.
    void Show(const void* owner, engine::RectTransform* target, float rotation, bool clickableMask);
    // An element of the world map, measured with the world map's camera.
    void ShowOnWorldMap(const void* owner, engine::RectTransform* target, float rotation, bool clickableMask);
    // An object on the island, measured with the island's camera and sized by its sprite (the sprite
    // belongs to the sprite library, which outlives every scene).
    void ShowOnIsland(const void* owner, engine::Transform* target, const engine::Sprite* sprite, float rotation,
                      bool clickableMask);
    void Hide(const void* owner);
    void RegisterBlocker(const void* blocker);
    void UnregisterBlocker(const void* blocker);

    const void* Owner() const { return _owner; }
    bool IsShowing() const { return _showing; }
    bool IsBlocked() const { return !_blockers.empty(); }
    bool IsFollowing() const { return _following; }
    bool IsPointerActive() const;

    // One step of following: places the pointer over the target and sizes the mask's hole. Runs every
    // frame while following; allocates nothing.
    void FollowStep();
    // Where the pointer leads the player on the screen (engine pixels from the bottom-left corner):
    // none while nothing is pointed at or a blocker hides the pointer. A play script taps it.
    std::optional<engine::Vector2> ScreenTarget() const;

protected:
    // It follows after the frame's updates, layout and mirroring, just before the frame is drawn: a
    // target that a layout or the mirror of right-to-left languages moves this frame is pointed at
    // where it is drawn, and the mask's hole lies over it.
    void OnEnable() override;
    void OnDestroy() override;

private:
    enum class TargetKind { Interface, WorldMap, Island };

    void StartShowing(const void* owner, TargetKind kind, float rotation, bool clickableMask);
    engine::Camera* TargetCamera() const;
    void SetPointerActive(bool active);

    engine::Handle<engine::GameObject> _pointer;
    engine::Handle<MaskView> _maskView;
    engine::Handle<KorCanvasScaler> _canvasScaler;
    engine::Handle<engine::Camera> _uiCamera;
    engine::Handle<WorldMapView> _worldMapView;
    engine::Handle<IslandCameraOperator> _islandCameraOperator;

    TargetKind _kind = TargetKind::Interface;
    engine::Handle<engine::RectTransform> _rectTarget;
    engine::Handle<engine::Transform> _transformTarget;
    const engine::Sprite* _sprite = nullptr;  // not owned: the sprite library's
    bool _targetOnCanvas = false;             // the rect target's world points are screen points
    bool _clickableMask = true;

    const void* _owner = nullptr;  // the view that shows the pointer now; not owned
    bool _showing = false;
    bool _following = false;
    bool _followScheduled = false;  // its late frame step is registered
    std::vector<const void*> _blockers;  // not owned
};

}  // namespace kor
