// The clouds over the undiscovered parts of the world map: a staggered grid of 21 x 15 cells (columns
// 300 apart, rows 200 apart, odd columns half a row higher, cell (10, 7) at the origin), each holding a
// cloud and its shadow that breathe over a 20-second cycle, one axis swelling while the other shrinks.
// The cells around every discovered island start empty; revealing an island blows its clouds away.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace kor {

class Timing;
class WorldMapIsland;
class WorldMapView;

class WorldMapCloudController : public engine::Component {
public:
    static constexpr float AnimationDuration = 20;
    static constexpr int CloudCountX = 21;
    static constexpr int CloudCountY = 15;
    static constexpr float CloudSpacingX = 300;
    static constexpr float CloudSizeY = 200;
    static constexpr float MinimumCloudScale = 1.0f;
    static constexpr float MaximumCloudScale = 1.3f;
    static constexpr float MinZ = 70;
    static constexpr float MaxZ = 150;
    static constexpr engine::Color ShadowColor{0, 0, 0, 0.15f};
    // The cloud pictures are drawn this much larger, so neighbouring clouds overlap.
    static constexpr float CloudPictureScale = 2.6f;
    // The breathing moves in this many equal steps from its narrowest to its widest. A cloud then
    // keeps one size on the screen for a second or more, and the software renderer draws it from one
    // scaled image all that while; breathing smoothly, every cloud grew by a pixel every few frames,
    // and each size it passed through was an image made and freed again (16 a frame on the idle map,
    // most of its frame time).
    static constexpr int BreathingSteps = 6;

    using Cell = std::pair<int, int>;

    struct CloudData {
        engine::Handle<engine::SpriteRenderer> Cloud;
        engine::Handle<engine::SpriteRenderer> Shadow;
        engine::Vector2 BaseScale{1, 1};
        float AnimationOffset = 0;  // the cloud's phase, 0 to 1
    };

    // Set by the map's layout: the cloud pictures (one is drawn at random per cell) and the parents
    // of clouds and shadows (not owned).
    void SetCloudSprites(std::vector<const engine::Sprite*> sprites) { _cloudSprites = std::move(sprites); }
    void SetParents(engine::Transform* cloudParent, engine::Transform* shadowParent);

    // Keeps the clocks and the view and makes the clouds around the given discovered islands' cells
    // empty (the clocks and the view are not owned and outlive the controller).
    void Initialize(Timing& timing, WorldMapView& worldMapView, const std::vector<WorldMapIsland*>& visibleIslands);
    // Clears the clouds around the island: the camera glides there, the clouds swell and fade.
    engine::Routine FadeCloudsAround(WorldMapIsland& worldMapIsland);

    // The map position of a cell.
    static engine::Vector2 CellPosition(int x, int y);
    // The cell of a map position (halves round to even).
    static Cell CellOf(engine::Vector2 position);
    // The cell of the position and its six neighbours that lie on the grid.
    static std::vector<Cell> CellsAround(engine::Vector2 position);
    // The scale of a breathing cloud at phase p (any real number: a 1-periodic triangle wave), moved
    // to the nearest of the breathing's steps.
    static engine::Vector2 BreathingScale(float p);

    bool HasCloud(int x, int y) const;
    int CloudCount() const;
    float AnimationProgress() const { return _animationProgress; }

protected:
    void Update() override;

private:
    static engine::Routine FadeCloud(CloudData data);

    std::vector<const engine::Sprite*> _cloudSprites;  // not owned
    engine::Handle<engine::Transform> _cloudParent;
    engine::Handle<engine::Transform> _cloudShadowParent;
    Timing* _timing = nullptr;  // not owned
    engine::Handle<WorldMapView> _worldMapView;
    std::array<std::array<std::optional<CloudData>, CloudCountY>, CloudCountX> _clouds;
    float _animationProgress = 0;
};

}  // namespace kor
