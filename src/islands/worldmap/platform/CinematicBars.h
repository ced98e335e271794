// The two dark bars over the top and the bottom of what a camera shows, which frame the airship's
// first arrival on an island. Coverage 0 hides them; 1 shows each at its full height (a share of the
// view's height), whatever the camera's zoom, as the bars are fitted to its view every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace kor {

class CinematicBars : public engine::Component {
public:
    // Each bar at full coverage, as a share of the view's height.
    static constexpr float FullHeight = 0.12f;

    // The camera whose view they frame and the bars' pictures (not owned; children of the camera).
    void SetParts(engine::Camera* camera, engine::SpriteRenderer* top, engine::SpriteRenderer* bottom);

    float Coverage() const { return _coverage; }
    void SetCoverage(float coverage);
    // Where the bars are now, in the camera's view: the height of each as a share of the view.
    float BarHeight() const { return FullHeight * _coverage; }

protected:
    void LateUpdate() override { Fit(); }

private:
    void Fit();

    engine::Handle<engine::Camera> _camera;
    engine::Handle<engine::SpriteRenderer> _top;
    engine::Handle<engine::SpriteRenderer> _bottom;
    float _coverage = 0;
};

}  // namespace kor
