/*
 * Builds the smoke and bang particle systems of a construction site and returns them stopped. Both
 * go through one helper that makes a child object with a system and its renderer, then set their
 * own motion, emission and fading. The bang carries a second system for sparkles below its own
 * object, so a caller holds just the dust system. Playing and stopping are left to the caller.
 */
#include "buildings/construction/ConstructionParticles.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace kor {

namespace {

engine::ParticleGradient FadeInAndOut(engine::Color tint) {
    // Clear keeps the tint's red, green and blue and changes alpha alone, so the fade does not
    // drift towards black.
    const engine::Color clear(tint.r, tint.g, tint.b, 0);
    // For a particle that lives 2 s, full tint is reached at 0.3 s and the fade out starts at 1.2
    // s.
    return {{{0, clear}, {0.15f, tint}, {0.6f, tint}, {1, clear}}};
}

// A system on a child of its own that waits to be played: the site starts it, never the load.
engine::ParticleSystem& Stopped(engine::GameObject& parent, const char* name, const engine::Sprite* sprite,
                                int maxParticles) {
    engine::GameObject& object = engine::GameObject::Create(name, parent.GetTransform());
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.Main().PlayOnAwake = false;
    // In world space, puffs already in the air do not follow the site's object when it shakes.
    system.Main().SimulationSpace = engine::ParticleSystemSimulationSpace::World;
    system.SetMaxParticles(maxParticles);
    object.AddComponent<engine::ParticleSystemRenderer>().SetSprite(sprite);
    return system;
}

}  // namespace

engine::ParticleSystem& ConstructionParticles::Smoke(engine::GameObject& site, const engine::Sprite* dust) {
    engine::ParticleSystem& smoke = Stopped(site, "Smoke", dust, 40);
    auto& main = smoke.Main();
    main.Duration = 2;
    main.Loop = true;
    main.StartLifetime = {1.6f, 2.4f};
    main.StartSpeed = {15, 40};
    main.StartSize = {50, 80};
    main.StartRotation = {0, 360};
    main.StartColorMin = engine::Color(0.78f, 0.74f, 0.68f, 0.7f);
    main.StartColorMax = engine::Color(0.92f, 0.9f, 0.86f, 0.8f);
    main.Gravity = {0, 12};
    smoke.Shape().Direction = 90;
    smoke.Shape().Spread = 60;
    smoke.Shape().Radius = 35;
    // At 6 particles a second and at most 2.4 s of life, about 15 are alive together, well below
    // the cap of 40.
    smoke.Emission().RateOverTime = 6;
    smoke.SizeOverLifetime().Enabled = true;
    smoke.SizeOverLifetime().Size = engine::AnimationCurve::Linear(0, 0.6f, 1, 1.4f);
    smoke.ColorOverLifetime().Enabled = true;
    smoke.ColorOverLifetime().Color = FadeInAndOut(engine::Color::White());
    smoke.RotationOverLifetime().Enabled = true;
    smoke.RotationOverLifetime().AngularVelocity = {-30, 30};
    return smoke;
}

engine::ParticleSystem& ConstructionParticles::Bang(engine::GameObject& site, const engine::Sprite* dust,
                                                    const engine::Sprite* sparkle) {
    engine::ParticleSystem& bang = Stopped(site, "Bang", dust, 40);
    auto& main = bang.Main();
    main.Duration = 0.3f;
    main.Loop = false;
    main.StartLifetime = {0.7f, 1.1f};
    main.StartSpeed = {120, 260};
    main.StartSize = {90, 150};
    main.StartRotation = {0, 360};
    main.StartColorMin = engine::Color(0.8f, 0.76f, 0.7f, 0.9f);
    main.StartColorMax = engine::Color(0.95f, 0.93f, 0.9f, 1);
    main.Gravity = {0, 40};
    bang.Shape().Spread = 360;
    bang.Shape().Radius = 40;
    bang.Emission().RateOverTime = 0;
    // With the steady rate at 0, these bursts are the whole emission: 16 puffs at once and 6 more
    // after 0.1 s. Both fall inside the 0.3 s duration, and their sum of 22 stays below the cap of
    // 40.
    bang.Emission().Bursts = {{0, 16}, {0.1f, 6}};
    bang.SizeOverLifetime().Enabled = true;
    bang.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 0.5f, 1, 1.6f);
    bang.ColorOverLifetime().Enabled = true;
    bang.ColorOverLifetime().Color = FadeInAndOut(engine::Color::White());

    // The sparkles are played with the dust (a child system).
    engine::ParticleSystem& sparkles = Stopped(bang.GetGameObject(), "Sparkles", sparkle, 24);
    auto& glint = sparkles.Main();
    glint.Duration = 0.2f;
    glint.Loop = false;
    glint.StartLifetime = {0.4f, 0.7f};
    glint.StartSpeed = {200, 380};
    glint.StartSize = {24, 40};
    glint.StartColorMin = engine::Color(1, 1, 1, 1);
    glint.StartColorMax = engine::Color(1, 0.9f, 0.55f, 1);
    // The sign is opposite to the dust's gravity, so the sparkles drop while the dust drifts up.
    glint.Gravity = {0, -300};
    sparkles.Shape().Spread = 140;
    sparkles.Shape().Radius = 20;
    sparkles.Emission().RateOverTime = 0;
    sparkles.Emission().Bursts = {{0, 12}};
    sparkles.SizeOverLifetime().Enabled = true;
    // Sparkles shrink from full size to nothing, which ends them without a colour fade.
    sparkles.SizeOverLifetime().Size = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    return bang;
}

}  // namespace kor
