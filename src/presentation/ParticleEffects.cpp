/*
 * Builds particle effects in code instead of loading them. Most effects are templates: a closure
 * that, when run on an object, makes child systems with OneShot, tunes them, attaches a renderer
 * and hands them to a SpawnedParticles through Finish. EntriesOf pairs each such closure with its
 * ParticleType; SparkleTrail and CanvasBurst instead build at once and return the bare system.
 * OneShot sets the common starting state, so an effect's own settings must follow that call. Its
 * ui flag has to match the draw helper: true with DrawOnCanvas, false with the two scene helpers.
 */
#include "presentation/ParticleEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/widgets/UIParticleRenderer.h"

namespace kor {

namespace {

using engine::Color;
using engine::ParticleRange;
using engine::ParticleSystem;

// Fades out over the last part of a particle's life.
engine::ParticleGradient FadeOut(float from = 0.6f) {
    // Every key is white, so only alpha changes: full until the fraction `from`, then down to zero
    // at the end. With 0.75 a particle living 0.8 s stays opaque for 0.6 s and fades during the
    // last 0.2 s.
    return {{{0, Color(1, 1, 1, 1)}, {from, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}}};
}

// A one-shot system of the effect on its own child object.
ParticleSystem& OneShot(engine::GameObject& parent, const char* name, bool ui) {
    engine::GameObject& object = engine::GameObject::Create(name, parent.GetTransform());
    if (ui) object.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
    auto& system = object.AddComponent<ParticleSystem>();
    // Waking does not start the system; SparkleTrail is the one effect here that turns this back
    // on.
    system.Main().PlayOnAwake = false;
    system.Main().Loop = false;
    // Nothing comes out until the effect sets bursts or a rate of its own.
    system.Emission().RateOverTime = 0;
    // Enough for every template here: the fullest burst effect emits 20 particles. An effect that
    // may need more has to raise the cap, as CanvasBurst does.
    system.SetMaxParticles(64);
    return system;
}

// The renderer sits on the system's own object, which OneShot gave a RectTransform because ui was
// true.
void DrawOnCanvas(ParticleSystem& system, const engine::Sprite* sprite) {
    system.GetGameObject().AddComponent<UIParticleRenderer>(&system, sprite);
}

void DrawInScene(ParticleSystem& system, const engine::Sprite* sprite) {
    auto& renderer = system.GetGameObject().AddComponent<engine::ParticleSystemRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingLayerName(ParticleEffects::SceneLayer);
}

// In the chest popup's own scene, over the chest's pictures (whose orders go up to 5).
void DrawInChestScene(ParticleSystem& system, const engine::Sprite* sprite) {
    auto& renderer = system.GetGameObject().AddComponent<engine::ParticleSystemRenderer>();
    renderer.SetSprite(sprite);
    // Any order above 5 would clear the chest's pictures; 10 leaves some room between.
    renderer.SetSortingOrder(10);
}

// An empty maker gives a plain SpawnedParticles. A given maker must put its component on this
// object and return it, because the systems are handed to whatever it returns.
SpawnedParticles& Finish(engine::GameObject& object, std::vector<ParticleSystem*> systems,
                         const SpawnedParticlesMaker& maker = {}) {
    auto& spawned = maker ? maker(object) : object.AddComponent<SpawnedParticles>();
    spawned.SetParticleSystems(std::move(systems));
    return spawned;
}

// Coins thrown up from a pling, falling back under gravity and turning; a few sparkles between them
// (canvas units).
ParticlesTemplate CoinFountain(const engine::Sprite* coin, const engine::Sprite* sparkle, Color glint) {
    // The closure copies the sprite pointers, not the sprites, so these must outlive the template.
    // Each run builds a fresh set of children, and nothing is shared between two runs.
    return [coin, sparkle, glint](engine::GameObject& object) -> SpawnedParticles& {
        object.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
        ParticleSystem& coins = OneShot(object, "Coins", true);
        auto& main = coins.Main();
        main.Duration = 0.2f;
        main.StartLifetime = {0.7f, 0.95f};
        main.StartSpeed = {260, 420};
        main.StartSize = {22, 30};
        main.StartRotation = {0, 360};
        // Speed, gravity and lifetime belong together. A coin going straight up at 420 peaks after
        // 420 / 900 = 0.47 s, about 98 units high, and is back at its starting height after 0.93
        // s, just within the longest life of 0.95 s.
        main.Gravity = {0, -900};
        coins.Shape().Spread = 70;
        coins.Shape().Radius = 10;
        // Each burst is a time and a count: 7 coins at once and 5 more after 0.1 s. Both times lie
        // inside the Duration of 0.2 s; keep them there when changing either.
        coins.Emission().Bursts = {{0, 7}, {0.1f, 5}};
        coins.RotationOverLifetime().Enabled = true;
        coins.RotationOverLifetime().AngularVelocity = {-360, 360};
        coins.ColorOverLifetime().Enabled = true;
        coins.ColorOverLifetime().Color = FadeOut(0.75f);
        DrawOnCanvas(coins, coin);

        ParticleSystem& glints = OneShot(object, "Sparkles", true);
        auto& sparkleMain = glints.Main();
        sparkleMain.Duration = 0.3f;
        sparkleMain.StartLifetime = {0.4f, 0.7f};
        sparkleMain.StartSpeed = {60, 180};
        sparkleMain.StartSize = {16, 30};
        // Equal ends of the colour range give every sparkle the same tint.
        sparkleMain.StartColorMin = sparkleMain.StartColorMax = glint;
        glints.Shape().Spread = 160;
        glints.Shape().Radius = 24;
        glints.Emission().Bursts = {{0, 6}, {0.15f, 4}};
        glints.SizeOverLifetime().Enabled = true;
        // The curve scales the start size, so a sparkle of 30 units appears at 12 and shrinks to
        // nothing.
        glints.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 0.4f, 1, 0);
        DrawOnCanvas(glints, sparkle);
        return Finish(object, {&coins, &glints});
    };
}

// A ring of sparkles with a glow behind them, tinted in the currency's colour (canvas units).
ParticlesTemplate RewardBurst(const engine::Sprite* sparkle, const engine::Sprite* glow, Color tint,
                              SpawnedParticlesMaker maker) {
    // The maker is copied into the closure and called on each run, so whatever it captures must
    // stay valid as long as the template does.
    return [sparkle, glow, tint, maker](engine::GameObject& object) -> SpawnedParticles& {
        object.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
        ParticleSystem& halo = OneShot(object, "Glow", true);
        halo.Main().Duration = 0.1f;
        halo.Main().StartLifetime = 0.5f;
        halo.Main().StartSpeed = 0;
        halo.Main().StartSize = 120;
        halo.Main().StartColorMin = halo.Main().StartColorMax = Color(tint.r, tint.g, tint.b, 0.8f);
        // A single particle with no speed: the halo stays in place and only grows and fades.
        halo.Emission().Bursts = {{0, 1}};
        halo.SizeOverLifetime().Enabled = true;
        // From 0.5 to 1.4 of the start size of 120, so the glow widens from 60 to 168 units over
        // its half second, while the fade already begins after 0.1 s.
        halo.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 0.5f, 1, 1.4f);
        halo.ColorOverLifetime().Enabled = true;
        halo.ColorOverLifetime().Color = FadeOut(0.2f);
        DrawOnCanvas(halo, glow);

        // Made after the glow, so the sparkles are the later sibling and the halo stays behind
        // them.
        ParticleSystem& ring = OneShot(object, "Sparkles", true);
        ring.Main().Duration = 0.2f;
        ring.Main().StartLifetime = {0.45f, 0.8f};
        ring.Main().StartSpeed = {140, 300};
        ring.Main().StartSize = {18, 34};
        ring.Main().StartColorMin = Color(1, 1, 1, 1);
        // The range runs from white to the tint, so the sparkles vary between the two instead of
        // all looking alike.
        ring.Main().StartColorMax = tint;
        ring.Shape().Spread = 360;
        ring.Shape().Radius = 8;
        ring.Emission().Bursts = {{0, 14}, {0.12f, 6}};
        ring.SizeOverLifetime().Enabled = true;
        ring.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
        DrawOnCanvas(ring, sparkle);
        return Finish(object, {&halo, &ring}, maker);
    };
}

