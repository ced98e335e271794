/*
 * Builds overlays and plings under this layer's transform and counts requests to switch its touch
 * handling off. An overlay goes into a holder that an OverlayLink on the linked object keeps in
 * place, while a pling is positioned once and gets no link. Interaction returns when the list of
 * requesters is empty.
 */
#include "presentation/hud/OverlayManager.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/OverlayLink.h"
#include "presentation/hud/Pling.h"
#include "presentation/tweening/Extensions.h"

namespace kor {

Overlay* OverlayManager::CreateOverlay(engine::GameObject& linked, const OverlayTemplate& overlayTemplate) {
    auto* link = linked.GetComponent<OverlayLink>();
    // The first overlay of an object creates the link and the holder, and later ones reuse them.
    // If the holder is gone but the link remains, the link gets a new holder.
    if (link == nullptr || link->OverlayParent() == nullptr) {
        if (link == nullptr) link = &linked.AddComponent<OverlayLink>();
        engine::GameObject& holder = engine::GameObject::Create("Overlay(" + linked.Name() + ")", GetTransform());
        link->Initialize(&holder.AddComponent<engine::RectTransform>(), _camera.Get());
    }
    engine::GameObject& object = engine::GameObject::Create(overlayTemplate.Name, link->OverlayParent()->GetTransform());
    if (overlayTemplate.Build) overlayTemplate.Build(object);
    if (object.GetComponent<engine::RectTransform>() == nullptr) {
        engine::Log::Error("OverlayManager was unable to find 'RectTransform' component in '" + overlayTemplate.Name +
                           "' prefab!");
        // Just the failed overlay is destroyed; the link and holder stay for the next one.
        engine::Object::Destroy(object);
        return nullptr;
    }
    auto* overlay = object.GetComponent<Overlay>();
    // A template that adds no Overlay component gets the plain one, so the caller can still show
    // and remove it.
    if (overlay == nullptr) overlay = &object.AddComponent<Overlay>();
    return overlay;
}

Pling* OverlayManager::CreatePling(const std::function<Pling&(engine::GameObject& object)>& plingTemplate,
                                   engine::Vector3 worldPosition) {
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr || !plingTemplate) return nullptr;
    engine::GameObject& object = engine::GameObject::Create("Pling", GetTransform());
    // Added before the template runs, so the template can rely on the rectangle being there.
    auto& rect = object.AddComponent<engine::RectTransform>();
    Pling& pling = plingTemplate(object);
    // The layer is a screen overlay: its world space is screen pixels.
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    tweening::extensions::SetWorldPosition(rect, {screen.x, screen.y, 0});
    return &pling;
}

// Each call adds an entry and raises the event with false, even when interaction is already off.
void OverlayManager::DisableInteractionRequest(const void* source) {
    if (engine::GraphicRaycaster* raycaster = _raycaster.Get()) raycaster->SetEnabled(false);
    InteractionEnabledChangedEvent.Invoke(false);
    _disableInteractionRequestSources.push_back(source);
}

// Removes one entry of the source. After requests from A, A and B, it takes two calls for A and
// one for B before the raycaster is enabled and the event reports true. A source that is not
// listed removes nothing.
void OverlayManager::EnableInteractionRequest(const void* source) {
    auto it = std::find(_disableInteractionRequestSources.begin(), _disableInteractionRequestSources.end(), source);
    if (it != _disableInteractionRequestSources.end()) _disableInteractionRequestSources.erase(it);
    if (_disableInteractionRequestSources.empty()) {
        if (engine::GraphicRaycaster* raycaster = _raycaster.Get()) raycaster->SetEnabled(true);
        InteractionEnabledChangedEvent.Invoke(true);
    }
}

}  // namespace kor
