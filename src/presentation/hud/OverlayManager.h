// The layer of overlays over the island: one interface canvas whose children follow objects of the
// island. All overlays of one object share one holding rectangle, named "Overlay(<object>)". The
// layer's touch handling can be switched off by any number of requesters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "presentation/OverlayAssetCollection.h"
#include "presentation/hud/OverlayTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/events/GraphicRaycaster.h"
#include "foundation/messaging/Event.h"
#include "presentation/hud/Overlay.h"

namespace kor {

class Pling;

class OverlayManager : public engine::Component {
public:
    OverlayManager() { SetReceivesFrameCalls(false); }

    // The camera the linked objects are seen through, and the canvas's hit tester (not owned).
    void SetWorldCamera(engine::Camera* camera) { _camera = camera; }
    void SetRaycaster(engine::GraphicRaycaster* raycaster) { _raycaster = raycaster; }

    // A new overlay over the object, or none: an overlay without a RectTransform is destroyed (with
    // an error).
    Overlay* CreateOverlay(engine::GameObject& linked, const OverlayTemplate& overlayTemplate);
    // The same, then its component of type T; an overlay without one is destroyed (with an error),
    // so nothing is left that no caller holds.
    template <class T>
    T* CreateOverlay(engine::GameObject& linked, const OverlayTemplate& overlayTemplate, const char* typeName) {
        Overlay* overlay = CreateOverlay(linked, overlayTemplate);
        if (overlay == nullptr) return nullptr;
        if (T* component = overlay->GetGameObject().GetComponent<T>()) return component;
        engine::Log::Error("Overlay prefab '" + overlayTemplate.Name + "' does not have a '" + typeName + "' component ");
        engine::Object::Destroy(overlay->GetGameObject());
        return nullptr;
    }
    // The same from the scene's overlay collection's template of the kind; none (and nothing made)
    // when the scene has no collection or the collection no such template.
    template <class T>
    T* CreateOverlay(engine::GameObject& linked, OverlayType type, const char* typeName) {
        const OverlayTemplate* overlayTemplate =
            OverlayAssetCollection::IsAvailable() ? OverlayAssetCollection::Instance()->GetAsset(type) : nullptr;
        return overlayTemplate != nullptr ? CreateOverlay<T>(linked, *overlayTemplate, typeName) : nullptr;
    }

    // A new pling from the template at the world position of the island (shown through the island's
    // camera), as a child of this layer; none without a camera.
    Pling* CreatePling(const std::function<Pling&(engine::GameObject& object)>& plingTemplate, engine::Vector3 worldPosition);

    void DisableInteractionRequest(const void* source);
    void EnableInteractionRequest(const void* source);
    bool InteractionDisabled() const { return !_disableInteractionRequestSources.empty(); }
    Event<void(bool interactionEnabled)> InteractionEnabledChangedEvent;

private:
    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::GraphicRaycaster> _raycaster;
    std::vector<const void*> _disableInteractionRequestSources;  // identities, duplicates allowed
};

}  // namespace kor
