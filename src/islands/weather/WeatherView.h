// What the island's weather looks like: clouds drifting over the island with their shadows on the
// ground, rain falling across the view and a darker sky. Each weather kind says how much of each it
// shows (WeatherLook); the view adds them up by how present each kind is now (WeatherState::Presence,
// which fades in and out over a period on the game clock), so a change of weather cross-fades and a
// period resumed after a restart looks as it should at that moment.
//
// Clouds live in the island's world and drift with the wind, wrapping around the camera bounds;
// raindrops live in the camera's view (they fall the same on the screen at any zoom). Every other
// cloud is its shape mirrored, drawn from a mirrored copy of the picture rather than by a negative
// scale: the software renderer copies an unmirrored quad of a new size (each frame of a zoom) from
// its scaled pixels, where SDL's flipping copy would draw a mirrored one through temporary images
// every frame. Only the parts shown have active objects. The development setting "Debug.Weather" (a kind's name) shows that kind
// fully present whatever the island's weather is, to look at it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "islands/setup/IslandSetup.h"
#include "islands/weather/WeatherLook.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace kor {

class SpriteLibrary;
class WeatherManager;

class WeatherView : public engine::Component {
public:
    static constexpr std::string_view WeatherLayer = "Weather";
    static constexpr std::string_view PreviewSettingKey = "Debug.Weather";
    static constexpr int CloudCount = 9;
    static constexpr int RaindropCount = 120;
    // World units a second the clouds drift (towards the lower left).
    static constexpr engine::Vector2 Wind{-28, -14};
    // Where a cloud's shadow falls from it: the light comes from the upper left.
    static constexpr engine::Vector2 ShadowOffset{160, -240};
    // View heights a second a raindrop falls.
    static constexpr float RainSpeed = 1.3f;
    // The zoom (orthographic size) at which raindrops have their drawn size.
    static constexpr float ReferenceZoom = 400;
    static constexpr float CloudAlpha = 0.92f;
    static constexpr float ShadowAlpha = 0.4f;
    static constexpr float RaindropAlpha = 0.75f;
    // The colours of the darker sky and of rain clouds.
    static constexpr float DimRed = 0.08f, DimGreen = 0.12f, DimBlue = 0.22f;
    static constexpr float RainCloudShade = 0.62f;

    WeatherView();
    ~WeatherView() override;

    // Follows the island's weather (a component of the island) seen by the island's camera (not
    // owned); the sprites come from the library; clouds wrap around the camera bounds.
    void Initialize(WeatherManager& weather, engine::Camera& camera, SpriteLibrary& sprites,
                    const IslandSetup::Bounds& bounds);
    // Shows one kind fully present from now on, whatever the weather (empty: the weather again).
    // A name the island does not have shows nothing.
    void SetPreviewKind(std::string kind) { _previewKind = std::move(kind); }

    // The look shown now.
    WeatherLook CurrentLook() const;
    int VisibleClouds() const;
    int VisibleRaindrops() const;
    float SkyDim() const;
    // A cloud's world position (it drifts with the wind).
    engine::Vector3 CloudPosition(int index) const;

protected:
    void LateUpdate() override;

private:
    struct Cloud {
        engine::SpriteRenderer* Body = nullptr;    // components of child objects
        engine::SpriteRenderer* Shadow = nullptr;
        engine::Vector2 Position;
    };
    struct Raindrop {
        engine::SpriteRenderer* Renderer = nullptr;
        engine::Vector2 Viewport;  // 0..1 across the view
        float Speed = 1;
    };

    void Apply(const WeatherLook& look, float deltaTime);
    // A sprite of the sprite's picture mirrored right to left, about its pivot mirrored; kept by the
    // view. The sprite itself when it has no picture to copy.
    const engine::Sprite* Mirrored(const engine::Sprite* sprite);
    float NextRandom();  // 0..1, the view's own sequence: the same run looks the same

    engine::Handle<WeatherManager> _weather;
    engine::Camera* _camera = nullptr;  // not owned: the island's camera, a child of the island
    IslandSetup::Bounds _bounds;
    std::string _previewKind;
    std::vector<Cloud> _clouds;
    std::vector<Raindrop> _raindrops;
    engine::SpriteRenderer* _sky = nullptr;
    std::unique_ptr<engine::Texture2D> _skyTexture;
    std::unique_ptr<engine::Sprite> _skySprite;
    // The cloud shapes mirrored (the sprites' pictures copied right to left), and their sprites.
    std::vector<std::unique_ptr<engine::Texture2D>> _mirroredTextures;
    std::vector<std::unique_ptr<engine::Sprite>> _mirroredSprites;
    WeatherLook _shown;
    std::uint32_t _random = 0x2545F491u;
};

}  // namespace kor
