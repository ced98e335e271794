#include "buildings/BuildingTemplates.h"

#include <string>
#include <type_traits>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/landmarks/BoostUnderlay.h"
#include "buildings/landmarks/KorLandmarkBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/ITileConfiguration.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {

template <class T>
GridTileTemplate::Recipe DrawnBy(SpriteLibrary* sprites, std::string key, OverlayManager* overlayManager) {
    return [sprites, key = std::move(key), overlayManager](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprites->Get("buildings/" + key));
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& tile = object.AddComponent<T>();
        tile.SetGridTileSpriteRenderer(&set);
        object.AddComponent<GridTileIconManager>().Initialize(overlayManager);
        if constexpr (std::is_same_v<T, KorCommercialBuilding>) {
            // A quick swell and back at each collection.
            auto& swell = object.AddComponent<tweening::TransformScaleTweenerTrack>();
            swell.SetTrackComponent(&object.GetTransform());
            swell.SetDuration(0.3f);
            swell.SetCurve(engine::AnimationCurve(
                {engine::Keyframe{0.0f, 0.0f, 0.0f, 8.0f}, engine::Keyframe{0.35f, 1.0f, 0.0f, 0.0f},
                 engine::Keyframe{1.0f, 0.0f, 0.0f, 0.0f}}));
            auto& bounce = object.AddComponent<tweening::Tweener>();
            bounce.SetDeltaTimeType(DeltaTimeType::Animation);
            bounce.AddTrack(swell);
            tile.SetCollectionBounce(&bounce, &swell);
        }
        if constexpr (std::is_same_v<T, KorLandmarkBuilding>) {
            // Hidden until the build mode hides the tiles.
            engine::GameObject& marking = engine::GameObject::Create("BoostUnderlay", object.GetTransform());
            marking.AddComponent<engine::SpriteRenderer>().SetSprite(sprites->Get("tiles/BoostUnderlay"));
            tile.SetBoostUnderlay(&marking.AddComponent<BoostUnderlay>());
            marking.SetActive(false);
        }
        return tile;
    };
}

template <class T>
void AddKind(std::vector<std::optional<GridTileTemplate>>& templates, ITileConfiguration& configuration,
             SpriteLibrary& sprites, OverlayManager* overlayManager, const char* type) {
    for (const std::string& key : configuration.BaseKeysWithType(type))
        templates.emplace_back(GridTileTemplate(key, DrawnBy<T>(&sprites, key, overlayManager)));
}

}  // namespace

std::vector<std::optional<GridTileTemplate>> BuildingTemplates::Of(ITileConfiguration& configuration,
                                                                   SpriteLibrary& sprites,
                                                                   OverlayManager* overlayManager) {
    std::vector<std::optional<GridTileTemplate>> templates;
    AddKind<KorResidentialBuilding>(templates, configuration, sprites, overlayManager, "residential");
    AddKind<KorCommercialBuilding>(templates, configuration, sprites, overlayManager, "commercial");
    AddKind<KorCommunityBuilding>(templates, configuration, sprites, overlayManager, "community");
    AddKind<KorDecoration>(templates, configuration, sprites, overlayManager, "decoration");
    AddKind<KorLandmarkBuilding>(templates, configuration, sprites, overlayManager, "landmark");
    return templates;
}

}  // namespace kor