// Dust and a few leaves where scenery was cleared (world units: a cell is 100 wide; the island
// camera usually shows a cell some 30 pixels wide, so the puffs are more than a cell across).
ParticlesTemplate SceneryDust(const engine::Sprite* dust, const engine::Sprite* leaf) {
    // The object gets no RectTransform here, since the effect lives in the world and not on a
    // canvas.
    return [dust, leaf](engine::GameObject& object) -> SpawnedParticles& {
        ParticleSystem& puffs = OneShot(object, "Dust", false);
        puffs.Main().Duration = 0.2f;
        puffs.Main().StartLifetime = {0.6f, 1.0f};
        puffs.Main().StartSpeed = {40, 140};
        puffs.Main().StartSize = {110, 170};
        puffs.Main().StartRotation = {0, 360};
        // Gravity points upwards for the dust, so the puffs drift up slowly, while the leaves
        // below get a strong downward pull.
        puffs.Main().Gravity = {0, 50};
        // Puffs already emitted stay where they are in the world even if the object moves.
        puffs.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
        puffs.Shape().Spread = 360;
        puffs.Shape().Radius = 60;
        puffs.Emission().Bursts = {{0, 10}, {0.1f, 4}};
        puffs.SizeOverLifetime().Enabled = true;
        // The puffs swell as they fade: one of 110 units grows from 66 to 165, one of 170 from 102
        // to 255.
        puffs.SizeOverLifetime().Size = engine::AnimationCurve::Linear(0, 0.6f, 1, 1.5f);
        puffs.ColorOverLifetime().Enabled = true;
        puffs.ColorOverLifetime().Color = FadeOut(0.3f);
        DrawInScene(puffs, dust);

        ParticleSystem& leaves = OneShot(object, "Leaves", false);
        leaves.Main().Duration = 0.1f;
        leaves.Main().StartLifetime = {0.7f, 1.1f};
        leaves.Main().StartSpeed = {220, 380};
        leaves.Main().StartSize = {40, 56};
        leaves.Main().StartRotation = {0, 360};
        // A leaf thrown straight up at 380 rises about 103 units in 0.54 s, then falls back for
        // the rest of its life.
        leaves.Main().Gravity = {0, -700};
        leaves.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
        leaves.Shape().Spread = 100;
        leaves.Shape().Radius = 40;
        leaves.Emission().Bursts = {{0, 6}};
        leaves.RotationOverLifetime().Enabled = true;
        leaves.RotationOverLifetime().AngularVelocity = {-300, 300};
        leaves.ColorOverLifetime().Enabled = true;
        leaves.ColorOverLifetime().Color = FadeOut(0.7f);
        DrawInScene(leaves, leaf);
        return Finish(object, {&puffs, &leaves});
    };
}

