// Draws the live particles of the ParticleSystem on its own object into the scene, as one square
// quad each (side = the particle's current size, scaled by the system's scaling mode), turned by the
// particle's rotation, textured by the sprite (or the current frame of the texture-sheet animation;
// flat colour without one) and tinted by the particle's current colour. It sorts among the other
// renderers by its sorting layer and order like a sprite; its bounds are the particles' and it is
// left out when a camera does not see them, as is every particle outside the camera's view.
// Particles are drawn in birth order, the newest on top. On the screen a particle is turned in steps
// of 1/64 of a turn and sized in whole pixels, so that the software renderer's image cache serves
// thousands of them from a few images.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;
class Sprite;

class ParticleSystemRenderer : public Renderer {
public:
    // Not owned.
    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }

    Rect WorldBounds() const override;
    void Draw(DrawList& list, const RenderView& view) const override;

    // The system's particles were born, moved or died: the bounds are read again.
    void ParticlesChanged() { BoundsChanged(); }

    Component* CloneTo(GameObject& target) const override;

private:
    ParticleSystem* System() const;
    // World units per unit of particle size, from the system's scaling mode.
    float SizeScale(const ParticleSystem& system) const;

    const Sprite* _sprite = nullptr;
};

}  // namespace engine
