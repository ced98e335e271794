// The game's pictures by name: each sprite under content/sprites is one PNG file, found by its path
// without the extension ("tiles/sceneryPalm"), with the size and pivot that the manifest
// content/sprites/sprites.txt lists for it ("<path> <width> <height> <pivotX> <pivotY>", pivot in
// pixels from the top-left corner). Sprites are drawn at 2 pixels per world unit.
//
// A picture is decoded the first time it is asked for and kept as long as the library lives; a name
// without a picture yields no sprite and is logged once. The asset collections that hand out
// sprites (surfaces, tiles) take theirs from here. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/math/Vector2.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace kor {

class SpriteLibrary {
public:
    static constexpr std::string_view Root = "sprites";
    static constexpr std::string_view ManifestPath = "sprites/sprites";
    static constexpr float PixelsPerUnit = 2.0f;

    // Reads the manifest (a missing manifest leaves every pivot at the picture's bottom centre).
    SpriteLibrary();
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite of that name ("surfaces/grass"), or null (logged once per name) when there is no
    // such picture or it cannot be decoded.
    const engine::Sprite* Get(std::string_view name);
    bool Contains(std::string_view name) const;

    // Reads a manifest text into pivots (normalised, (0, 0) the bottom-left corner); lines that do
    // not parse are skipped.
    void ReadManifest(std::string_view text);

private:
    struct Loaded {
        std::unique_ptr<engine::Texture2D> Texture;
        std::unique_ptr<engine::Sprite> Sprite;
    };
    std::unordered_map<std::string, engine::Vector2> _pivots;
    std::unordered_map<std::string, Loaded> _loaded;
    std::unordered_set<std::string> _missing;
};

}  // namespace kor
