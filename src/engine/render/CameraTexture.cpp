/*
 * Lazily makes a render texture and a sprite over it, and links the texture to the camera on the
 * same object. Release undoes this from both OnDestroy and the destructor; the second call finds
 * no texture and returns.
 */
#include "engine/render/CameraTexture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace engine {

CameraTexture::CameraTexture() { SetReceivesFrameCalls(false); }

CameraTexture::~CameraTexture() { Release(); }

RenderTexture& CameraTexture::Texture() {
    if (!_texture) {
        _texture = RenderTexture::ForScreen(GetGameObject().Name() + " texture");
        if (!_texture) _texture = RenderTexture::Create(1, 1, GetGameObject().Name() + " texture");
    }
    Camera* camera = GetComponent<Camera>();
    // Checked on each call, so a camera added later or given another target is pointed here again.
    if (camera != nullptr && camera->TargetTexture() != _texture.get()) camera->SetTargetTexture(_texture.get());
    _camera = Handle<Camera>(camera);
    return *_texture;
}

const Sprite& CameraTexture::TextureSprite() {
    RenderTexture& texture = Texture();
    if (!_sprite) _sprite = Sprite::Create(&texture, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, texture.Name());
    return *_sprite;
}

void CameraTexture::OnDestroy() { Release(); }

void CameraTexture::Release() {
    if (!_texture) return;
    // The camera may already be gone with the object; only a camera still pointing here is cleared.
    if (Camera* camera = _camera.Get(); camera != nullptr && camera->TargetTexture() == _texture.get())
        camera->SetTargetTexture(nullptr);
    _camera = nullptr;
    // The sprite was created from a pointer to the texture, so it goes first.
    _sprite.reset();
    _texture.reset();
}

}  // namespace engine
