/*
 * Holds at most one chest at a time and swaps it on request. SetParts has to come first, since the
 * other methods work through the handles and templates it stores. Initialize then clears the
 * previous chest, builds the new one from its template and hands it the sorted items and the
 * camera's tweener; Deinitialize undoes this.
 */
#include "events/chests/TreasureChestRenderer.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTexture.h"
#include "engine/render/RenderTexture.h"
#include "events/chests/TreasureChestView.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

// Nothing here runs per frame; work happens only when a method is called.
TreasureChestRenderer::TreasureChestRenderer() { SetReceivesFrameCalls(false); }

void TreasureChestRenderer::SetParts(Parts parts) {
    _scene = engine::Handle<engine::GameObject>(parts.Scene);
    _camera = engine::Handle<engine::Camera>(parts.Camera);
    _texture = engine::Handle<engine::CameraTexture>(parts.Texture);
    _cameraTweener = engine::Handle<tweening::Tweener>(parts.CameraTweener);
    _chestParent = engine::Handle<engine::GameObject>(parts.ChestParent);
    _chests = std::move(parts.Chests);
}

engine::RenderTexture* TreasureChestRenderer::RenderTexture() {
    engine::CameraTexture* texture = _texture.Get();
    return texture != nullptr ? &texture->Texture() : nullptr;
}

const engine::Sprite* TreasureChestRenderer::RenderTextureSprite() {
    engine::CameraTexture* texture = _texture.Get();
    return texture != nullptr ? &texture->TextureSprite() : nullptr;
}

std::vector<RewardItemData> TreasureChestRenderer::ReorderItems(std::vector<RewardItemData> items) {
    std::deque<RewardItemData> ordered;
    // Walking backwards while pushing to the front restores the original order of ordinary items,
    // while landmarks pushed to the back end up reversed: A, L1, B, L2 becomes A, B, L2, L1.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (TreasureChestView::IsLandmark(*it)) {
            ordered.push_back(std::move(*it));
        } else {
            ordered.push_front(std::move(*it));
        }
    }
    return {std::make_move_iterator(ordered.begin()), std::make_move_iterator(ordered.end())};
}

TreasureChestView* TreasureChestRenderer::Initialize(TreasureChestType type, std::vector<RewardItemData> items) {
    // Runs before the checks, so a failed call still removes the old chest and leaves the scene
    // hidden.
    Deinitialize();
    engine::GameObject* parent = _chestParent.Get();
    const ChestTemplate* chestTemplate = nullptr;
    for (const auto& [kind, made] : _chests) {
        // An empty template counts as none, because calling an empty std::function throws; among
        // duplicates the first usable one wins.
        if (kind == type && made) {
            chestTemplate = &made;
            break;
        }
    }
    // A null parent ends here too, under the same message.
    if (parent == nullptr || chestTemplate == nullptr) {
        engine::Log::Error("No chest template for chest type '" + ToString(type) + "'.");
        return nullptr;
    }
    RenderTexture();  // the camera draws into it from now on
    TreasureChestView& chest = (*chestTemplate)(*parent);
    chest.Initialize(type, ReorderItems(std::move(items)), _cameraTweener.Get());
    _chest = engine::Handle<TreasureChestView>(&chest);
    SetActive(true);
    return &chest;
}

void TreasureChestRenderer::Deinitialize() {
    if (TreasureChestView* chest = _chest.Get()) {
        // The view cleans up while its object still exists, then the object is destroyed.
        chest->Deinitialize();
        engine::Object::Destroy(chest->GetGameObject());
    }
    _chest = nullptr;
    SetActive(false);
}

void TreasureChestRenderer::SetActive(bool active) {
    if (engine::GameObject* scene = _scene.Get()) scene->SetActive(active);
}

void TreasureChestRenderer::OnDestroy() {
    // The scene is a root of its own: it goes with the renderer, and its texture with it.
    if (engine::GameObject* scene = _scene.Get()) engine::Object::Destroy(*scene);
}

}  // namespace kor