// A chest's fountain: the reward's coins (or a tinted sparkle for keys and tokens) thrown up and
// falling over and around it, in the units of the chest popup's scene (a unit is a hundred sprite pixels; its
// camera shows 6.4 units from top to bottom), where only these fountains play.
ParticlesTemplate ChestFountain(const engine::Sprite* picture, Color tint) {
    // The tint multiplies the picture, so coins are passed white to keep their own colours and the
    // sparkle gets a coloured one.
    return [picture, tint](engine::GameObject& object) -> SpawnedParticles& {
        ParticleSystem& fountain = OneShot(object, "Fountain", false);
        fountain.Main().Duration = 0.6f;
        fountain.Main().StartLifetime = {0.9f, 1.2f};
        fountain.Main().StartSpeed = {3.0f, 4.5f};
        fountain.Main().StartSize = {0.45f, 0.6f};
        fountain.Main().StartRotation = {0, 360};
        fountain.Main().StartColorMin = fountain.Main().StartColorMax = tint;
        // Coins outlive their rise by far: one going straight up at 4.5 peaks 0.72 units high
        // after 0.32 s, and with a life of 1.2 s it ends about 4.7 units below its start.
        fountain.Main().Gravity = {0, -14};
        fountain.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
        fountain.Shape().Spread = 70;
        // A steady stream instead of bursts: 30 a second for the Duration of 0.6 s makes about 18
        // pieces.
        fountain.Emission().RateOverTime = 30;
        fountain.RotationOverLifetime().Enabled = true;
        fountain.RotationOverLifetime().AngularVelocity = {-240, 240};
        fountain.ColorOverLifetime().Enabled = true;
        fountain.ColorOverLifetime().Color = FadeOut(0.8f);
        DrawInChestScene(fountain, picture);
        return Finish(object, {&fountain});
    };
}

}  // namespace

