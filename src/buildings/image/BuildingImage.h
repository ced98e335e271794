// The interface picture of a building, for every view that shows one (the building, generic and
// speed-up popups, shop and warehouse items): the building's sprite (at its level for a placed
// building) standing on the floor of its surface inside the surface's frame and card, with a gold
// look for buildings bought with gold and a landmark look (its own frame, outlines and rays) for
// landmarks. The same frame can hold any other sprite, without floor, surface icon or look.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "presentation/MaterialType.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace kor {

class BuildingProperties;
class KorBuilding;

class BuildingImage : public engine::Component {
public:
    static constexpr float DefaultMaxImageWidth = 200;

    // The look: gold buildings, landmarks (boost) and everything else.
    enum class EffectType { Gold = 0, Boost = 1, None = 2 };

    // The scene's parts (not owned; any may be null). The building root, when set, is sized in place
    // of the main image.
    struct Parts {
        engine::Image* MainImage = nullptr;
        engine::Image* AnimatedImage = nullptr;
        engine::Image* GoldIcon = nullptr;
        engine::Image* BoostIcon = nullptr;
        engine::Image* Frame = nullptr;
        engine::Image* Background = nullptr;
        engine::Image* Icon = nullptr;
        engine::Image* Floor = nullptr;
        engine::Image* BackgroundOutline = nullptr;
        engine::Image* FrameOutline = nullptr;
        engine::GameObject* Rays = nullptr;
        engine::RectTransform* BuildingRoot = nullptr;
    };

    // Pictures by their name under the game's sprites ("buildings/residentialCottage",
    // "ui/surface_grass_frame", "ui/LandmarkBuildingFrame"); null when there is none.
    using SpriteSource = std::function<const engine::Sprite*(std::string_view name)>;

    BuildingImage();

    // A building image with its parts under the parent, centred on `anchor` of it, in a card `box`
    // units wide and high, drawing the game's own sprites.
    static BuildingImage& Create(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                 engine::Vector2 box);

    void SetParts(const Parts& parts);
    void SetSpriteSource(SpriteSource source) { _sprites = std::move(source); }
    // Whether a picture may grow beyond its sprite's own width (off by default).
    void SetAllowUpscale(bool allow) { _allowUpscale = allow; }

    // The picture of a building kind at a level (its first level unless told: a stored building keeps
    // the level it had).
    void Initialize(const BuildingProperties& properties, MaterialType materialType, float maxImageWidth,
                    std::int32_t level = 0);
    // The picture of a placed building at its current level.
    void Initialize(const KorBuilding& building, MaterialType materialType, float maxImageWidth);
    // Any sprite in the same frame (none: no frame), over the background; no animation, surface icon
    // or floor, look None.
    void Initialize(const engine::Sprite* sprite, const engine::Sprite* backgroundSprite, const engine::Sprite* frameSprite,
                    MaterialType materialType, float maxImageWidth);

    engine::Image* MainImage() const;
    // The card behind the picture.
    engine::Image* Background() const;
    EffectType Effect() const { return _effect; }
    // The width the picture was given by the last Initialize.
    float ImageWidth() const { return _imageWidth; }
    // The material the images are to be drawn with. The engine draws interface images with one
    // material today, so it is kept for when named materials can be set on images.
    MaterialType Material() const { return _materialType; }

    // The look of a building kind: landmarks boost, gold buildings are gold.
    static EffectType EffectOf(const BuildingProperties& properties);
    // The picture of a building kind at a level: buildings/<key>_level<n>, or the nearest lower level
    // that has one (level 0 is buildings/<key>).
    static const engine::Sprite* LevelSprite(const SpriteSource& sprites, const std::string& baseKey, std::int32_t level);

private:
    void Show(const BuildingProperties& properties, const engine::Sprite* sprite, MaterialType materialType,
              float maxImageWidth);
    void SizeTo(const engine::Sprite* sprite, float maxImageWidth);
    // The material of _materialType (from the material collection) on the main, animated, gold,
    // boost and surface images and the frame outline.
    void ApplyMaterial();
    const engine::Sprite* Sprite(std::string_view name) const { return _sprites ? _sprites(name) : nullptr; }

    engine::Handle<engine::Image> _mainImage;
    engine::Handle<engine::Image> _animatedImage;
    engine::Handle<engine::Image> _goldIcon;
    engine::Handle<engine::Image> _boostIcon;
    engine::Handle<engine::Image> _frame;
    engine::Handle<engine::Image> _background;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Image> _floor;
    engine::Handle<engine::Image> _backgroundOutline;
    engine::Handle<engine::Image> _frameOutline;
    engine::Handle<engine::GameObject> _rays;
    engine::Handle<engine::RectTransform> _buildingRoot;
    // Where the floor stands before it is moved down under a picture.
    engine::Vector2 _floorPosition{};
    SpriteSource _sprites;
    bool _allowUpscale = false;
    EffectType _effect = EffectType::None;
    MaterialType _materialType = MaterialType::UITransparent;
    float _imageWidth = 0;
};

}  // namespace kor
