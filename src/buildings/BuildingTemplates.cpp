/*
 * Turns the configured building keys into tile templates, each holding a recipe that assembles a
 * complete building when it is run. Of gathers the keys by type and captures the key, level count
 * and footprint in the recipe, which later adds the components to a given object and hands them to
 * the building. The helpers before it build the child objects: construction site, upgrade sign and
 * particle bursts. Pictures are looked up by path, and most of them may be absent. The sprite
 * library is captured as a raw pointer, so it must outlive both the templates and the buildings
 * made from them.
 */
#include "buildings/BuildingTemplates.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <type_traits>

#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/construction/ConstructionParticles.h"
#include "buildings/construction/ConstructionYard.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/landmarks/BoostUnderlay.h"
#include "buildings/landmarks/KorLandmarkBuilding.h"
#include "buildings/particles/BuildingParticles.h"
#include "buildings/upgradesign/UpgradeSign.h"
#include "buildings/upgradesign/UpgradeSignLevelText.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/tiles/ITileConfiguration.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/hud/SpriteRendererPlingManager.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {

// The site's ground and scaffolding pictures, shared by every kind.
ConstructionYard::FloorSprites FloorOf(SpriteLibrary& sprites) {
    // Asks Contains first, so a picture the library lacks leaves its slot null. The name floor_n
    // is looked up as buildings/site_floor_n.
    auto get = [&sprites](const char* name) {
        const std::string path = std::string("buildings/site_") + name;
        return sprites.Contains(path) ? sprites.Get(path) : nullptr;
    };
    ConstructionYard::FloorSprites floor;
    floor.NorthSprite = get("floor_n");
    floor.NorthEastSprite = get("floor_ne");
    floor.EastSprite = get("floor_e");
    floor.SouthEastSprite = get("floor_se");
    floor.SouthSprite = get("floor_s");
    floor.SouthWestSprite = get("floor_sw");
    floor.WestSprite = get("floor_w");
    floor.NorthWestSprite = get("floor_nw");
    // The centre pictures form a list rather than fixed slots, so a missing one is skipped: the
    // list holds zero to two entries and no nulls.
    for (const char* name : {"floor_c1", "floor_c2"}) {
        if (const engine::Sprite* sprite = get(name)) floor.CenterSprites.push_back(sprite);
    }
    return floor;
}

// Builds one list per side in stage order. A missing stage is left out rather than filled with
// null, so the later ones move down: without stage 1, index 1 holds the picture of stage 2.
ConstructionYard::ScaffoldingSprites ScaffoldingOf(SpriteLibrary& sprites) {
    auto stages = [&sprites](const char* side) {
        std::vector<const engine::Sprite*> list;
        for (int stage = 0; stage < ConstructionYard::ScaffoldingFrameCount; ++stage) {
            const std::string path = std::string("buildings/site_scaffold_") + side + "_" + std::to_string(stage);
            if (sprites.Contains(path)) list.push_back(sprites.Get(path));
        }
        return list;
    };
    // The lists are matched by position, so this order has to follow the order in which
    // ScaffoldingSprites takes its sides.
    return {stages("ne"), stages("se"), stages("sw"), stages("nw")};
}

// Both effects are created on the yard's own object and share the dust picture. A missing picture
// is passed on as null, and the effects are still created.
void AddConstructionParticles(ConstructionYard& yard, SpriteLibrary& sprites) {
    const engine::Sprite* dust = sprites.Contains("particles/dust") ? sprites.Get("particles/dust") : nullptr;
    const engine::Sprite* sparkle = sprites.Contains("particles/sparkle") ? sprites.Get("particles/sparkle") : nullptr;
    yard.SetParticles(&ConstructionParticles::Smoke(yard.GetGameObject(), dust),
                      &ConstructionParticles::Bang(yard.GetGameObject(), dust, sparkle));
}

