/*
 * Turns the configuration's plain tile kinds into templates and, on waking, gives the roads a
 * collection of their own. A template pairs a base key with a recipe, a function that takes a game
 * object, adds the components of one tile to it and returns the tile. Recipes run when a tile is
 * made, after PlainTileTemplates has returned, so they copy their key and refer to the sprite
 * library, which has to outlive them. The signs and chests start from the one-sprite recipe of
 * DrawnBy and add their own parts to the same object.
 */
#include "islands/tiles/BuildingsAssetCollection.h"

#include "islands/worldmap/platform/AirshipPlatform.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "presentation/ParticleEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/ITileConfiguration.h"
#include "islands/roads/RoadPrefabsAssetCollection.h"
#include "islands/roads/RoadTemplate.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/BuySign.h"
#include "islands/tiles/ExpansionChest.h"
#include "islands/tiles/Scenery.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/SpriteRendererPlingManager.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

namespace {

// A tile of kind T drawn by one sprite.
template <class T, class... Args>
GridTileTemplate::Recipe DrawnBy(SpriteLibrary* sprites, std::string spriteName, Args... args) {
    // The name and the arguments are held by value because the recipe outlives this call and can
    // run once for every tile made from the template.
    return [sprites, spriteName = std::move(spriteName), args...](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprites->Get(spriteName));
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& tile = object.AddComponent<T>(args...);
        // Tiles reach their renderer through this set: without it BuySign::Initialize would find
        // no renderer and could not change the picture.
        tile.SetGridTileSpriteRenderer(&set);
        return tile;
    };
}

// The coins an opened expansion chest throws up: a short fountain over the chest that stays in the
// scene's space as they fall (world units; a cell is 100 wide, some 30 pixels at the usual zoom).
engine::ParticleSystem& ChestCoins(engine::GameObject& chest, const engine::Sprite* coin) {
    // As a child of the chest the coin object belongs to the chest's own branch of the scene. It
    // starts 60 units above the chest's origin, a little over half a cell.
    engine::GameObject& object = engine::GameObject::Create("CoinParticles", chest.GetTransform());
    object.GetTransform().SetLocalPosition({0, 60, 0});
    auto& coins = object.AddComponent<engine::ParticleSystem>();
    // Leaves headroom: 6 coins in the burst and 22 a second for 1.2 seconds make about 32 coins in
    // a run.
    coins.SetMaxParticles(48);
    auto& main = coins.Main();
    // The coins wait for ExpansionChest::OpenAnimation to play them, and run once.
    main.PlayOnAwake = false;
    main.Loop = false;
    main.Duration = 1.2f;
    main.StartLifetime = {0.8f, 1.1f};
    main.StartSpeed = {450, 650};
    main.StartSize = {50, 70};
    main.StartRotation = {0, 360};
    // Against this pull a coin thrown straight up at 450 to 650 rises for 0.35 to 0.5 seconds and
    // peaks about 78 to 163 units above its start, then falls for the rest of its life.
    main.Gravity = {0, -1300};
    main.SimulationSpace = engine::ParticleSystemSimulationSpace::World;
    coins.Shape().Spread = 60;
    coins.Emission().RateOverTime = 22;
    coins.Emission().Bursts = {{0, 6}};
    coins.RotationOverLifetime().Enabled = true;
    coins.RotationOverLifetime().AngularVelocity = {-300, 300};
    coins.ColorOverLifetime().Enabled = true;
    // Opaque for the first 80% of its life, then fading out: a coin that lives 1 second fades
    // during its last 0.2 seconds, so it does not vanish abruptly.
    coins.ColorOverLifetime().Color.Keys = {{0, engine::Color::White()}, {0.8f, engine::Color::White()},
                                            {1, engine::Color(1, 1, 1, 0)}};
    auto& renderer = object.AddComponent<engine::ParticleSystemRenderer>();
    renderer.SetSprite(coin);
    renderer.SetSortingLayerName(ParticleEffects::SceneLayer);
    return coins;
}

}  // namespace

void BuildingsAssetCollection::Awake() {
    ListAssetCollection::Awake();
    // The base Awake can leave this object marked for destruction. Stopping here keeps it from
    // making a road collection that would go with it.
    if (IsDestroyRequested()) return;
    engine::GameObject::Create("RoadPrefabsAssetCollection", GetTransform())
        .AddComponent<RoadPrefabsAssetCollection>(RoadPrefabsAssetCollection::Of(Assets()));
}

