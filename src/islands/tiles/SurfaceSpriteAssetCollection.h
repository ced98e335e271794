// The scene-wide collection of the pictures that stand for each surface type: its icon, background,
// frame and floor, shown behind building pictures and in lists.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/config/tiles/SurfaceType.h"
#include "presentation/DictionaryAssetCollection.h"

namespace engine {
class GameObject;
class Sprite;
}

namespace kor {

class SpriteLibrary;

namespace detail {
// The four pictures of one surface; any may be missing (null). Not owned: the sprite library keeps them.
class SurfaceSprites {
public:
    SurfaceSprites(const engine::Sprite* icon, const engine::Sprite* background, const engine::Sprite* frame,
                   const engine::Sprite* floor)
        : _icon(icon), _background(background), _frame(frame), _floor(floor) {}
    const engine::Sprite* Icon() const { return _icon; }
    const engine::Sprite* Background() const { return _background; }
    const engine::Sprite* Frame() const { return _frame; }
    const engine::Sprite* Floor() const { return _floor; }

private:
    const engine::Sprite* _icon;
    const engine::Sprite* _background;
    const engine::Sprite* _frame;
    const engine::Sprite* _floor;
};
}  // namespace detail

class SurfaceSpriteAssetCollection final
    : public DictionaryAssetCollection<SurfaceType, detail::SurfaceSprites, SurfaceSpriteAssetCollection> {
public:
    using SurfaceSprites = detail::SurfaceSprites;
    using SurfaceSprite = SerializableDictionary;

    // library: where the entries' pictures come from, kept alive with the collection (none when
    // their owner outlives the collection anyway).
    explicit SurfaceSpriteAssetCollection(std::vector<std::optional<SurfaceSprite>> entries,
                                          std::shared_ptr<SpriteLibrary> library = nullptr)
        : DictionaryAssetCollection(std::move(entries)), _library(std::move(library)) {}

    // Adds the collection with the game's surface pictures to the object.
    static SurfaceSpriteAssetCollection& AddTo(engine::GameObject& object);

    // One entry per surface that has an icon ("ui/surface_<surface>_icon", the name in lower case),
    // with its "_background", "_frame" and "_floor" pictures.
    static std::vector<std::optional<SurfaceSprite>> EntriesOf(SpriteLibrary& sprites);

private:
    std::shared_ptr<SpriteLibrary> _library;
};

}  // namespace kor