// A landmark's sparkles: a soft glow rising behind it and a shower of sparkles in front, a burst each
// time its particles play (world units, scaled to the footprint by the player).
BuildingParticles& LandmarkSparkles(engine::GameObject& building, SpriteLibrary& sprites) {
    const engine::Sprite* glow = sprites.Contains("particles/glow") ? sprites.Get("particles/glow") : nullptr;
    const engine::Sprite* sparkle = sprites.Contains("particles/sparkle") ? sprites.Get("particles/sparkle") : nullptr;
    // A holder of its own lets both bursts be raised together. Without a renderer or a picture it
    // stays at the building's origin; a picture 200 high lifts it by 100.
    engine::GameObject& holder = engine::GameObject::Create("LandmarkParticles", building.GetTransform());
    // Around the middle of the landmark's picture rather than at its front corner.
    if (const auto* renderer = building.GetComponent<engine::SpriteRenderer>(); renderer != nullptr && renderer->GetSprite() != nullptr)
        holder.GetTransform().SetLocalPosition({0, renderer->GetSprite()->Bounds().height * 0.5f, 0});
    // Makes one system that emits nothing until it is played: it does not start on awake, does not
    // loop and has a zero rate, so only the bursts set on it release particles. World space leaves
    // particles already in the air where they are if the building moves.
    auto burst = [&holder](const char* name, const engine::Sprite* sprite) -> engine::ParticleSystem& {
        engine::GameObject& object = engine::GameObject::Create(name, holder.GetTransform());
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.Main().PlayOnAwake = false;
        system.Main().Loop = false;
        system.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
        system.Emission().RateOverTime = 0;
        // Room for one full play of either system: the glow releases 4 + 3 = 7 particles, the
        // sparkles 10 + 8 + 6 = 24.
        system.SetMaxParticles(40);
        object.AddComponent<engine::ParticleSystemRenderer>().SetSprite(sprite);
        return system;
    };
    engine::ParticleSystem& back = burst("Glow", glow);
    // The burst times of both systems lie within this duration, the last at 0.4 here and 0.6 in
    // front; keep them inside it when changing either.
    back.Main().Duration = 0.8f;
    back.Main().StartLifetime = {1.2f, 1.8f};
    back.Main().StartSpeed = {20, 50};
    back.Main().StartSize = {110, 170};
    back.Main().StartColorMin = engine::Color(0.75f, 0.45f, 1.0f, 0.7f);
    back.Main().StartColorMax = engine::Color(1.0f, 0.85f, 0.5f, 0.85f);
    back.Shape().Direction = 90;
    back.Shape().Spread = 40;
    back.Shape().Radius = 40;
    back.Emission().Bursts = {{0, 4}, {0.4f, 3}};
    back.ColorOverLifetime().Enabled = true;
    // Only the alpha changes: it rises from 0 to full at 30 % of a particle's life and falls back
    // to 0, so the glow neither pops in nor cuts off. A particle living 1.5 seconds is at its
    // fullest after 0.45.
    back.ColorOverLifetime().Color = {{{0, engine::Color(1, 1, 1, 0)}, {0.3f, engine::Color(1, 1, 1, 1)}, {1, engine::Color(1, 1, 1, 0)}}};
    engine::ParticleSystem& front = burst("Sparkles", sparkle);
    front.Main().Duration = 0.8f;
    front.Main().StartLifetime = {0.8f, 1.3f};
    front.Main().StartSpeed = {80, 200};
    front.Main().StartSize = {34, 60};
    front.Main().StartColorMin = engine::Color(1, 1, 1, 1);
    front.Main().StartColorMax = engine::Color(1, 0.9f, 0.55f, 1);
    front.Main().Gravity = {0, -60};
    front.Shape().Direction = 90;
    front.Shape().Spread = 120;
    front.Shape().Radius = 50;
    front.Emission().Bursts = {{0, 10}, {0.3f, 8}, {0.6f, 6}};
    front.SizeOverLifetime().Enabled = true;
    // Falls from full size at birth to zero at the end of life, so a sparkle shrinks away instead
    // of vanishing at once.
    front.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    auto& player = holder.AddComponent<BuildingParticles>();
    player.SetParticleSystems(&back, &front);
    return player;
}

