// One background picture of an island: decodes its image (JPEG, or PNG) into a texture and shows it
// with its top-left corner at the object's position, one pixel per world unit. Owns the texture and
// the sprite, which go with it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace kor {

class JPEGLoader : public engine::Component {
public:
    // The renderer is a component of the same object (not owned).
    explicit JPEGLoader(engine::SpriteRenderer* spriteRenderer);
    ~JPEGLoader() override;

    // Decodes the picture at the content path and shows it; false (after the loader's warning) when
    // there is no such picture.
    bool Init(std::string_view picturePath);

    const engine::Sprite* Sprite() const { return _sprite.get(); }

    // Draws the picture as square pieces of `side` texels instead of whole: one child renderer each,
    // on the renderer's sorting layer and order, none for a piece that `hidden` (given the piece's
    // rectangle in this object's space) says is covered. The software renderer keeps a scaled image
    // of a whole sprite at its size on the screen, so a whole tile zoomed in held megabytes of which
    // the screen showed a part; a piece costs nearer what it shows. Returns the pieces made (0 without
    // a picture); the loader owns their sprites.
    std::size_t ShowInPieces(int side, const std::function<bool(const engine::Rect&)>& hidden);

    // The picture's texture and a sprite over all of it with its pivot at the top-left corner (0, 1)
    // and one pixel per world unit; both null without a picture.
    static bool LoadTexture(std::string_view picturePath, std::unique_ptr<engine::Sprite>& sprite,
                            std::unique_ptr<engine::Texture2D>& texture);

protected:
    // The renderer must not keep pointing at the sprite that goes with this loader.
    void OnDestroy() override;

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    std::unique_ptr<engine::Texture2D> _texture;
    std::unique_ptr<engine::Sprite> _sprite;
    std::vector<std::unique_ptr<engine::Sprite>> _pieces;
    std::vector<engine::Handle<engine::SpriteRenderer>> _pieceRenderers;
};

}  // namespace kor
