#include "islands/worldmap/WorldMapCloudController.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/time/Timing.h"
#include "islands/worldmap/WorldMapCameraOperator.h"
#include "islands/worldmap/WorldMapIsland.h"
#include "islands/worldmap/WorldMapView.h"

namespace kor {

namespace {

bool OnGrid(int x, int y) {
    return x >= 0 && x < WorldMapCloudController::CloudCountX && y >= 0 && y < WorldMapCloudController::CloudCountY;
}

float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The curve 3t² - 2t³ is flat at both ends, so a breath slows before it turns: t = 0.25 gives
    // about 0.156, t = 0.5 gives 0.5.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

engine::Vector2 LocalPosition(const WorldMapIsland& island) {
    const engine::Vector3 p = island.GetTransform().LocalPosition();
    return {p.x, p.y};
}

}  // namespace

void WorldMapCloudController::SetParents(engine::Transform* cloudParent, engine::Transform* shadowParent) {
    _cloudParent = cloudParent;
    _cloudShadowParent = shadowParent;
}

// Cell (11, 7) lies at (300, 100): one column right of the origin and, being odd, half a row up.
// The doubled modulo yields 0 or 1 for negative columns too, where x % 2 alone could be -1.
engine::Vector2 WorldMapCloudController::CellPosition(int x, int y) {
    return {(static_cast<float>(x) - 10.0f) * CloudSpacingX,
            static_cast<float>(((x % 2) + 2) % 2) * (CloudSizeY / 2) + (static_cast<float>(y) - 7.0f) * CloudSizeY};
}

// Inverts CellPosition. The column has to be found first, because its parity decides the half-row
// shift taken off y: (950, -250) gives column 13, which is odd, then (-250 - 100) / 200 + 7 =
// 5.25, so cell (13, 5). The result may lie off the grid.
WorldMapCloudController::Cell WorldMapCloudController::CellOf(engine::Vector2 position) {
    const int a = static_cast<int>(std::nearbyint(position.x / CloudSpacingX + 10.0f));
    const int odd = ((a % 2) + 2) % 2;
    const int b = static_cast<int>(std::nearbyint((position.y - static_cast<float>(odd) * (CloudSizeY / 2)) / CloudSizeY + 7.0f));
    return {a, b};
}

std::vector<WorldMapCloudController::Cell> WorldMapCloudController::CellsAround(engine::Vector2 position) {
    const auto [a, b] = CellOf(position);
    // Odd columns sit half a row higher, so their side neighbours are in rows b and b + 1, those
    // of even columns in b and b - 1. Cell (13, 5) touches (12, 5), (12, 6), (14, 5) and (14, 6).
    const int side = (((a % 2) + 2) % 2) == 1 ? b + 1 : b - 1;
    const Cell candidates[] = {{a, b}, {a, b + 1}, {a, b - 1}, {a + 1, b}, {a - 1, b}, {a + 1, side}, {a - 1, side}};
    std::vector<Cell> cells;
    for (const Cell& cell : candidates) {
        if (OnGrid(cell.first, cell.second)) cells.push_back(cell);
    }
    return cells;
}

engine::Vector2 WorldMapCloudController::BreathingScale(float p) {
    const float fraction = p - std::floor(p);
    const float t = 1.0f - std::fabs(2.0f * fraction - 1.0f);
    // How far the swell has gone (0 to 1), on the nearest step; one axis swells as the other shrinks.
    const float swell = std::nearbyint(SmoothStep(0, 1, t) * BreathingSteps) / BreathingSteps;
    const float range = MaximumCloudScale - MinimumCloudScale;
    return {MinimumCloudScale + range * swell, MaximumCloudScale - range * swell};
}

// The grid test has to come first, as it guards the array access against cells outside.
bool WorldMapCloudController::HasCloud(int x, int y) const { return OnGrid(x, y) && _clouds[x][y].has_value(); }

int WorldMapCloudController::CloudCount() const {
    int count = 0;
    for (const auto& column : _clouds)
        for (const auto& cell : column) count += cell.has_value() ? 1 : 0;
    return count;
}

void WorldMapCloudController::Initialize(Timing& timing, WorldMapView& worldMapView,
                                         const std::vector<WorldMapIsland*>& visibleIslands) {
    _timing = &timing;
    _worldMapView = &worldMapView;
    // Islands close together can share cells; the set merges the duplicates.
    std::set<Cell> clear;
    for (const WorldMapIsland* island : visibleIslands) {
        if (island == nullptr) continue;
        for (const Cell& cell : CellsAround(LocalPosition(*island))) clear.insert(cell);
    }
    engine::Transform* cloudParent = _cloudParent.Get() != nullptr ? _cloudParent.Get() : &GetTransform();
    engine::Transform* shadowParent = _cloudShadowParent.Get() != nullptr ? _cloudShadowParent.Get() : &GetTransform();
    std::vector<std::pair<float, engine::SpriteRenderer*>> byDepth;
    for (int x = 0; x < CloudCountX; ++x) {
        for (int y = 0; y < CloudCountY; ++y) {
            _clouds[x][y].reset();
            if (clear.contains({x, y})) continue;
            CloudData data;
            // A random phase per cloud keeps neighbours from breathing in step.
            data.AnimationOffset = engine::Random::Range(0.0f, 1.0f);
            const float size = engine::Random::Range(0.9f, 1.1f) * CloudPictureScale;
            data.BaseScale = {size, size};
            const engine::Sprite* sprite =
                _cloudSprites.empty()
                    ? nullptr
                    : _cloudSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_cloudSprites.size())))];
            const engine::Vector2 position = CellPosition(x, y);
            // Negative z is towards the camera, so clouds float 70 to 150 units in front of the
            // map plane.
            const float z = -engine::Random::Range(MinZ, MaxZ);
            engine::GameObject& cloud = engine::GameObject::Create("Cloud", *cloudParent);
            cloud.GetTransform().SetLocalPosition({position.x, position.y, z});
            cloud.GetTransform().SetLocalScale({size, size, 1});
            auto& cloudRenderer = cloud.AddComponent<engine::SpriteRenderer>();
            cloudRenderer.SetSprite(sprite);
            engine::GameObject& shadow = engine::GameObject::Create("CloudShadow", *shadowParent);
            // The shadow lies on the map under its cloud; the camera's perspective shows it beside the
            // cloud, which floats nearer to it.
            shadow.GetTransform().SetLocalPosition({position.x, position.y, 0});
            shadow.GetTransform().SetLocalScale({size, size, 1});
            auto& shadowRenderer = shadow.AddComponent<engine::SpriteRenderer>();
            shadowRenderer.SetSprite(sprite);
            shadowRenderer.SetColor(ShadowColor);
            shadowRenderer.SetSortingOrder(WorldMapView::CloudShadowSortingOrder);
            data.Cloud = &cloudRenderer;
            data.Shadow = &shadowRenderer;
            byDepth.emplace_back(z, &cloudRenderer);
            _clouds[x][y] = data;
        }
    }
    // Clouds nearer the camera are drawn over those farther away.
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The clouds share one sorting order, so the sibling index carries the depth order: a cloud at
    // z = -70 comes before one at z = -150.
    for (std::size_t i = 0; i < byDepth.size(); ++i) {
        byDepth[i].second->SetSortingOrder(WorldMapView::CloudSortingOrder);
        byDepth[i].second->GetTransform().SetSiblingIndex(i);
    }
}