// The sparkles of a building at its maximum level: a shower of gold over its picture each time they
// play (world units, scaled to the footprint by the player).
BuildingParticles& MaxLevelSparkles(engine::GameObject& building, SpriteLibrary& sprites) {
    const engine::Sprite* sparkle = sprites.Contains("particles/sparkle") ? sprites.Get("particles/sparkle") : nullptr;
    // Built like the landmark's holder but lifted less: a picture 200 high puts it at 70. The
    // building's renderer must already have its picture, or the offset is not applied.
    engine::GameObject& holder = engine::GameObject::Create("MaxLevelParticles", building.GetTransform());
    if (const auto* renderer = building.GetComponent<engine::SpriteRenderer>(); renderer != nullptr && renderer->GetSprite() != nullptr)
        holder.GetTransform().SetLocalPosition({0, renderer->GetSprite()->Bounds().height * 0.35f, 0});
    engine::GameObject& object = engine::GameObject::Create("Sparkles", holder.GetTransform());
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.Main().PlayOnAwake = false;
    system.Main().Loop = false;
    system.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
    system.Main().Duration = 0.6f;
    system.Main().StartLifetime = {0.7f, 1.1f};
    system.Main().StartSpeed = {40, 120};
    system.Main().StartSize = {20, 38};
    system.Main().StartColorMin = engine::Color(1, 0.85f, 0.3f, 1);
    system.Main().StartColorMax = engine::Color(1, 0.97f, 0.7f, 1);
    system.Main().Gravity = {0, -40};
    system.Shape().Direction = 90;
    system.Shape().Spread = 160;
    system.Shape().Radius = 30;
    system.Emission().RateOverTime = 0;
    system.Emission().Bursts = {{0, 8}, {0.3f, 6}};
    system.SizeOverLifetime().Enabled = true;
    system.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    // One play releases 8 + 6 = 14 particles. A second play while all of those are still alive has
    // room for only 10 more.
    system.SetMaxParticles(24);
    object.AddComponent<engine::ParticleSystemRenderer>().SetSprite(sparkle);
    auto& player = holder.AddComponent<BuildingParticles>();
    // There is no back system here, so the player gets null for it and has to cope with one
    // missing.
    player.SetParticleSystems(nullptr, &system);
    return player;
}

// The sign on an upgradable building: a plaque on a post at the middle of the footprint's front left
// edge, the level-0 plaque at first (the building shows or hides it), the upgraded plaque with the
// level written on it, and the sparkles of the maximum level.
UpgradeSign& AddUpgradeSign(engine::GameObject& building, SpriteLibrary& sprites, GridSize size) {
    auto get = [&sprites](const std::string& name) { return sprites.Contains(name) ? sprites.Get(name) : nullptr; };
    engine::GameObject& object = engine::GameObject::Create("UpgradeSign", building.GetTransform());
    // The offset grows with u alone: a footprint with u = 2 puts the sign at (-40, 20), whatever
    // its v.
    const float edge = static_cast<float>(size.u);
    object.GetTransform().SetLocalPosition({-20.0f * edge, 10.0f * edge, 0});
    // The plaque object is made even when its picture is missing, so the sign gets a valid
    // renderer in any case, then with a null sprite.
    auto plaque = [&](const char* name, const std::string& sprite) -> engine::SpriteRenderer& {
        auto& renderer = engine::GameObject::Create(name, object.GetTransform()).AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(get(sprite));
        return renderer;
    };
    engine::SpriteRenderer& level0 = plaque("Level0", "buildings/sign_level0");
    engine::SpriteRenderer& upgraded = plaque("Upgraded", "buildings/sign_upgraded");
    // Both plaques stand at the same spot, so only one may be active at a time.
    upgraded.GetGameObject().SetActive(false);
    // The number belongs to the upgraded plaque: it goes with it.
    engine::GameObject& textObject = engine::GameObject::Create("Level", upgraded.GetTransform());
    textObject.GetTransform().SetLocalPosition({0, 37, 0});
    auto& text = textObject.AddComponent<UpgradeSignLevelText>();
    // Each index is the digit it draws. A digit without a picture stays null in its place, so the
    // others keep their positions.
    std::array<const engine::Sprite*, 10> digits{};
    for (int digit = 0; digit < 10; ++digit) digits[static_cast<std::size_t>(digit)] = get("buildings/sign_digit_" + std::to_string(digit));
    text.SetDigitSprites(digits, 13);
    auto& sign = object.AddComponent<UpgradeSign>();
    // The sparkles hang from the building and not from the sign, so switching the sign's object
    // off does not switch them off too.
    sign.SetParts(&level0, &upgraded, &text, &MaxLevelSparkles(building, sprites));
    // Bronze, silver and gold for the low, middle and high third of the levels.
    sign.SetColors(engine::Color(0.93f, 0.63f, 0.38f), engine::Color(0.86f, 0.9f, 0.94f), engine::Color(1.0f, 0.82f, 0.2f));
    // Only the sign's root is switched off; the level-0 plaque stays active below it, so
    // activating the root is enough to show that plaque.
    object.SetActive(false);
    return sign;
}

