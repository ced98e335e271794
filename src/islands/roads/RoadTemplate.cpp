/*
 * Makes road tiles from pictures found by name. Recipe returns a function that the tile template
 * runs for each new tile: it attaches the renderers and the Road, then hands over the picture sets
 * from which the road shows its neighbours. The pictures are shared by every tile made from the
 * same recipe.
 */
#include "islands/roads/RoadTemplate.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/roads/Road.h"
#include "islands/tiles/ChildSpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

namespace {
// Pads the index to two digits: "Road", 3 and true give "roads/Road_03_fg".
std::string PictureName(const std::string& baseKey, int index, bool foreground) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", index);
    return "roads/" + baseKey + "_" + number + (foreground ? "_fg" : "");
}
}  // namespace

// Matches the whole name, case included. "None" and an unknown name give the same answer, so
// callers cannot tell them apart.
RoadType RoadTemplate::TypeOf(const std::string& baseKey) {
    for (const EnumMember& member : EnumNames<RoadType>::Members)
        if (member.Name == baseKey) return static_cast<RoadType>(member.Value);
    return RoadType::None;
}

GridTileTemplate::Recipe RoadTemplate::Recipe(SpriteLibrary& library, const std::string& baseKey, RoadType type) {
    // The pictures are looked up once per kind, when the first tile of it is made.
    struct Pictures {
        bool loaded = false;
        Road::Sprites main, foreground;
        bool anyForeground = false;
    };
    // Held by shared pointer so that copies of the recipe share one loaded set instead of each
    // loading its own.
    auto pictures = std::make_shared<Pictures>();
    return [sprites = &library, baseKey, type, pictures](engine::GameObject& object) -> GridTile& {
        if (!pictures->loaded) {
            pictures->loaded = true;
            for (int index = 0; index < 16; ++index) {
                pictures->main.push_back(sprites->Get(PictureName(baseKey, index, false)));
                const std::string front = PictureName(baseKey, index, true);
                const engine::Sprite* picture = sprites->Contains(front) ? sprites->Get(front) : nullptr;
                // A missing foreground is stored as null to keep both lists aligned: index 5 means
                // the same neighbours in each.
                pictures->foreground.push_back(picture);
                pictures->anyForeground = pictures->anyForeground || picture != nullptr;
            }
        }
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(pictures->main[0]);
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        Road& road = object.AddComponent<Road>(type);
        road.SetGridTileSpriteRenderer(&set);
        road.SetOrderOffset(RoadOrderOffset);
        // The magnifying glass hides what stands on the land and leaves the roads between it.
        road.SetCanHide(false);
        road.SetSprites(pictures->main);
        // A kind without any foreground art gets no extra child renderer on its tiles.
        if (pictures->anyForeground) {
            ChildSpriteRenderer& front = ChildSpriteRenderer::Create(object.GetTransform(), "Foreground", {0, 0, 0}, {},
                                                                     ForegroundPartOffset);
            set.AddChild(front);
            road.SetForeground(front.SpriteRenderer(), pictures->foreground);
        }
        return road;
    };
}

}  // namespace kor
