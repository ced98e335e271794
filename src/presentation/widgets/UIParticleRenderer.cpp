/*
 * Steps a particle system and turns its live particles into tinted quads on the canvas. Awake
 * calls Init, which takes the system over and caches the sprite's texture and UV rectangle;
 * LateUpdate advances the simulation, then repeats Init if the sprite was replaced. Draw gets the
 * corners from BuildQuads in this graphic's local space and converts them to pixels with the fade
 * applied. The particle and vertex buffers are reused, so the reference BuildQuads returns holds
 * its contents only until the next call.
 */
#include "presentation/widgets/UIParticleRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kor {

UIParticleRenderer::UIParticleRenderer(engine::ParticleSystem* system, const engine::Sprite* sprite)
    : _particleSystem(system), _particleSprite(sprite) {
    // Steps the system after the frame's updates.
    SetReceivesFrameCalls(true);
}

engine::Component* UIParticleRenderer::CloneTo(engine::GameObject& target) const {
    // The copy starts with the source's system; RemapReferences is what can point it at the copied
    // one.
    auto& copy = target.AddComponent<UIParticleRenderer>(_particleSystem.Get(), _particleSprite);
    copy.SetColor(GetColor());
    copy.SetEnabled(Enabled());
    return &copy;
}

void UIParticleRenderer::Awake() {
    engine::Graphic::Awake();
    SetRaycastTarget(false);
    if (!Init()) SetEnabled(false);
}

// Can run again at any time: LateUpdate calls it after a sprite change and BuildQuads after a
// change of the system's maximum. Without a system it returns before touching any state.
bool UIParticleRenderer::Init() {
    engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr) return false;
    if (system->MaxParticles() > MaxParticleCount) system->SetMaxParticles(MaxParticleCount);
    system->Main().ScalingMode = engine::ParticleSystemScalingMode::Hierarchy;
    if (system->TextureSheetAnimation().Enabled) {
        system->TextureSheetAnimation().Enabled = false;
        engine::Log::Warning("Texture Sheet Animation is not (yet) supported by the UIParticleRenderer.");
    }
    // Only this component draws the particles.
    if (auto* sceneRenderer = system->GetComponent<engine::ParticleSystemRenderer>()) {
        sceneRenderer->SetEnabled(false);
        sceneRenderer->SetSprite(nullptr);
    }
    // This component steps the system, on real time.
    system->SetAutoStep(false);
    _currentSprite = _particleSprite;
    if (_particleSprite != nullptr) {
        _currentTexture = _particleSprite->GetTexture();
        const engine::Rect uv = _particleSprite->UV();
        _imageUV = {uv.x, uv.y, uv.x + uv.width, uv.y + uv.height};
    } else {
        // No texture: the draw list's untextured quads are plain white, tinted by the colour.
        _currentTexture = nullptr;
        _imageUV = {0, 0, 1, 1};
    }
    // Compared after the maximum was lowered above, so a system asking for 20000 gets a buffer of
    // 14000. An unchanged size keeps the buffer as it is.
    if (_particles.size() != static_cast<std::size_t>(system->MaxParticles()))
        _particles.assign(static_cast<std::size_t>(system->MaxParticles()), engine::Particle{});
    _vertices.reserve(_particles.size() * 4);
    return true;
}

void UIParticleRenderer::LateUpdate() {
    if (engine::ParticleSystem* system = _particleSystem.Get()) system->Simulate(engine::Time::UnscaledDeltaTime());
    // Init copies the new sprite into _currentSprite, so a replaced sprite causes one set-up, not
    // one per frame.
    if (_particleSprite != _currentSprite) Init();
}

