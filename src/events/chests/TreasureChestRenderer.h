// The chest popup's small scene: a camera that draws it into a render texture (made on first use at
// the screen's size of that moment and kept until the renderer goes), the camera's tweener (the move
// that presents a landmark) and a chest template per kind. Initialize puts the chest of a content's
// kind into the scene with the items in the order they come out (landmarks last) and shows the
// scene; Deinitialize takes the chest away and hides it. The scene stands far from the islands, so
// no other camera sees it and no island tap reaches it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "events/rewards/RewardItemData.h"
#include "foundation/config/TreasureChestType.h"

namespace engine {
class Camera;
class CameraTexture;
class GameObject;
class RenderTexture;
class Sprite;
}  // namespace engine

namespace kor {

class TreasureChestView;
namespace tweening {
class Tweener;
}

class TreasureChestRenderer final : public engine::Component {
public:
    // Where the scene stands in the world.
    static constexpr engine::Vector3 ScenePosition{-40000, -40000, 0};

    using ChestTemplate = std::function<TreasureChestView&(engine::GameObject& parent)>;

    struct Parts {
        engine::GameObject* Scene = nullptr;  // the scene's root: active while a chest shows
        engine::Camera* Camera = nullptr;
        engine::CameraTexture* Texture = nullptr;
        tweening::Tweener* CameraTweener = nullptr;
        engine::GameObject* ChestParent = nullptr;
        std::vector<std::pair<TreasureChestType, ChestTemplate>> Chests;
    };

    TreasureChestRenderer();

    // Scene side (not owned).
    void SetParts(Parts parts);

    // Made on first use.
    engine::RenderTexture* RenderTexture();
    // A sprite over the whole texture, for the popup's chest image; null without a camera texture.
    const engine::Sprite* RenderTextureSprite();
    engine::Camera* Camera() const { return _camera.Get(); }

    // The chest of that kind with the items reordered; null (logged) when the kind has no template.
    TreasureChestView* Initialize(TreasureChestType type, std::vector<RewardItemData> items);
    void Deinitialize();
    void SetActive(bool active);

    TreasureChestView* Chest() const { return _chest.Get(); }

    // Non-landmark items in their order, then the landmarks in reverse of theirs.
    static std::vector<RewardItemData> ReorderItems(std::vector<RewardItemData> items);

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::GameObject> _scene;
    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::CameraTexture> _texture;
    engine::Handle<tweening::Tweener> _cameraTweener;
    engine::Handle<engine::GameObject> _chestParent;
    std::vector<std::pair<TreasureChestType, ChestTemplate>> _chests;
    engine::Handle<TreasureChestView> _chest;
};

}  // namespace kor
