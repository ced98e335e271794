/*
 * Turns the live particles of a ParticleSystem into textured quads and computes the world
 * rectangle that encloses them. Both passes read the system's current particles on each call and
 * share one size scale and one rule for positions: local ones go through the object's matrix,
 * world ones are used as they are. Drawing settles each quad's size, colour, visibility, frame and
 * angle in world units, and only then projects its corners to pixels.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Particles are turned in steps of 1/64 of a turn and sized in whole screen pixels: the software
// renderer keeps one image per quad shape, and so many particles share a few shapes instead of
// each making a new image every frame.
constexpr float AngleStep = 2.0f * std::numbers::pi_v<float> / 64.0f;

// The sprite a particle shows: the frame of its age when the texture-sheet animation runs.
const Sprite* FrameOf(const ParticleSystem& system, const Particle& particle, const Sprite* sprite) {
    const auto& sheet = system.TextureSheetAnimation();
    if (!sheet.Enabled || sheet.Frames.empty()) return sprite;
    const auto count = static_cast<float>(sheet.Frames.size());
    // With 4 frames and Cycles 2, an age of 0.625 gives position 5, which wraps to frame 1.
    float position = particle.NormalizedAge() * std::max(sheet.Cycles, 0.0f) * count;
    // The seed is stored in the particle, so its starting frame stays the same from one draw to
    // the next.
    if (sheet.RandomStartFrame) position += static_cast<float>(particle.RandomSeed % sheet.Frames.size());
    // The modulo also covers age 1, where a single cycle lands exactly on the frame count, one
    // past the last index. Negative positions are raised to 0 before the cast, which would be
    // undefined for them.
    const auto index = static_cast<std::size_t>(std::max(0.0f, std::floor(position))) % sheet.Frames.size();
    return sheet.Frames[index];
}

}  // namespace

Component* ParticleSystemRenderer::CloneTo(GameObject& target) const {
    return &target.AddComponent<ParticleSystemRenderer>(*this);
}

ParticleSystem* ParticleSystemRenderer::System() const { return GetComponent<ParticleSystem>(); }

float ParticleSystemRenderer::SizeScale(const ParticleSystem& system) const {
    switch (system.Main().ScalingMode) {
        // Only x is read, so particles stay square under an uneven scale; abs keeps the size
        // positive when the object is mirrored.
        case ParticleSystemScalingMode::Hierarchy: return std::abs(GetTransform().LossyScale().x);
        case ParticleSystemScalingMode::Local: return std::abs(GetTransform().LocalScale().x);
        case ParticleSystemScalingMode::Shape: return 1.0f;
    }
    return 1.0f;
}

Rect ParticleSystemRenderer::WorldBounds() const {
    const ParticleSystem* system = System();
    if (system == nullptr || system->ParticleCount() == 0) return {};
    const bool local = system->Main().SimulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const float scale = SizeScale(*system);
    // The edges start inverted so that the first particle sets all four.
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest(), yMax = xMax;
    for (const Particle& p : system->Particles()) {
        const Vector3 at = local ? toWorld.MultiplyPoint(p.Position) : p.Position;
        // A turned square reaches out to half its diagonal.
        const float reach = system->CurrentSize(p) * scale * 0.7072f;
        xMin = std::min(xMin, at.x - reach);
        yMin = std::min(yMin, at.y - reach);
        xMax = std::max(xMax, at.x + reach);
        yMax = std::max(yMax, at.y + reach);
    }
    // Still inverted when no particle moved an edge, for example when every position is NaN and
    // each comparison fails.
    if (xMax < xMin) return {};
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

void ParticleSystemRenderer::Draw(DrawList& list, const RenderView& view) const {
    const ParticleSystem* system = System();
    if (system == nullptr || system->ParticleCount() == 0) return;
    const bool local = system->Main().SimulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const float scale = SizeScale(*system);
    // Particles simulated in the system's space turn with it (transforms turn counter-clockwise,
    // particles clockwise).
    const float baseRotation = local ? GetTransform().EulerAngles().z : 0.0f;
    const Rect& visible = view.VisibleWorld;
    // The pixel length of one world unit along x, measured as a vector so that a turned view gives
    // the same length.
    const Vector3 unit = view.WorldToPixels.MultiplyVector({1, 0, 0});
    const float pixelsPerUnit = std::sqrt(unit.x * unit.x + unit.y * unit.y);
    for (const Particle& p : system->Particles()) {
        float half = system->CurrentSize(p) * scale * 0.5f;
        // Tested before the rounding below, which would raise a zero size to a visible one.
        if (half <= 0) continue;
        // At 100 pixels per unit, a half size of 0.123 becomes 12 pixels, or 0.12 units, and 0.002
        // is raised to 1 pixel, or 0.01.
        if (pixelsPerUnit > 0) half = std::max(1.0f, std::round(half * pixelsPerUnit)) / pixelsPerUnit;
        const Color color = system->CurrentColor(p);
        if (color.a <= 0) continue;
        const Vector3 at = local ? toWorld.MultiplyPoint(p.Position) : p.Position;
        // Just over the square root of 2, the distance from centre to corner, so the cull holds at
        // every angle. It uses the rounded half size, the one actually drawn.
        const float reach = half * 1.4143f;
        if (at.x + reach <= visible.XMin() || at.x - reach >= visible.XMax() || at.y + reach <= visible.YMin() ||
            at.y - reach >= visible.YMax())
            continue;
        const Sprite* sprite = FrameOf(*system, p, _sprite);
        const Rect uv = sprite != nullptr ? sprite->UV() : Rect(0, 0, 1, 1);
        // A particle turned 10 degrees clockwise, with no base rotation, is -1.78 steps of 5.625
        // degrees; it rounds to -2 steps, or -11.25 degrees.
        const float angle = std::round((baseRotation - p.Rotation) * DegreesToRadians / AngleStep) * AngleStep;
        Vector3 right{half, 0, 0}, up{0, half, 0};
        if (angle != 0) {
            const float c = std::cos(angle), s = std::sin(angle);
            right = {c * half, s * half, 0};
            // This is right turned a further 90 degrees counter-clockwise, which keeps the quad
            // square.
            up = {-s * half, c * half, 0};
        }
        const Color32 tint = color.ToColor32();
        auto corner = [&](Vector3 world, float u, float v) {
            const Vector3 pixel = view.WorldToPixels.MultiplyPoint(world);
            return DrawVertex{pixel.x, pixel.y, tint, u, v};
        };
        // Texture v grows downwards, world y upwards: the top edge takes uv.y.
        const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
        // The corners run around the quad from the top left, as seen before turning, with each UV
        // corner tied to its own vertex.
        const DrawVertex corners[4] = {corner(at - right + up, u0, v0), corner(at + right + up, u1, v0),
                                       corner(at + right - up, u1, v1), corner(at - right - up, u0, v1)};
        list.AddQuad(sprite != nullptr ? sprite->GetTexture() : nullptr, corners);
    }
}

}  // namespace engine