// What the building earns flies from where it stands on the island.
void AddCurrencySource(Building& building) {
    // The source sits on the building's own object, so the pointer given to the building lives as
    // long as that object does.
    auto& source = building.GetGameObject().AddComponent<CurrencyAnimationSource>();
    source.SetPositionType(CurrencyAnimPositionType::WorldPosition);
    building.SetCurrencyAnimationSource(&source);
}

// Returns the recipe without building anything; the object is filled in only when the template
// runs it. T picks the building component and, at compile time, the extras that only commercial
// buildings and landmarks get.
template <class T>
GridTileTemplate::Recipe BuildingRecipe(SpriteLibrary* sprites, std::string key, int levels, GridSize size,
                                        OverlayManager* overlayManager) {
    // The key is moved into the recipe, and the functions given to the building below copy what
    // they need from it, so a building does not depend on the recipe still existing.
    return [sprites, key = std::move(key), levels, size, overlayManager](engine::GameObject& object) -> GridTile& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        // Set before anything else is added, because the sign's and the landmark's sparkles read
        // this picture's height to place themselves. It is fetched without asking Contains, so
        // each building key is expected to have a base picture.
        renderer.SetSprite(sprites->Get("buildings/" + key));
        auto& set = object.AddComponent<GridTileSpriteRenderer>(&renderer, nullptr);
        T& building = object.AddComponent<T>();
        building.SetGridTileSpriteRenderer(&set);
        // A level without a picture of its own shows the one below it; the base picture stands for
        // level 0 (and above the last level).
        building.SetLevelSprites([sprites, key, levels](std::int32_t level) -> const engine::Sprite* {
            // A level above the last is first brought down to it: with 3 levels, asking for 5
            // tries _level3, _level2 and _level1, then the base picture. For level 0 or below the
            // loop does not run.
            for (std::int32_t shown = std::min<std::int32_t>(level, levels); shown > 0; --shown) {
                const std::string path = "buildings/" + key + "_level" + std::to_string(shown);
                if (sprites->Contains(path)) return sprites->Get(path);
            }
            return sprites->Get("buildings/" + key);
        });
        // The scaffold is chosen by footprint, not by key: a 2x3 building looks for
        // buildings/scaffold_2x3_back and buildings/scaffold_2x3_front. Either half may be null on
        // its own.
        building.SetUpgradeScaffold([sprites, scaffold = "buildings/scaffold_" + std::to_string(size.u) + "x" +
                                                         std::to_string(size.v)] {
            const auto half = [sprites](const std::string& path) {
                return sprites->Contains(path) ? sprites->Get(path) : nullptr;
            };
            return std::pair{half(scaffold + "_back"), half(scaffold + "_front")};
        });
        const std::string shell = "buildings/" + key + "_construction";
        // A yard is made only when this function is called, and each call creates a new one under
        // the given parent. The shell is the one picture here that belongs to the building's key,
        // and it may be null.
        building.SetConstructionYardTemplate([sprites, shell](engine::GameObject& parent) -> ConstructionYard& {
            auto& yard = engine::GameObject::Create("ConstructionYard", parent.GetTransform()).AddComponent<ConstructionYard>();
            yard.SetSprites(FloorOf(*sprites), ScaffoldingOf(*sprites),
                            sprites->Contains(shell) ? sprites->Get(shell) : nullptr);
            AddConstructionParticles(yard, *sprites);
            return yard;
        });
        object.AddComponent<GridTileIconManager>().Initialize(overlayManager);
        auto& plings = object.AddComponent<SpriteRendererPlingManager>();
        plings.SetRenderer(&renderer);
        building.SetPlingManager(&plings);
        AddCurrencySource(building);
        building.SetUpgradeSign(&AddUpgradeSign(object, *sprites, size));
        // The branch is compiled only for this kind, so the other building types need no
        // SetCollectionBounce.
        if constexpr (std::is_same_v<T, KorCommercialBuilding>) {
            // A quick swell and back at each collection.
            auto& swell = object.AddComponent<tweening::TransformScaleTweenerTrack>();
            swell.SetTrackComponent(&object.GetTransform());
            swell.SetDuration(0.3f);
            // The curve starts and ends at 0, so the scale returns to where it began. It leaves
            // steeply and peaks at 35 % of the run, about 0.1 of the 0.3 seconds.
            swell.SetCurve(engine::AnimationCurve(
                {engine::Keyframe{0.0f, 0.0f, 0.0f, 8.0f}, engine::Keyframe{0.35f, 1.0f, 0.0f, 0.0f},
                 engine::Keyframe{1.0f, 0.0f, 0.0f, 0.0f}}));
            auto& bounce = object.AddComponent<tweening::Tweener>();
            bounce.SetDeltaTimeType(DeltaTimeType::Animation);
            bounce.AddTrack(swell);
            // The building gets the track as well as the tweener; no scale values are set on the
            // track here.
            building.SetCollectionBounce(&bounce, &swell);
        }
        if constexpr (std::is_same_v<T, KorLandmarkBuilding>) {
            // Hidden until the build mode hides the tiles.
            engine::GameObject& marking = engine::GameObject::Create("BoostUnderlay", object.GetTransform());
            // Fetched without asking Contains, so the library is expected to hold this picture for
            // any landmark.
            marking.AddComponent<engine::SpriteRenderer>().SetSprite(sprites->Get("tiles/BoostUnderlay"));
            building.SetBoostUnderlay(&marking.AddComponent<BoostUnderlay>());
            marking.SetActive(false);
            building.SetLandmarkParticles(&LandmarkSparkles(object, *sprites));
        }
        return building;
    };
}

}  // namespace

