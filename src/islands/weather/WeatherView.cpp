/*
 * Draws the weather as a fixed pool of sprites that are switched on and off rather than created
 * and destroyed. Initialize builds the clouds, shadows, drops and sky under this object, then
 * applies the current look once so the first picture is right. After that LateUpdate works out the
 * blended look each frame and hands it to Apply, which moves, colours and shows the parts. Apply
 * does nothing until Initialize has supplied the camera.
 */
#include "islands/weather/WeatherView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "islands/weather/WeatherManager.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

namespace {

// Drawing order inside the weather's layer: shadows on the ground, the darker sky, clouds, rain.
constexpr int ShadowOrder = 0;
constexpr int SkyOrder = 1;
constexpr int CloudOrder = 2;
constexpr int RainOrder = 3;
// How far past the camera bounds a cloud drifts before it comes back on the other side.
constexpr float WrapMargin = 700;

// Parts start inactive, so nothing is drawn until Show switches them on.
engine::SpriteRenderer& Part(engine::Transform& parent, const char* name, const engine::Sprite* sprite, int order) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetSortingLayerName(WeatherView::WeatherLayer);
    renderer.SetSortingOrder(order);
    object.SetActive(false);
    return renderer;
}

// Touches the object only when its state differs, so calling this each frame causes no repeated
// activation.
void Show(engine::SpriteRenderer* renderer, bool shown) {
    if (renderer != nullptr && renderer->GetGameObject().ActiveSelf() != shown) renderer->GetGameObject().SetActive(shown);
}