engine::ParticleSystem& ParticleEffects::SparkleTrail(engine::GameObject& icon, const engine::Sprite* sparkle,
                                                      float seconds) {
    ParticleSystem& trail = OneShot(icon, "Sparkles", true);
    // At 70 a second and at most 0.55 s of life, no more than about 39 sparkles are alive at once,
    // so the cap is not reached. Raise it along with the rate or the lifetime.
    trail.SetMaxParticles(48);
    // Loop is off, so emission ends after this many seconds; the last sparkles live up to 0.55 s
    // longer.
    trail.Main().Duration = seconds;
    trail.Main().StartLifetime = {0.35f, 0.55f};
    trail.Main().StartSpeed = {10, 40};
    trail.Main().StartSize = {22, 38};
    trail.Main().StartColorMin = Color(1, 1, 1, 1);
    trail.Main().StartColorMax = Color(1, 0.92f, 0.6f, 1);
    // World space is what makes this a trail: sparkles stay behind where the icon was, whereas in
    // local space they would travel with it.
    trail.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
    trail.Shape().Spread = 360;
    trail.Shape().Radius = 10;
    trail.Emission().RateOverTime = 70;
    trail.SizeOverLifetime().Enabled = true;
    trail.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    // The icon plays it when it starts flying.
    trail.Main().PlayOnAwake = true;
    DrawOnCanvas(trail, sparkle);
    return trail;
}

engine::ParticleSystem& ParticleEffects::CanvasBurst(engine::GameObject& parent, const char* name,
                                                    const engine::Sprite* piece, Color from, Color to, int count,
                                                    float speed) {
    ParticleSystem& burst = OneShot(parent, name, true);
    // The cap follows the burst, because OneShot's 64 would cut off a larger count.
    burst.SetMaxParticles(count);
    burst.Main().Duration = 0.1f;
    burst.Main().StartLifetime = {0.6f, 1.1f};
    // The slowest pieces get 40 percent of the given speed, so 300 spreads them between 120 and
    // 300 and fills the burst instead of leaving a thin ring.
    burst.Main().StartSpeed = {speed * 0.4f, speed};
    burst.Main().StartSize = {10, 20};
    burst.Main().StartRotation = {0, 360};
    burst.Main().Gravity = {0, -420};
    burst.Main().StartColorMin = from;
    burst.Main().StartColorMax = to;
    burst.Shape().Spread = 360;
    burst.Shape().Radius = 6;
    burst.Emission().Bursts = {{0, count}};
    burst.ColorOverLifetime().Enabled = true;
    burst.ColorOverLifetime().Color = FadeOut(0.5f);
    DrawOnCanvas(burst, piece);
    return burst;
}

