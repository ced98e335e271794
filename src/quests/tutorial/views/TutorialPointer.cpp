/*
 * Leads the player to a target by turning its world position into screen pixels and then into
 * interface world space, where the pointer and the mask are placed. The show calls store the
 * target and meet in StartShowing, which records the owner and places everything at once; a late
 * frame operation then repeats FollowStep. Showing, following and being blocked are separate
 * states: a blocker suspends placement but keeps owner and target, so the pointer can resume once
 * the last blocker is gone.
 */
#include "quests/tutorial/views/TutorialPointer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/play/PlayTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/worldmap/WorldMapCameraOperator.h"
#include "islands/worldmap/WorldMapView.h"
#include "presentation/widgets/KorCanvasScaler.h"
#include "quests/tutorial/views/MaskView.h"

namespace kor {

namespace {

// Without an interface camera the interface is laid out in screen pixels (overlay canvases): its
// world points are screen points.
engine::Vector3 ToScreen(const engine::Camera* camera, engine::Vector3 world) {
    return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}
float ScreenWidth(const engine::Camera* uiCamera) {
    return uiCamera != nullptr ? uiCamera->PixelRect().width : static_cast<float>(engine::Screen::Width());
}
float ScreenHeight(const engine::Camera* uiCamera) {
    return uiCamera != nullptr ? uiCamera->PixelRect().height : static_cast<float>(engine::Screen::Height());
}
// The inverse of ToScreen: without an interface camera the point passes through unchanged, because
// screen and interface space are then the same.
engine::Vector3 ToInterface(const engine::Camera* uiCamera, engine::Vector3 screen) {
    return uiCamera != nullptr ? uiCamera->ScreenToWorldPoint(screen) : screen;
}

}  // namespace

void TutorialPointer::SetParts(engine::GameObject* pointer, MaskView* maskView, KorCanvasScaler* canvasScaler) {
    _pointer = pointer;
    _maskView = maskView;
    _canvasScaler = canvasScaler;
}

void TutorialPointer::Initialize(engine::Camera* uiCamera, WorldMapView* worldMapView) {
    _uiCamera = uiCamera;
    _worldMapView = worldMapView;
    // The provider can outlive this component, so it captures a handle instead of the raw pointer;
    // once the component is gone it answers that there is no target.
    const engine::Handle<TutorialPointer> self(this);
    engine::PlayTarget::SetProvider([self]() -> std::optional<engine::Vector2> {
        const TutorialPointer* pointer = self.Get();
        return pointer != nullptr ? pointer->ScreenTarget() : std::nullopt;
    });
}

void TutorialPointer::OnEnable() {
    // Disabling and enabling again before the next late frame leaves the old operation registered.
    // Without this check a second one would be added and FollowStep would run twice a frame.
    if (_followScheduled) return;
    _followScheduled = true;
    // Returning true ends the operation, false keeps it for the next frame.
    engine::Engine::AddLateFrameOperation([pointer = engine::Handle<TutorialPointer>(this)] {
        TutorialPointer* self = pointer.Get();
        if (self == nullptr) return true;
        if (!self->IsActiveAndEnabled()) {
            // Cleared as the operation ends, so that the next OnEnable registers a new one.
            self->_followScheduled = false;
            return true;
        }
        self->FollowStep();
        return false;
    });
}

void TutorialPointer::OnDestroy() { engine::PlayTarget::SetProvider({}); }

std::optional<engine::Vector2> TutorialPointer::ScreenTarget() const {
    const auto* pointer = _pointer.Get();
    const auto* uiCamera = _uiCamera.Get();
    if (!_showing || !_blockers.empty() || pointer == nullptr || !pointer->ActiveInHierarchy()) return std::nullopt;
    // Reads where the pointer was last placed, not the target itself, and takes that interface
    // position back to screen pixels.
    const engine::Vector3 screen = ToScreen(uiCamera, pointer->GetTransform().Position());
    return engine::Vector2{screen.x, screen.y};
}

void TutorialPointer::SetIslandCameraOperator(IslandCameraOperator* cameraOperator) {
    _islandCameraOperator = cameraOperator;
}

bool TutorialPointer::IsPointerActive() const {
    const auto* pointer = _pointer.Get();
    return pointer != nullptr && pointer->ActiveSelf();
}

void TutorialPointer::SetPointerActive(bool active) {
    if (auto* pointer = _pointer.Get(); pointer != nullptr && pointer->ActiveSelf() != active) pointer->SetActive(active);
}

void TutorialPointer::Show(const void* owner, engine::RectTransform* target, float rotation, bool clickableMask) {
    if (target == nullptr) {
        // Passing no target counts as hiding, and Hide checks the owner, so a caller that doesn't
        // own the pointer changes nothing here.
        Hide(owner);
        return;
    }
    // Has to be stored before StartShowing, which looks for a canvas above it and places the
    // pointer straight away.
    _rectTarget = target;
    StartShowing(owner, TargetKind::Interface, rotation, clickableMask);
}

void TutorialPointer::ShowOnWorldMap(const void* owner, engine::RectTransform* target, float rotation,
                                     bool clickableMask) {
    if (target == nullptr) {
        Hide(owner);
        return;
    }
    _rectTarget = target;
    StartShowing(owner, TargetKind::WorldMap, rotation, clickableMask);
}

void TutorialPointer::ShowOnIsland(const void* owner, engine::Transform* target, const engine::Sprite* sprite,
                                   float rotation, bool clickableMask) {
    if (target == nullptr || sprite == nullptr) {
        Hide(owner);
        return;
    }
    _transformTarget = target;
    _sprite = sprite;
    StartShowing(owner, TargetKind::Island, rotation, clickableMask);
}

// Takes the pointer over without asking the previous owner, whose later Hide no longer matches and
// is ignored. While blocked, the target and rotation are still recorded, but the pointer stays
// inactive until UnregisterBlocker removes the last blocker.
void TutorialPointer::StartShowing(const void* owner, TargetKind kind, float rotation, bool clickableMask) {
    _showing = true;
    _owner = owner;
    _kind = kind;
    _clickableMask = clickableMask;
    // Decided once per target: walking its parents every frame would cost the follow step for nothing.
    const engine::RectTransform* rect = kind == TargetKind::Island ? nullptr : _rectTarget.Get();
    _targetOnCanvas = rect != nullptr && rect->GetComponentInParent<engine::Canvas>() != nullptr;
    if (_blockers.empty()) SetPointerActive(true);
    if (auto* pointer = _pointer.Get()) pointer->GetTransform().SetLocalEulerAngles({0, 0, rotation});
    _following = true;
    // The first placement happens now, so the pointer never shows a frame at its old target.
    FollowStep();
}

void TutorialPointer::Hide(const void* owner) {
    if (owner != _owner) return;
    SetPointerActive(false);
    _following = false;
    if (auto* mask = _maskView.Get()) mask->Hide();
    _owner = nullptr;
    _showing = false;
    _rectTarget = nullptr;
    _transformTarget = nullptr;
    _sprite = nullptr;
    _targetOnCanvas = false;
}

void TutorialPointer::RegisterBlocker(const void* blocker) {
    // Duplicates are kept: a blocker registered twice has to be unregistered twice before the
    // pointer returns.
    _blockers.push_back(blocker);
    SetPointerActive(false);
    // A hidden mask swallows nothing: the blocking popup stays usable everywhere.
    if (auto* mask = _maskView.Get()) mask->Hide();
}

void TutorialPointer::UnregisterBlocker(const void* blocker) {
    auto it = std::find(_blockers.begin(), _blockers.end(), blocker);
    if (it == _blockers.end()) return;
    _blockers.erase(it);
    if (_blockers.empty() && _showing) {
        SetPointerActive(true);
        // Set again because FollowStep may have cleared it when the target vanished; the call
        // below then checks the target afresh.
        _following = true;
        FollowStep();
    }
}

engine::Camera* TutorialPointer::TargetCamera() const {
    switch (_kind) {
        case TargetKind::Interface:
            return _uiCamera.Get();
        case TargetKind::WorldMap: {
            auto* view = _worldMapView.Get();
            auto* cameraOperator = view != nullptr ? view->CameraOperator() : nullptr;
            return cameraOperator != nullptr ? cameraOperator->CameraToOperate() : nullptr;
        }
        case TargetKind::Island: {
            // The island shown now, unless a camera operator was given.
            auto* cameraOperator = _islandCameraOperator.Get();
            // A given operator wins over the current island's own, and passing null to
            // SetIslandCameraOperator brings this fallback back.
            if (cameraOperator == nullptr && IsometricIsland::Current() != nullptr)
                cameraOperator = IsometricIsland::Current()->CameraOperator();
            return cameraOperator != nullptr ? cameraOperator->CameraToOperate() : nullptr;
        }
    }
    return nullptr;
}

void TutorialPointer::FollowStep() {
    if (!_following || !_blockers.empty()) return;
    // A target under a canvas is already in screen pixels: the world map's overlays sit on such a
    // canvas, so taking them through the map's (or the interface) camera would place the pointer
    // somewhere else entirely.
    engine::Camera* camera = _targetOnCanvas ? nullptr : TargetCamera();
    engine::Camera* uiCamera = _uiCamera.Get();
    engine::Transform* target = _kind == TargetKind::Island ? _transformTarget.Get() : _rectTarget.Get();
    if (target == nullptr) {
        // The target is gone: the pointer stays where it was last placed.
        _following = false;
        return;
    }
    // Interface and canvas targets need no camera of their own (see ToScreen); the others do.
    if (camera == nullptr && _kind != TargetKind::Interface && !_targetOnCanvas) return;

    engine::Vector3 position = target->Position();
    engine::Vector2 size{0, 0};
    if (_kind == TargetKind::Island) {
        const engine::Rect bounds = _sprite->Bounds();
        // Aims half a sprite height above the object's position.
        position.y += bounds.height * 0.5f;
        const float orthographic = camera->OrthographicSize();
        // The orthographic size is half the height the camera sees, in world units. With size 5, a
        // sprite 2 units high covers 2 / 10 of the view, which is 200 pixels on a screen 1000
        // high. A size of zero gives an empty hole instead of a division by zero.
        const float height = orthographic > 0 ? bounds.height / (2 * orthographic) * ScreenHeight(uiCamera) : 0;
        // Keeps the sprite's proportions: 200 pixels high with bounds 1 by 2 gives a width of 100.
        const float width = bounds.height > 0 ? height * bounds.width / bounds.height : 0;
        size = {width, height};
    } else {
        engine::Vector3 corners[4];
        _rectTarget.Get()->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite ends of the rect, so their distance on screen is its size
        // in pixels, with the camera's zoom included.
        const engine::Vector3 bottomLeft = ToScreen(camera, corners[0]);
        const engine::Vector3 topRight = ToScreen(camera, corners[2]);
        size = {topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
    }
    const engine::Vector3 screen = ToScreen(camera, position);
    const engine::Vector3 world = ToInterface(uiCamera, screen);
    if (auto* pointer = _pointer.Get()) {
        pointer->GetTransform().SetPosition({world.x, world.y, 0});
        // The picture points from the middle of the screen, so a target near an edge keeps it on screen.
        const engine::Vector3 middle = ToInterface(uiCamera, {ScreenWidth(uiCamera) / 2, ScreenHeight(uiCamera) / 2, 0});
        // Mirrors the picture by the sign of its scale. On a 1000 by 2000 screen without an
        // interface camera the middle is (500, 1000), so a target at (800, 300) gives (-1, -1).
        const engine::Vector3 facing{world.x > middle.x ? -1.0f : 1.0f, world.y < middle.y ? -1.0f : 1.0f, 1.0f};
        if (!(pointer->GetTransform().LocalScale() == facing)) pointer->GetTransform().SetLocalScale(facing);
    }

    const float scale = _canvasScaler ? _canvasScaler.Get()->CanvasScaleFactor() : 1.0f;
    // Turns screen pixels into canvas units: 200 pixels at a scale factor of 2 become 100. A
    // factor of zero leaves the size in pixels.
    if (scale > 0) size = {size.x / scale, size.y / scale};
    if (auto* mask = _maskView.Get()) {
        mask->GetTransform().SetPosition({world.x, world.y, 0});
        // Runs on every placement, so the hole follows a target that moves or changes size, and a
        // mask hidden by a blocker comes back.
        mask->Show(size, _clickableMask);
    }
}

}  // namespace kor
