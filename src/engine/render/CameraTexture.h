// On a camera's object: gives that camera a render texture to draw into instead of the screen. The
// texture is made the first time it is asked for, at the screen's size of that moment (within
// RenderTexture's budget), kept for the component's life whatever the screen does later, and
// released with the component (or its object), the camera's target cleared first. So a view that
// shows a small scene again and again makes its texture once.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace engine {

class RenderTexture;
class Sprite;

class CameraTexture : public Component {
public:
    CameraTexture();
    ~CameraTexture() override;

    // Made on first use and set as the target of the camera on this object.
    RenderTexture& Texture();
    bool HasTexture() const { return _texture != nullptr; }
    // A sprite over the whole texture (an interface image shows it stretched over its rectangle).
    const Sprite& TextureSprite();

protected:
    void OnDestroy() override;

private:
    void Release();

    std::unique_ptr<RenderTexture> _texture;
    std::unique_ptr<Sprite> _sprite;
    Handle<Camera> _camera;  // the camera that was given the texture (not owned)
};

}  // namespace engine