// Builds at once on the given object instead of returning a template, but still ends in Finish, so
// the caller gets a SpawnedParticles.
SpawnedParticles& ParticleEffects::ChestTapSparkles(engine::GameObject& object, const engine::Sprite* sparkle) {
    ParticleSystem& sparkles = OneShot(object, "Sparkles", false);
    sparkles.Main().Duration = 0.1f;
    sparkles.Main().StartLifetime = {0.3f, 0.55f};
    sparkles.Main().StartSpeed = {1.5f, 3.5f};
    // Scene units of a hundred sprite pixels, so a sparkle is 15 to 30 of those pixels wide;
    // canvas-sized numbers would fill the whole view.
    sparkles.Main().StartSize = {0.15f, 0.3f};
    sparkles.Main().StartRotation = {0, 360};
    sparkles.Main().StartColorMin = Color(1, 1, 1, 1);
    sparkles.Main().StartColorMax = Color(1.0f, 0.9f, 0.5f, 1);
    sparkles.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
    sparkles.Shape().Spread = 360;
    sparkles.Shape().Radius = 0.1f;
    sparkles.Emission().Bursts = {{0, 10}};
    sparkles.SizeOverLifetime().Enabled = true;
    sparkles.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    DrawInChestScene(sparkles, sparkle);
    return Finish(object, {&sparkles});
}

std::vector<std::optional<ParticlesAssetCollection::Particles>> ParticleEffects::EntriesOf(SpriteLibrary& sprites,
                                                                                        SpawnedParticlesMaker rewardBursts) {
    // The templates keep these pointers, so the sprites must stay loaded as long as the entries
    // are in use.
    const engine::Sprite* sparkle = sprites.Get("particles/sparkle");
    const engine::Sprite* glow = sprites.Get("particles/glow");
    const engine::Sprite* gold = sprites.Get("particles/coin_gold");
    const engine::Sprite* cash = sprites.Get("particles/coin_cash");
    const Color goldTint(1.0f, 0.86f, 0.3f), cashTint(0.55f, 0.9f, 0.4f), xpTint(0.45f, 0.7f, 1.0f),
        silverTint(0.85f, 0.88f, 0.95f), tokenTint(1.0f, 0.55f, 0.3f);
    using Entry = ParticlesAssetCollection::Particles;
    // Filling the list creates no objects or systems; that happens when a template is run. Each
    // type appears once.
    std::vector<std::optional<Entry>> entries;
    entries.emplace_back(Entry(ParticleType::GoldFountain, CoinFountain(gold, sparkle, goldTint)));
    entries.emplace_back(Entry(ParticleType::CashFountain, CoinFountain(cash, sparkle, cashTint)));
    entries.emplace_back(Entry(ParticleType::SceneryDestroy, SceneryDust(sprites.Get("particles/dust"), sprites.Get("particles/leaf"))));
    // The six interface rewards share the burst and the caller's maker and differ only in tint;
    // gold and gold key even share that, so they look the same.
    entries.emplace_back(Entry(ParticleType::UICashReward, RewardBurst(sparkle, glow, cashTint, rewardBursts)));
    entries.emplace_back(Entry(ParticleType::UIGoldReward, RewardBurst(sparkle, glow, goldTint, rewardBursts)));
    entries.emplace_back(Entry(ParticleType::UIXpReward, RewardBurst(sparkle, glow, xpTint, rewardBursts)));
    entries.emplace_back(Entry(ParticleType::UISilverKeyReward, RewardBurst(sparkle, glow, silverTint, rewardBursts)));
    entries.emplace_back(Entry(ParticleType::UIGoldKeyReward, RewardBurst(sparkle, glow, goldTint, rewardBursts)));
    entries.emplace_back(Entry(ParticleType::UITokenReward, RewardBurst(sparkle, glow, tokenTint, rewardBursts)));
    entries.emplace_back(Entry(ParticleType::TreasureChestGoldFountain, ChestFountain(gold, Color::White())));
    entries.emplace_back(Entry(ParticleType::TreasureChestCashFountain, ChestFountain(cash, Color::White())));
    // Keys and tokens have no coin picture, so their fountains throw the sparkle, told apart by
    // tint.
    entries.emplace_back(Entry(ParticleType::TreasureChestGoldKeyFountain, ChestFountain(sparkle, goldTint)));
    entries.emplace_back(Entry(ParticleType::TreasureChestSilverKeyFountain, ChestFountain(sparkle, silverTint)));
    entries.emplace_back(Entry(ParticleType::TreasureChestTokenFountain, ChestFountain(sparkle, tokenTint)));
    return entries;
}

}  // namespace kor
