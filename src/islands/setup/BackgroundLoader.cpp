#include "islands/setup/BackgroundLoader.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "islands/setup/JPEGLoader.h"

namespace kor {

void BackgroundLoader::Initialize(const std::vector<std::string>& backgroundImages, std::int32_t width,
                                  const std::string& sortingLayer, int sortingOrder) {
    if (width < 1) width = 1;
    for (std::size_t i = 0; i < backgroundImages.size(); ++i) {
        engine::GameObject& tile = engine::GameObject::Create("Background", GetTransform());
        auto& renderer = tile.AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingLayerName(sortingLayer);
        renderer.SetSortingOrder(sortingOrder);
        JPEGLoader& loader = tile.AddComponent<JPEGLoader>(&renderer);
        if (loader.Init(backgroundImages[i]) && loader.Sprite() != nullptr) {
            const float scale = ImageSize / loader.Sprite()->Bounds().width;
            tile.GetTransform().SetLocalScale({scale, scale, 1});
        }
        const auto column = static_cast<float>(i % static_cast<std::size_t>(width));
        const auto row = static_cast<float>(i / static_cast<std::size_t>(width));
        tile.GetTransform().SetLocalPosition({ImageSize * column, -ImageSize * row, 0});
    }
}

JPEGLoader::JPEGLoader(engine::SpriteRenderer* spriteRenderer) : _spriteRenderer(spriteRenderer) {
    SetReceivesFrameCalls(false);
}

JPEGLoader::~JPEGLoader() = default;

void JPEGLoader::OnDestroy() {
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (renderer != nullptr && renderer->GetSprite() == _sprite.get()) renderer->SetSprite(nullptr);
}

bool JPEGLoader::LoadTexture(std::string_view picturePath, std::unique_ptr<engine::Sprite>& sprite,
                             std::unique_ptr<engine::Texture2D>& texture) {
    sprite.reset();
    texture = engine::Texture2D::Load(picturePath);
    if (!texture) return false;
    sprite = engine::Sprite::Create(texture.get(), {0, 1}, 1);
    return sprite != nullptr;
}

bool JPEGLoader::Init(std::string_view picturePath) {
    const bool loaded = LoadTexture(picturePath, _sprite, _texture);
    if (engine::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->SetSprite(_sprite.get());
    return loaded;
}

}  // namespace kor