void WorldMapCloudController::Update() {
    const float dt = _timing != nullptr ? _timing->GetDeltaTime(DeltaTimeType::Animation) : engine::Time::DeltaTime();
    // Negative time steps count as zero. Wrapping at 20 seconds causes no jump, since 20 * 0.05 is
    // exactly one full phase.
    _animationProgress = std::fmod(_animationProgress + std::max(0.0f, dt), AnimationDuration);
    for (auto& column : _clouds) {
        for (auto& cell : column) {
            if (!cell) continue;
            const engine::Vector2 breath = BreathingScale(_animationProgress * 0.05f + cell->AnimationOffset);
            const engine::Vector3 scale{cell->BaseScale.x * breath.x, cell->BaseScale.y * breath.y, 1};
            if (engine::SpriteRenderer* cloud = cell->Cloud.Get()) cloud->GetTransform().SetLocalScale(scale);
            if (engine::SpriteRenderer* shadow = cell->Shadow.Get()) shadow->GetTransform().SetLocalScale(scale);
        }
    }
}

engine::Routine WorldMapCloudController::FadeCloudsAround(WorldMapIsland& worldMapIsland) {
    // The cells are collected before the wait, so an island without clouds ends the routine at
    // once, with no camera move and no delay.
    std::vector<Cell> cells;
    for (const Cell& cell : CellsAround(LocalPosition(worldMapIsland))) {
        if (HasCloud(cell.first, cell.second)) cells.push_back(cell);
    }
    if (cells.empty()) co_return;
    if (WorldMapView* view = _worldMapView.Get(); view != nullptr && view->CameraOperator() != nullptr) {
        // The camera gets the world position, while the grid lookup above uses the local one, the
        // same frame the clouds are placed in.
        const engine::Vector3 p = worldMapIsland.GetTransform().Position();
        view->CameraOperator()->ScrollAndZoom({p.x, p.y}, WorldMapCameraOperator::SoftCenterZoom,
                                              CameraOperator::DefaultAnimationDuration);
    }
    co_yield engine::WaitForSeconds(CameraOperator::DefaultAnimationDuration);
    for (const Cell& cell : cells) {
        // Another fade may have emptied the cell during the wait.
        if (!_clouds[cell.first][cell.second]) continue;
        StartCoroutine(FadeCloud(*_clouds[cell.first][cell.second]));
        // FadeCloud holds its own copy of the handles. Emptying the slot stops Update from
        // overwriting the growing scale with the breathing one.
        _clouds[cell.first][cell.second].reset();
    }
    // The fades take about one second, so they are over before the caller goes on.
    co_yield engine::WaitForSeconds(2.0f);
}