const std::vector<engine::DrawVertex>& UIParticleRenderer::BuildQuads() {
    _vertices.clear();
    engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr || !GetGameObject().ActiveInHierarchy()) return _vertices;
    // GetParticles fills this buffer, so it has to match the maximum first if that was changed
    // since the last Init.
    if (_particles.size() != static_cast<std::size_t>(system->MaxParticles())) Init();
    const int count = system->GetParticles(_particles);
    if (count == 0) return _vertices;
    const bool local = system->Main().SimulationSpace == engine::ParticleSystemSimulationSpace::Local;
    const engine::Matrix4x4 worldToLocal = GetTransform().WorldToLocalMatrix();
    const bool byShape = system->Main().ScalingMode == engine::ParticleSystemScalingMode::Shape;
    const engine::Canvas* canvas = byShape ? GetCanvas() : nullptr;
    // Falls back to 1 without a canvas or with a scale of zero or less, so the division below is
    // always defined.
    const float canvasScale = canvas != nullptr && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const auto [uMin, vMin, uMax, vMax] = _imageUV;
    for (int i = 0; i < count; ++i) {
        const engine::Particle& particle = _particles[static_cast<std::size_t>(i)];
        engine::Vector3 position = local ? particle.Position : worldToLocal.MultiplyPoint(particle.Position);
        // Particles turn clockwise, the canvas's angles counter-clockwise.
        const float r = -particle.Rotation * 0.017453292f;
        // Half the edge length, as corners are measured from the centre: a size of 10 puts them 5
        // to each side.
        const float s = system->CurrentSize(particle) * 0.5f;
        const engine::Color32 tint = system->CurrentColor(particle).ToColor32();
        if (byShape) position = position / canvasScale;
        const float x = position.x, y = position.y;
        // Bottom-left, top-left, top-right, bottom-right; texture v runs downwards, so the bottom
        // corners take v max.
        auto vertex = [tint](float px, float py, float u, float v) { return engine::DrawVertex{px, py, tint, u, v}; };
        if (r == 0) {
            _vertices.push_back(vertex(x - s, y - s, uMin, vMax));
            _vertices.push_back(vertex(x - s, y + s, uMin, vMin));
            _vertices.push_back(vertex(x + s, y + s, uMax, vMin));
            _vertices.push_back(vertex(x + s, y - s, uMax, vMax));
        } else {
            // Half-edge vectors of the turned quad, up being right turned by a further 90 degrees.
            // A particle rotation of 90 gives r = -90 degrees, right = (0, -s) and up = (s, 0), so
            // the picture's bottom-left corner lands at (x - s, y + s), a quarter turn clockwise.
            const float rightX = std::cos(r) * s, rightY = std::sin(r) * s;
            const float upX = std::cos(r + 1.5707964f) * s, upY = std::sin(r + 1.5707964f) * s;
            _vertices.push_back(vertex(x - rightX - upX, y - rightY - upY, uMin, vMax));
            _vertices.push_back(vertex(x - rightX + upX, y - rightY + upY, uMin, vMin));
            _vertices.push_back(vertex(x + rightX + upX, y + rightY + upY, uMax, vMin));
            _vertices.push_back(vertex(x + rightX - upX, y + rightY - upY, uMax, vMax));
        }
    }
    return _vertices;
}

void UIParticleRenderer::Draw(engine::DrawList& list, const engine::GraphicDrawContext& context) {
    const std::vector<engine::DrawVertex>& quads = BuildQuads();
    if (quads.empty()) return;
    const engine::Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    // The graphic's own colour and the canvas groups above it fade the particles.
    const engine::Color fade = DrawColor();
    const float alpha = fade.a * context.Alpha;
    // Corners come in groups of four in the order BuildQuads pushed them.
    for (std::size_t i = 0; i + 3 < quads.size(); i += 4) {
        engine::DrawVertex corners[4];
        for (std::size_t k = 0; k < 4; ++k) {
            const engine::DrawVertex& v = quads[i + k];
            const engine::Vector2 pixel = ToDrawPixels(toWorld.MultiplyPoint({v.X, v.Y, 0}), context.ScreenHeight);
            engine::Color tint = engine::Color::FromColor32(v.Tint) * fade;
            // Alpha is computed from the corner's own value, so the graphic's alpha counts once:
            // 0.5 in the particle, the graphic and the context gives 0.125.
            tint.a = engine::Color::FromColor32(v.Tint).a * alpha;
            corners[k] = engine::DrawVertex{pixel.x, pixel.y, tint.ToColor32(), v.U, v.V};
        }
        // The four corners of a particle share one tint, so the first tells whether the whole quad
        // is invisible.
        if (corners[0].Tint.a == 0) continue;
        list.AddQuad(_currentTexture, corners);
    }
}

}  // namespace kor
