/*
 * Gathers the pictures for each surface type by building image paths from the enum's member names,
 * then hands them to a new component together with the library they came from. A type without an
 * icon gets no entry, so the list can be shorter than the enum and a position in it does not stand
 * for a type.
 */
#include "islands/tiles/SurfaceSpriteAssetCollection.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

std::vector<std::optional<SurfaceSpriteAssetCollection::SurfaceSprite>> SurfaceSpriteAssetCollection::EntriesOf(
    SpriteLibrary& sprites) {
    std::vector<std::optional<SurfaceSprite>> entries;
    for (const EnumMember& member : EnumNames<SurfaceType>::Members) {
        const auto type = static_cast<SurfaceType>(member.Value);
        if (type == SurfaceType::None || type == SurfaceType::AnyTypeOfLand) continue;
        std::string name(member.Name);
        // The cast matters because tolower is undefined for negative char values.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string path = "ui/surface_" + name;
        // The icon alone decides whether a type is listed; the other three pictures are then
        // requested without a check.
        if (!sprites.Contains(path + "_icon")) continue;
        entries.emplace_back(SurfaceSprite(type, SurfaceSprites(sprites.Get(path + "_icon"), sprites.Get(path + "_background"),
                                                                sprites.Get(path + "_frame"), sprites.Get(path + "_floor"))));
    }
    return entries;
}

SurfaceSpriteAssetCollection& SurfaceSpriteAssetCollection::AddTo(engine::GameObject& object) {
    auto library = std::make_shared<SpriteLibrary>();
    // The entries are built in their own statement, so the library is read before it is moved into
    // the component.
    std::vector<std::optional<SurfaceSprite>> entries = EntriesOf(*library);
    return object.AddComponent<SurfaceSpriteAssetCollection>(std::move(entries), std::move(library));
}

}  // namespace kor