// Starts from the current scale and alpha, so nothing jumps when the breathing stops; the shadow
// takes over the cloud's scale.
engine::Routine WorldMapCloudController::FadeCloud(CloudData data) {
    engine::SpriteRenderer* cloud = data.Cloud.Get();
    engine::SpriteRenderer* shadow = data.Shadow.Get();
    const engine::Vector3 scale = cloud != nullptr ? cloud->GetTransform().LocalScale() : engine::Vector3{1, 1, 1};
    const float cloudAlpha = cloud != nullptr ? cloud->GetColor().a : 1.0f;
    const float shadowAlpha = shadow != nullptr ? shadow->GetColor().a : 1.0f;
    float t = 0;
    while (true) {
        // Either object may be destroyed between frames, so the handles are resolved again after
        // each wait, and also before the final Destroy.
        cloud = data.Cloud.Get();
        shadow = data.Shadow.Get();
        if (t >= 1.0f) break;
        t = std::min(1.0f, t + engine::Time::DeltaTime());
        // Grows linearly to four times the start size: at t = 0.5 the factor is 2.5 and a shadow
        // of alpha 0.15 is down to 0.075.
        const engine::Vector3 grown{scale.x * (1 + 3 * t), scale.y * (1 + 3 * t), 1};
        if (cloud != nullptr) {
            cloud->GetTransform().SetLocalScale(grown);
            engine::Color c = cloud->GetColor();
            c.a = (1 - t) * cloudAlpha;
            cloud->SetColor(c);
        }
        if (shadow != nullptr) {
            shadow->GetTransform().SetLocalScale(grown);
            engine::Color c = shadow->GetColor();
            c.a = (1 - t) * shadowAlpha;
            shadow->SetColor(c);
        }
        co_yield engine::NextFrame();
    }
    if (cloud != nullptr) engine::Object::Destroy(cloud->GetGameObject());
    if (shadow != nullptr) engine::Object::Destroy(shadow->GetGameObject());
}

}  // namespace kor