// Gives one filled entry per key, grouped by type in the order of the calls at the end. A key
// listed under two types would get two entries.
std::vector<std::optional<GridTileTemplate>> BuildingTemplates::Of(ITileConfiguration& configuration,
                                                                   SpriteLibrary& sprites,
                                                                   OverlayManager* overlayManager) {
    std::vector<std::optional<GridTileTemplate>> templates;
    // The string only selects the keys, while the function passed with it decides the class that
    // is built, so the two have to be kept in step.
    auto add = [&](const char* type, auto recipeOf) {
        for (const std::string& key : configuration.BaseKeysWithType(type)) {
            // The cast gives null for a key with no properties or with properties of another kind.
            // Such a key still gets a template, with 0 levels and a one-tile footprint, and
            // therefore shows its base picture at every level.
            const auto* properties = dynamic_cast<const BuildingProperties*>(configuration.GetGridTileProperties(key));
            const int levels = properties != nullptr ? properties->MaximumLevel() : 0;
            const GridSize size = properties != nullptr ? properties->Size() : GridSize::One();
            templates.emplace_back(GridTileTemplate(key, recipeOf(&sprites, key, levels, size, overlayManager)));
        }
    };
    add("residential", BuildingRecipe<KorResidentialBuilding>);
    add("commercial", BuildingRecipe<KorCommercialBuilding>);
    add("community", BuildingRecipe<KorCommunityBuilding>);
    add("decoration", BuildingRecipe<KorDecoration>);
    add("landmark", BuildingRecipe<KorLandmarkBuilding>);
    return templates;
}

}  // namespace kor
