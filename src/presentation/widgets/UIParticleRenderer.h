// Draws the particles of a particle system as part of an interface canvas, so that effects on
// buttons and rewards sort and clip with the other interface elements instead of being drawn by the
// system's own scene renderer (which it switches off). The component steps the system itself in
// real time after the frame's updates, and every frame turns each live particle into one textured
// quad: the particle sprite's picture (plain white without one) tinted by the particle's colour.
// Frames of a texture-sheet animation are not shown: the animation is switched off with a warning.
//
// Positions: a system simulated in local space gives positions in its own object's space, taken as
// this graphic's local space (the usual set-up puts both on one object); a world-space system's
// positions are converted into this graphic's space.
#pragma once

#include <array>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace kor {

class UIParticleRenderer final : public engine::Graphic {
public:
    // A system's maximum beyond this is lowered to it at set-up (bounds the quads of one frame).
    static constexpr int MaxParticleCount = 14000;

    // The system to draw and the picture of one particle (both not owned; the sprite may be null),
    // given when the component is added: it sets itself up when it wakes.
    UIParticleRenderer(engine::ParticleSystem* system, const engine::Sprite* sprite);

    engine::ParticleSystem* GetParticleSystem() const { return _particleSystem.Get(); }
    // Takes effect at the next frame's late update.
    void SetParticleSprite(const engine::Sprite* sprite) { _particleSprite = sprite; }
    const engine::Sprite* ParticleSprite() const { return _particleSprite; }

    // (Re)configures the system and the drawing resources; false without a particle system.
    bool Init();

    // What is drawn with: the sprite's texture (null draws plain white) and its rectangle.
    const engine::Texture2D* MainTexture() const { return _currentTexture; }
    const std::array<float, 4>& ImageUV() const { return _imageUV; }

    void Draw(engine::DrawList& list, const engine::GraphicDrawContext& context) override;

    // A copied tree draws its own copy of the system (the buffers are made again when it wakes).
    engine::Component* CloneTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CloneMap& map) override { _particleSystem = map.Remap(_particleSystem); }
    // The four corners of every live particle this frame, in this graphic's local space (z 0),
    // in the order the quads are drawn: what Draw turns into screen pixels.
    const std::vector<engine::DrawVertex>& BuildQuads();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::ParticleSystem> _particleSystem;
    const engine::Sprite* _particleSprite = nullptr;
    std::vector<engine::Particle> _particles;   // sized to the system's maximum
    std::vector<engine::DrawVertex> _vertices;  // this frame's corners, reused
    const engine::Sprite* _currentSprite = nullptr;
    const engine::Texture2D* _currentTexture = nullptr;
    std::array<float, 4> _imageUV{0, 0, 1, 1};  // u min, v min, u max, v max (v down, as textures)
};

}  // namespace kor
