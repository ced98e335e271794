/*
 * Lays background pictures out as a grid of tiles, row by row downwards, each stretched to the
 * same width. Each tile gets a renderer and a loader component that owns the texture and the
 * sprites cut from it, while renderers only point at them. When a cover test is given, the loaded
 * picture is replaced by smaller pieces, and those the test reports as covered are not created.
 * Loading has to come before cutting, since the pieces are cut from the loaded texture.
 */
#include "islands/setup/BackgroundLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "islands/setup/JPEGLoader.h"

namespace kor {

void BackgroundLoader::Initialize(const std::vector<std::string>& backgroundImages, std::int32_t width,
                                  const std::string& sortingLayer, int sortingOrder, const Covered& covered) {
    // The width divides the index below, so zero would be a division by zero. With width 3,
    // picture 4 lands in column 1, row 1, at (ImageSize, -ImageSize).
    if (width < 1) width = 1;
    for (std::size_t i = 0; i < backgroundImages.size(); ++i) {
        engine::GameObject& tile = engine::GameObject::Create("Background", GetTransform());
        auto& renderer = tile.AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingLayerName(sortingLayer);
        renderer.SetSortingOrder(sortingOrder);
        JPEGLoader& loader = tile.AddComponent<JPEGLoader>(&renderer);
        const auto column = static_cast<float>(i % static_cast<std::size_t>(width));
        const auto row = static_cast<float>(i / static_cast<std::size_t>(width));
        const engine::Vector2 at{ImageSize * column, -ImageSize * row};
        tile.GetTransform().SetLocalPosition({at.x, at.y, 0});
        // A picture that fails to load leaves its tile empty, and later pictures keep their places
        // because positions come from the index.
        if (!loader.Init(backgroundImages[i]) || loader.Sprite() == nullptr) continue;
        const float scale = ImageSize / loader.Sprite()->Bounds().width;
        tile.GetTransform().SetLocalScale({scale, scale, 1});
        if (!covered) continue;
        // The pieces' rectangles in the loader's parent's space, where the land lies.
        const engine::Vector3 origin = GetTransform().LocalPosition();
        // PieceSize is in island units and the cut is made in texels, hence the division: at scale
        // 2, a piece covers half as many texels as units. The minimum of 1 keeps the loops in
        // ShowInPieces advancing.
        const auto side = std::max(1, static_cast<int>(std::lround(PieceSize / scale)));
        loader.ShowInPieces(side, [&](const engine::Rect& piece) {
            return covered(engine::Rect(origin.x + at.x + piece.x * scale, origin.y + at.y + piece.y * scale,
                                        piece.width * scale, piece.height * scale));
        });
    }
}

JPEGLoader::JPEGLoader(engine::SpriteRenderer* spriteRenderer) : _spriteRenderer(spriteRenderer) {
    SetReceivesFrameCalls(false);
}

JPEGLoader::~JPEGLoader() = default;

// The sprites die with this component but the renderers may outlive it, so their pointers are
// cleared. The main renderer is left alone if it shows another sprite by now.
void JPEGLoader::OnDestroy() {
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (renderer != nullptr && renderer->GetSprite() == _sprite.get()) renderer->SetSprite(nullptr);
    for (const engine::Handle<engine::SpriteRenderer>& piece : _pieceRenderers)
        if (engine::SpriteRenderer* pieceRenderer = piece.Get()) pieceRenderer->SetSprite(nullptr);
}

std::size_t JPEGLoader::ShowInPieces(int side, const std::function<bool(const engine::Rect&)>& hidden) {
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (_sprite == nullptr || renderer == nullptr || side < 1) return 0;
    // The whole picture would otherwise still show where pieces are left out. Its renderer stays,
    // as the source of the pieces' sorting layer and order.
    renderer->SetSprite(nullptr);
    const auto width = static_cast<int>(_sprite->Size().x), height = static_cast<int>(_sprite->Size().y);
    for (int top = 0; top < height; top += side) {
        for (int left = 0; left < width; left += side) {
            // The last column and row may be narrower: a width of 250 with side 100 gives 100, 100
            // and 50.
            const auto w = static_cast<float>(std::min(side, width - left));
            const auto h = static_cast<float>(std::min(side, height - top));
            // One texel a unit, hanging down and to the right of the piece's top-left corner.
            const engine::Vector2 corner{static_cast<float>(left), -static_cast<float>(top)};
            if (hidden && hidden(engine::Rect(corner.x, corner.y - h, w, h))) continue;
            std::unique_ptr<engine::Sprite> piece = engine::Sprite::Create(
                _texture.get(), engine::Rect(static_cast<float>(left), static_cast<float>(top), w, h), {0, 1}, 1);
            if (piece == nullptr) continue;
            engine::GameObject& object = engine::GameObject::Create("Piece", GetTransform());
            object.GetTransform().SetLocalPosition({corner.x, corner.y, 0});
            auto& pieceRenderer = object.AddComponent<engine::SpriteRenderer>();
            pieceRenderer.SetSortingLayerName(renderer->SortingLayerName());
            pieceRenderer.SetSortingOrder(renderer->SortingOrder());
            pieceRenderer.SetSprite(piece.get());
            _pieceRenderers.emplace_back(&pieceRenderer);
            _pieces.push_back(std::move(piece));
        }
    }
    return _pieces.size();
}

bool JPEGLoader::LoadTexture(std::string_view picturePath, std::unique_ptr<engine::Sprite>& sprite,
                             std::unique_ptr<engine::Texture2D>& texture) {
    // The old sprite goes first because it was made from the texture replaced next.
    sprite.reset();
    texture = engine::Texture2D::Load(picturePath);
    if (!texture) return false;
    sprite = engine::Sprite::Create(texture.get(), {0, 1}, 1);
    return sprite != nullptr;
}

bool JPEGLoader::Init(std::string_view picturePath) {
    const bool loaded = LoadTexture(picturePath, _sprite, _texture);
    // Set on failure too: the previous sprite is gone, and the renderer must not keep pointing at
    // it.
    if (engine::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->SetSprite(_sprite.get());
    return loaded;
}

}  // namespace kor