// Appends one template per base key, type by type; a type without keys adds nothing. A scenery key
// "oak" gives the template "oak" that draws "tiles/oak".
std::vector<std::optional<GridTileTemplate>> BuildingsAssetCollection::PlainTileTemplates(ITileConfiguration& configuration,
                                                                                         SpriteLibrary& sprites) {
    std::vector<std::optional<GridTileTemplate>> templates;
    for (const std::string& key : configuration.BaseKeysWithType("scenery"))
        templates.emplace_back(GridTileTemplate(key, DrawnBy<Scenery>(&sprites, "tiles/" + key)));
    for (const std::string& key : configuration.BaseKeysWithType("road"))
        templates.emplace_back(
            GridTileTemplate(key, RoadTemplate::Recipe(sprites, key, RoadTemplate::TypeOf(key)), true, true));
    for (const std::string& key : configuration.BaseKeysWithType("expansionSign")) {
        // The key is copied because the loop variable is gone when the recipe runs. The reference
        // to the library stays good after this function returns, as it refers to the caller's
        // object.
        templates.emplace_back(GridTileTemplate(key, [&sprites, key](engine::GameObject& object) -> GridTile& {
            // DrawnBy is built and run at once on this object. The cast down holds because the
            // tile it returns is the BuySign it has just added.
            BuySign& sign = static_cast<BuySign&>(DrawnBy<BuySign>(&sprites, "tiles/" + key)(object));
            // One picture serves land and water.
            sign.SetSprites(sprites.Get("tiles/" + key), sprites.Get("tiles/" + key));
            return sign;
        }, false));
    }
    for (const std::string& key : configuration.BaseKeysWithType("expansionChest")) {
        templates.emplace_back(GridTileTemplate(key, [&sprites, key](engine::GameObject& object) -> GridTile& {
            auto& chest = static_cast<ExpansionChest&>(DrawnBy<ExpansionChest>(&sprites, "tiles/" + key)(object));
            auto& source = object.AddComponent<CurrencyAnimationSource>();
            source.SetPositionType(CurrencyAnimPositionType::WorldPosition);
            // Each call adds a track and a tweener of its own, so the drop-in and the exit can be
            // played separately although both scale the same transform.
            const auto scale = [&object](engine::Vector3 from, engine::Vector3 to, float seconds) -> tweening::Tweener& {
                auto& track = object.AddComponent<tweening::TransformScaleTweenerTrack>();
                track.SetTrackComponent(&object.GetTransform());
                track.SetFrom(from);
                track.SetTarget(to);
                track.SetDuration(seconds);
                auto& tweener = object.AddComponent<tweening::Tweener>();
                tweener.AddTrack(track);
                return tweener;
            };
            tweening::Tweener& enter = scale({0.2f, 0.2f, 1}, {1, 1, 1}, 0.4f);
            tweening::Tweener& exit = scale({1, 1, 1}, {0.05f, 0.05f, 1}, 0.35f);
            // The four idle objects are null, so this chest has a single picture, and SetIdleState
            // shows the locked state by its tint alone.
            chest.SetParts(&source, &enter, nullptr, nullptr, nullptr, nullptr, &exit);
            auto& plings = object.AddComponent<SpriteRendererPlingManager>();
            // Finds the renderer that DrawnBy added above, so this has to come after it.
            plings.SetRenderer(object.GetComponent<engine::SpriteRenderer>());
            chest.SetPlingManager(&plings);
            chest.SetCoinParticles(&ChestCoins(object, sprites.Get("particles/coin_gold")));
            return chest;
        }, false));
    }
    // The platform carries the airship moored on it and the pictures of its arrival.
    AirshipCinematic::Sprites moored;
    // Unlike the tile pictures, these are fetched now, while the templates are built. The loop
    // asks for the names ending in _0 and _1.
    for (int frame = 0; frame < 2; ++frame) {
        moored.Airship[frame] = sprites.Get("worldmap/airship_225_" + std::to_string(frame));
        moored.Lights[frame] = sprites.Get("worldmap/airship_lights_" + std::to_string(frame));
    }
    moored.Bar = sprites.Get("worldmap/cinematic_bar");
    // Each platform recipe takes its own copy of the moored sprites, so the local can go out of
    // scope.
    for (const std::string& key : configuration.BaseKeysWithType("airshipPlatform"))
        templates.emplace_back(GridTileTemplate(key, DrawnBy<AirshipPlatform>(&sprites, "tiles/" + key, moored)));
    return templates;
}

}  // namespace kor