// Brings a value into the range from low up to, but not including, high: for 0 to 1, -0.3 becomes
// 0.7 and 1 becomes 0. An empty range returns the value as it is, since stepping by a zero span
// would never end.
float Wrap(float value, float low, float high) {
    const float span = high - low;
    if (span <= 0) return value;
    while (value < low) value += span;
    while (value >= high) value -= span;
    return value;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward declares the texture
// and sprite types, and the owning pointers need them complete to delete them.
WeatherView::WeatherView() = default;

WeatherView::~WeatherView() = default;

float WeatherView::NextRandom() {
    // xorshift32: cheap and the same on every machine.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The result runs from 0 to 0.99999 and never reaches 1. The state must not be zero, as
    // xorshift would then yield zero forever; a nonzero seed never gets there.
    return static_cast<float>(_random % 100000u) / 100000.0f;
}

void WeatherView::Initialize(WeatherManager& weather, engine::Camera& camera, SpriteLibrary& sprites,
                             const IslandSetup::Bounds& bounds) {
    _weather = &weather;
    _camera = &camera;
    _bounds = bounds;
    // The setting is read once here; later changes go through SetPreviewKind.
    _previewKind = engine::Settings::GetString(PreviewSettingKey);
    engine::Transform& root = GetTransform();

    const engine::Sprite* shadow = sprites.Get("weather/cloud_shadow");
    static constexpr const char* Shapes[] = {"weather/cloud_1", "weather/cloud_2", "weather/cloud_3"};
    const engine::Sprite* shapes[3] = {};
    const engine::Sprite* mirrored[3] = {};
    for (int shape = 0; shape < 3; ++shape) {
        shapes[shape] = sprites.Get(Shapes[shape]);
        mirrored[shape] = Mirrored(shapes[shape]);
    }
    const float left = bounds.Center.x - bounds.Extents.x, bottom = bounds.Center.y - bounds.Extents.y;
    for (int i = 0; i < CloudCount; ++i) {
        Cloud cloud;
        // Steps of two and three together give all six combinations of shape and mirroring within
        // the first six clouds: cloud 0 is the first shape plain, cloud 3 the same shape mirrored.
        cloud.Body = &Part(root, "Cloud", i % 2 == 0 ? shapes[i % 3] : mirrored[i % 3], CloudOrder);
        cloud.Shadow = &Part(root, "CloudShadow", shadow, ShadowOrder);
        // Spread over the bounds: one cloud in each of three bands across, at random along them.
        const float across = (static_cast<float>(i) + NextRandom()) / CloudCount;
        // The height is split by cloud index, so cloud 4 of 9 starts between 4/9 and 5/9 of the
        // way up, while x is free over the whole width.
        cloud.Position = {left + 2 * bounds.Extents.x * NextRandom(), bottom + 2 * bounds.Extents.y * across};
        // Between 2.4 and just under 3.8, shared by the shadow so that it matches its cloud.
        const float scale = 2.4f + 1.4f * NextRandom();
        cloud.Body->GetTransform().SetLocalScale({scale, scale, 1});
        cloud.Shadow->GetTransform().SetLocalScale({scale, scale, 1});
        _clouds.push_back(cloud);
    }
    const engine::Sprite* drop = sprites.Get("weather/raindrop");
    for (int i = 0; i < RaindropCount; ++i) {
        Raindrop raindrop;
        raindrop.Renderer = &Part(root, "Raindrop", drop, RainOrder);
        raindrop.Viewport = {NextRandom(), NextRandom()};
        // Times RainSpeed this is about 1.04 to 1.56 view heights a second, so the drops do not
        // fall in step.
        raindrop.Speed = 0.8f + 0.4f * NextRandom();
        _raindrops.push_back(raindrop);
    }
    // The darker sky: one white texel stretched over the view.
    _skyTexture = std::make_unique<engine::Texture2D>(1, 1, "WeatherSky");
    _skyTexture->SetPixels(std::vector<engine::Color32>{{255, 255, 255, 255}});
    _skyTexture->Apply();
    // At one pixel per unit the texel is one world unit wide, so the scale set in Apply is
    // directly the size in world units.
    _skySprite = engine::Sprite::Create(_skyTexture.get(), {0.5f, 0.5f}, 1);
    _sky = &Part(root, "Sky", _skySprite.get(), SkyOrder);
    // A zero time step places and colours the parts without moving them.
    Apply(CurrentLook(), 0);
}

const engine::Sprite* WeatherView::Mirrored(const engine::Sprite* sprite) {
    if (sprite == nullptr || sprite->GetTexture() == nullptr) return sprite;
    const engine::Texture2D& picture = *sprite->GetTexture();
    // Only the sprite's own part of the texture is copied, so a picture sharing a larger texture
    // works too.
    const engine::Rect& rect = sprite->TextureRect();
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
    if (width <= 0 || height <= 0) return sprite;
    auto texture = std::make_unique<engine::Texture2D>(width, height, picture.Name() + " (mirrored)");
    std::vector<engine::Color32> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Columns are read from the right: with a width of 4, column 0 takes source column 3 and
    // column 3 takes source column 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                picture.GetPixel(x0 + width - 1 - x, y0 + y);
    texture->SetPixels(texels);
    texture->SetFilter(picture.Filter());
    texture->Apply();
    const engine::Vector2 pivot = sprite->Pivot();
    // The pivot is flipped with the picture, 0.3 becoming 0.7, so it stays on the same spot of the
    // cloud.
    std::unique_ptr<engine::Sprite> copy =
        engine::Sprite::Create(texture.get(), {1 - pivot.x, pivot.y}, sprite->PixelsPerUnit(), sprite->Name() + " (mirrored)");
    if (!copy) return sprite;
    // The sprite was made from the texture's raw pointer, so both are kept. Moving the owning
    // pointers, or growing the vectors, leaves the objects at their addresses and the returned
    // pointer valid.
    _mirroredTextures.push_back(std::move(texture));
    _mirroredSprites.push_back(std::move(copy));
    return _mirroredSprites.back().get();
}

// Adds up the kinds by presence, each part capped at 1. With Cloudy and Rain both half present,
// clouds are 0.4 + 0.5 = 0.9, rain 0.5 and dimming 0.04 + 0.15 = 0.19. If the weather component is
// gone the look is clear.
WeatherLook WeatherView::CurrentLook() const {
    WeatherLook look;
    const WeatherManager* weather = _weather.Get();
    if (weather == nullptr) return look;
    for (const auto& state : weather->States()) {
        // A preview replaces the blend: presence is ignored and the other kinds add nothing.
        if (!_previewKind.empty()) {
            if (state->Name() == _previewKind) look = look.Plus(state->Look(), 1);
            continue;
        }
        const float presence = state->Presence();
        if (presence > 0) look = look.Plus(state->Look(), presence);
    }
    return look;
}

void WeatherView::LateUpdate() { Apply(CurrentLook(), engine::Time::DeltaTime()); }

void WeatherView::Apply(const WeatherLook& look, float deltaTime) {
    _shown = look;
    if (_camera == nullptr) return;
    const engine::Vector3 eye = _camera->GetTransform().Position();
    const float zoom = _camera->OrthographicSize();
    // The orthographic size is half the view's height, and the aspect turns it into half the
    // width.
    const float halfHeight = zoom, halfWidth = zoom * _camera->Aspect();

    // Clouds drift whether shown or not, so they are elsewhere when they come back.
    const float left = _bounds.Center.x - _bounds.Extents.x - WrapMargin;
    const float right = _bounds.Center.x + _bounds.Extents.x + WrapMargin;
    const float bottom = _bounds.Center.y - _bounds.Extents.y - WrapMargin;
    const float top = _bounds.Center.y + _bounds.Extents.y + WrapMargin;
    // A look too faint to see hides the objects instead of drawing nearly transparent sprites.
    const bool clouds = look.Clouds > 0.001f;
    // White without rain; at full rain red and green fall to 0.62 and blue to 0.682, which leaves
    // a slightly blue grey.
    const engine::Color cloudColour{1 - (1 - RainCloudShade) * look.Rain, 1 - (1 - RainCloudShade) * look.Rain,
                                    1 - (1 - RainCloudShade * 1.1f) * look.Rain, CloudAlpha * look.Clouds};
    for (Cloud& cloud : _clouds) {
        cloud.Position = {Wrap(cloud.Position.x + Wind.x * deltaTime, left, right),
                          Wrap(cloud.Position.y + Wind.y * deltaTime, bottom, top)};
        Show(cloud.Body, clouds);
        Show(cloud.Shadow, clouds);
        if (!clouds) continue;
        // The depths -4, -4.5, -5 and -6 for shadow, sky, cloud and rain follow the same sequence
        // as their sorting orders.
        cloud.Body->GetTransform().SetPosition({cloud.Position.x, cloud.Position.y, -5});
        cloud.Shadow->GetTransform().SetPosition(
            {cloud.Position.x + ShadowOffset.x, cloud.Position.y + ShadowOffset.y, -4});
        cloud.Body->SetColor(cloudColour);
        cloud.Shadow->SetColor({1, 1, 1, ShadowAlpha * look.Clouds});
    }

    const bool dim = look.Dim > 0.001f;
    Show(_sky, dim);
    if (dim) {
        _sky->GetTransform().SetPosition({eye.x, eye.y, -4.5f});
        // Four extra units leave a margin of two on each side of the view. A zoom of 400 with an
        // aspect of 1.5 gives 1204 by 804.
        _sky->GetTransform().SetLocalScale({halfWidth * 2 + 4, halfHeight * 2 + 4, 1});
        _sky->SetColor({DimRed, DimGreen, DimBlue, look.Dim});
    }

    // As many drops as the rain is heavy; each falls down the view and comes back at the top.
    const int drops = static_cast<int>(std::lround(look.Rain * RaindropCount));
    // Grows with the zoom so drops keep their size on the screen: at a zoom of 800 they are drawn
    // twice as large in the world.
    const float scale = zoom / ReferenceZoom;
    // All drops keep falling, but only the first ones are shown: a rain of 0.5 shows 60 of 120.
    for (int i = 0; i < RaindropCount; ++i) {
        Raindrop& drop = _raindrops[static_cast<std::size_t>(i)];
        drop.Viewport.y -= RainSpeed * drop.Speed * deltaTime;
        // The wind slants them to the left as they fall.
        drop.Viewport.x -= RainSpeed * drop.Speed * deltaTime * 0.2f;
        if (drop.Viewport.y < 0) {
            // Adding 1 keeps the overshoot, so -0.02 comes back at 0.98 and the drops stay spread
            // out. The new random column keeps a drop from repeating its path.
            drop.Viewport.y += 1;
            drop.Viewport.x = NextRandom();
        }
        drop.Viewport.x = Wrap(drop.Viewport.x, 0, 1);
        const bool shown = i < drops;
        Show(drop.Renderer, shown);
        if (!shown) continue;
        // Maps the view fraction to the world around the camera: 0 is the left or bottom edge, 0.5
        // the centre.
        drop.Renderer->GetTransform().SetPosition({eye.x - halfWidth + 2 * halfWidth * drop.Viewport.x,
                                                   eye.y - halfHeight + 2 * halfHeight * drop.Viewport.y, -6});
        drop.Renderer->GetTransform().SetLocalScale({scale, scale, 1});
        // Drops reach full opacity once the rain passes two thirds; at 0.4 their alpha is 0.75 *
        // 0.6 = 0.45.
        drop.Renderer->SetColor({1, 1, 1, RaindropAlpha * std::min(1.0f, look.Rain * 1.5f)});
    }
}

int WeatherView::VisibleClouds() const {
    return static_cast<int>(std::count_if(_clouds.begin(), _clouds.end(), [](const Cloud& cloud) {
        return cloud.Body->GetGameObject().ActiveSelf();
    }));
}

int WeatherView::VisibleRaindrops() const {
    return static_cast<int>(std::count_if(_raindrops.begin(), _raindrops.end(), [](const Raindrop& drop) {
        return drop.Renderer->GetGameObject().ActiveSelf();
    }));
}

// Reads 0 while the sky is hidden, even if the look still holds a trace of dimming below the
// threshold.
float WeatherView::SkyDim() const { return _sky != nullptr && _sky->GetGameObject().ActiveSelf() ? _shown.Dim : 0; }

// Valid for hidden clouds too, since they keep drifting. An index outside the clouds, negative
// ones included, throws std::out_of_range.
engine::Vector3 WeatherView::CloudPosition(int index) const {
    const Cloud& cloud = _clouds.at(static_cast<std::size_t>(index));
    return {cloud.Position.x, cloud.Position.y, 0};
}

}  // namespace kor
