/*
 * Builds a construction site over a building's footprint and animates it from the time the
 * construction has left. Initialize makes the shell, floor and scaffolding objects, then starts
 * one routine on the runner. That routine raises the scaffolding, swaps the floor for the shell
 * with a bang and a shake, waits, and takes the scaffolding down. Rising and falling are both flat
 * lists of steps spread evenly over a duration, so a site started midway applies the steps already
 * due and carries on. Sprites and particles must be set before Initialize, which reads them.
 */
#include "buildings/construction/ConstructionYard.h"

#include <algorithm>
#include <cmath>

#include "buildings/Building.h"
#include "buildings/construction/ConstructionTiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"
#include "foundation/time/Timing.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/GridTileSpriteRenderer.h"

namespace kor {

void ConstructionYard::ScaffoldingAnimationStep::Apply() const {
    if (Scaffolding == nullptr) return;
    Scaffolding->GetGameObject().SetActive(Active);
    // The stage is set even on a step that deactivates, so a scaffolding taken down is left at
    // stage 0.
    Scaffolding->SetStage(Stage);
}

// Stores the pictures only. The objects are made from them in Initialize, so a later call does not
// change a site already built.
void ConstructionYard::SetSprites(FloorSprites floor, ScaffoldingSprites scaffolding, const engine::Sprite* shell) {
    _floorSprites = std::move(floor);
    _scaffoldingSprites = std::move(scaffolding);
    _shellSprite = shell;
}

void ConstructionYard::SetParticles(engine::ParticleSystem* smoke, engine::ParticleSystem* bang) {
    _smokeParticles = smoke;
    _bangParticles = bang;
}

// Isometric projection: u and v pull x in opposite directions and both raise y. With cells of 100
// by 50, cell (2, 1) lands at x 50, y 75.
engine::Vector3 ConstructionYard::GetLocalPosition(float u, float v, float z) {
    return {(u - v) * IsometricGrid::ElementSize.x * 0.5f, (u + v) * IsometricGrid::ElementSize.y * 0.5f, z};
}

std::int32_t ConstructionYard::ScaffoldingLayersFor(float spriteHeight) {
    // A height of 250 gives 2 layers and 450 is held to 3. Anything below 100, including the 0
    // used when there is no shell sprite, still gives 1.
    return std::clamp(static_cast<std::int32_t>(std::floor(spriteHeight / ScaffoldingHeight)), 1, MaxScaffoldingLayers);
}

double ConstructionYard::BuildDuration(double constructionDuration) {
    // 40 s gives 20 and 300 s gives 60. Since the result is at most half the duration, rising and
    // coming down fit into the timer without overlapping.
    return std::min(MaxBuildDurationSeconds, constructionDuration * 0.5);
}

// Counts the cells of the floor grid, including inner cells left null for want of a centre sprite.
std::size_t ConstructionYard::FloorTileCount() const {
    std::size_t count = 0;
    for (const auto& column : _floorTiles) count += column.size();
    return count;
}

engine::Vector3 ConstructionYard::CellPosition(float u, float v, float z) const {
    // The site counts its cells from the building's anchor (the front cell, where the building's
    // object stands) towards the back: cell (u, v) is the grid's cell (anchor.u - u, anchor.v - v).
    // Each piece is drawn from its cell's south corner, as tiles are; the island's screen runs
    // mirrored to the site's own axes, so x changes sign.
    const engine::Vector3 local = GetLocalPosition(u, v, z);
    // Cell (2, 1), at x 50 in the site's own axes, is placed at x -50.
    return {-local.x, local.y, local.z};
}

// The order matters: the shell renderer comes before the tiles, which copy its sorting layer, and
// the parents before their children. The layer count must be known before the scaffoldings are
// made, and the animation starts last because its steps are read from the finished lists.
void ConstructionYard::Initialize(Building& building, const Timing& timing, RoutineRunner& routineRunner) {
    _building = &building;
    _timing = &timing;
    _routineRunner = &routineRunner;
    const GridSize size = building.Size();

    const GridTileSpriteRenderer* own = building.GetGridTileSpriteRenderer();
    const engine::SpriteRenderer* ownRenderer = own != nullptr ? own->SpriteRenderer() : nullptr;
    // Sorting orders on the site are offsets from the building's own order, or from 0 when it has
    // no renderer.
    _sortingOrder = ownRenderer != nullptr ? ownRenderer->SortingOrder() : 0;
    // A shell sprite set beforehand wins; otherwise the building's current sprite is used. If
    // neither exists the shell stays null and the site is built without its picture.
    const engine::Sprite* shell = _shellSprite != nullptr ? _shellSprite
                                                          : (ownRenderer != nullptr ? ownRenderer->GetSprite() : nullptr);
    _scaffoldingLayers = ScaffoldingLayersFor(shell != nullptr ? shell->Bounds().height : 0.0f);

    engine::GameObject& shellObject = engine::GameObject::Create("Building", GetTransform());
    auto& shellRenderer = shellObject.AddComponent<engine::SpriteRenderer>();
    shellRenderer.SetSprite(shell);
    if (ownRenderer != nullptr) shellRenderer.SetSortingLayerName(ownRenderer->SortingLayerName());
    // Offset 3 puts the shell above the floor (0), the effects (1) and the two rear rows of
    // scaffolding (1 and 2). The front rows are given higher orders still.
    shellRenderer.SetSortingOrder(_sortingOrder + BuildingSortingOffset);
    _buildingRenderer = &shellRenderer;

    _floorParent = &engine::GameObject::Create("Floor", GetTransform());
    _scaffoldingParent = &engine::GameObject::Create("Scaffolding", GetTransform());
    // The effects cover the footprint and draw just above the floor.
    for (engine::ParticleSystem* system : {_smokeParticles.Get(), _bangParticles.Get()}) {
        if (system == nullptr) continue;
        system->GetTransform().SetLocalScale({static_cast<float>(size.u), static_cast<float>(size.v), 1});
        // From the middle of the footprint, not its front corner.
        system->GetTransform().SetLocalPosition(
            CellPosition(static_cast<float>(size.u) * 0.5f, static_cast<float>(size.v) * 0.5f, 0));
        // The search includes child objects, so the bang's sparkles get the same layer and order
        // as its dust.
        for (auto* renderer : system->GetGameObject().GetComponentsInChildren<engine::ParticleSystemRenderer>()) {
            if (ownRenderer != nullptr) renderer->SetSortingLayerName(ownRenderer->SortingLayerName());
            renderer->SetSortingOrder(_sortingOrder + 1);
        }
    }
    CreateFloorTiles(size.u, size.v);
    CreateScaffoldings(size.u, size.v);
    ResetAnimation();
}

void ConstructionYard::CreateFloorTiles(std::int32_t sizeU, std::int32_t sizeV) {
    // The grid is sized up front with null entries, as place writes by index. Negative sizes count
    // as 0, which leaves an empty grid.
    _floorTiles.assign(static_cast<std::size_t>(std::max(sizeU, 0)),
                       std::vector<ConstructionFloorTile*>(static_cast<std::size_t>(std::max(sizeV, 0)), nullptr));
    const std::vector<const engine::Sprite*>& centre = _floorSprites.CenterSprites;
    auto randomCentre = [&centre]() -> const engine::Sprite* {
        if (centre.empty()) return nullptr;
        return centre[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(centre.size())))];
    };
    auto place = [this](std::int32_t u, std::int32_t v, const engine::Sprite* sprite) {
        engine::GameObject& object = engine::GameObject::Create(sprite != nullptr ? sprite->Name() : "FloorTile",
                                                                 _floorParent->GetTransform());
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        if (_buildingRenderer) renderer.SetSortingLayerName(_buildingRenderer->SortingLayerName());
        auto& tile = object.AddComponent<ConstructionFloorTile>();
        tile.SetSpriteRenderer(&renderer);
        tile.Initialize(sprite, _sortingOrder);
        // The z value falls by one for each cell towards the back: cell (2, 1) gets -3.
        object.GetTransform().SetLocalPosition(CellPosition(static_cast<float>(u), static_cast<float>(v),
                                                            static_cast<float>(-u - v)));
        _floorTiles[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)] = &tile;
    };
    if (sizeU <= 0 || sizeV <= 0) return;
    // A single cell would match the north corner in the chain below, so it takes a centre picture
    // instead.
    if (sizeU == 1 && sizeV == 1) {
        place(0, 0, randomCentre());
        return;
    }
    const FloorSprites& f = _floorSprites;
    for (std::int32_t u = 0; u < sizeU; ++u) {
        for (std::int32_t v = 0; v < sizeV; ++v) {
            // Corners are tested before edges because a corner cell also meets the edge
            // conditions. On a 3 by 2 floor, (2, 1) is north, (2, 0) east, (0, 0) south, (0, 1)
            // west, (1, 0) south-east and (1, 1) north-west. In a strip one cell wide several
            // flags hold at once and the first match wins.
            const bool lastU = u == sizeU - 1, lastV = v == sizeV - 1, firstU = u == 0, firstV = v == 0;
            const engine::Sprite* sprite = nullptr;
            if (lastU && lastV) sprite = f.NorthSprite;
            else if (lastU && firstV) sprite = f.EastSprite;
            else if (firstU && firstV) sprite = f.SouthSprite;
            else if (firstU && lastV) sprite = f.WestSprite;
            else if (lastU) sprite = f.NorthEastSprite;
            else if (firstV) sprite = f.SouthEastSprite;
            else if (firstU) sprite = f.SouthWestSprite;
            else if (lastV) sprite = f.NorthWestSprite;
            else if (centre.empty()) continue;
            else sprite = randomCentre();
            // Corner and edge cells get a tile even when their sprite is null; inner cells without
            // centre sprites are skipped above.
            place(u, v, sprite);
        }
    }
}

void ConstructionYard::CreateScaffoldings(std::int32_t sizeU, std::int32_t sizeV) {
    _scaffoldingTiles.assign(static_cast<std::size_t>(_scaffoldingLayers), {});
    const GridTileSpriteRenderer* own = _building ? _building->GetGridTileSpriteRenderer() : nullptr;
    // The building's child sprites are counted so that the front rows are raised by that many
    // orders. With no children they sit at 5 and 6 above the base order, with two children at 7
    // and 8.
    const auto children = static_cast<std::int32_t>(own != nullptr ? own->ChildSpriteRenderers().size() : 0);
    for (std::int32_t layer = 0; layer < _scaffoldingLayers; ++layer) {
        std::vector<ConstructionScaffolding*>& list = _scaffoldingTiles[static_cast<std::size_t>(layer)];
        auto add = [&](std::int32_t u, std::int32_t v, const std::vector<const engine::Sprite*>& sprites,
                       std::int32_t sortingOrder) {
            const engine::Sprite* firstSprite = sprites.empty() ? nullptr : sprites.front();
            engine::GameObject& object = engine::GameObject::Create(
                firstSprite != nullptr ? firstSprite->Name() : "Scaffolding", _scaffoldingParent->GetTransform());
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            if (_buildingRenderer) renderer.SetSortingLayerName(_buildingRenderer->SortingLayerName());
            auto& scaffolding = object.AddComponent<ConstructionScaffolding>();
            scaffolding.SetSpriteRenderer(&renderer);
            scaffolding.Initialize(sprites, sortingOrder);
            // Each layer moves half a cell along both u and v. The two shifts cancel in x and add
            // up in y, so a layer appears 25 units straight above the one below.
            const float offset = static_cast<float>(layer) * 0.5f;
            // The z value takes the layer into account: with 3 layers, cell (1, 0) gets 3, 0 and
            // -3 from the bottom up.
            object.GetTransform().SetLocalPosition(
                CellPosition(static_cast<float>(u) + offset, static_cast<float>(v) + offset,
                             static_cast<float>(_scaffoldingLayers * (u + v - layer))));
            list.push_back(&scaffolding);
        };
        const ScaffoldingSprites& s = _scaffoldingSprites;
        // The four loops walk once round the footprint: north to east, south, west and back to
        // north. The order of adding is the order of animation. Corner cells receive two pieces,
        // one for each side they touch, so a 3 by 2 footprint has 10 per layer.
        for (std::int32_t v = sizeV - 1; v >= 0; --v)
            add(sizeU - 1, v, s.NorthEastSprites, _sortingOrder + NorthEastScaffoldingSortingOffset);
        for (std::int32_t u = sizeU - 1; u >= 0; --u)
            add(u, 0, s.SouthEastSprites, _sortingOrder + children + BuildingSortingOffset + 1 + SouthEastScaffoldingSortingOffsetFromBuilding);
        for (std::int32_t v = 0; v < sizeV; ++v)
            add(0, v, s.SouthWestSprites, _sortingOrder + children + BuildingSortingOffset + 1 + SouthWestScaffoldingSortingOffsetFromBuilding);
        for (std::int32_t u = 0; u < sizeU; ++u)
            add(u, sizeV - 1, s.NorthWestSprites, _sortingOrder + NorthWestScaffoldingSortingOffset);
    }
}

std::vector<ConstructionYard::ScaffoldingAnimationStep> ConstructionYard::BuildUpSteps() const {
    std::vector<ScaffoldingAnimationStep> steps;
    // A layer passes through all its stages before the next one appears, and every piece of a
    // layer reaches a stage before any goes further. Two layers of 10 pieces with 3 stages make 60
    // steps.
    for (const auto& layer : _scaffoldingTiles) {
        for (std::int32_t stage = 0; stage < ScaffoldingFrameCount; ++stage) {
            for (ConstructionScaffolding* scaffolding : layer) steps.push_back({scaffolding, true, stage});
        }
    }
    return steps;
}

std::vector<ConstructionYard::ScaffoldingAnimationStep> ConstructionYard::BuildDownSteps() const {
    std::vector<ScaffoldingAnimationStep> steps;
    // The top layer comes down first. Stage 2 is already showing, so the steps run through stages
    // 1 and 0 and then deactivate: again three rounds per layer, hence as many steps as going up.
    for (auto layer = _scaffoldingTiles.rbegin(); layer != _scaffoldingTiles.rend(); ++layer) {
        for (std::int32_t stage = ScaffoldingFrameCount - 2; stage >= 0; --stage) {
            for (ConstructionScaffolding* scaffolding : *layer) steps.push_back({scaffolding, true, stage});
        }
        for (ConstructionScaffolding* scaffolding : *layer) steps.push_back({scaffolding, false, 0});
    }
    return steps;
}

double ConstructionYard::ConstructionDuration() const {
    Building* building = _building.Get();
    if (building == nullptr) return 0;
    // An overridden construction runs for its process's own duration, not the configured one.
    if (const UpspeedableProcess* process = building->ConstructionProcess()) return process->Duration();
    return building->ConstructionDuration();
}

void ConstructionYard::ResetAnimation() {
    // The old routine must end first, or two routines would drive the same scaffoldings.
    StopRoutine();
    if (_routineRunner != nullptr) _scaffoldingRoutine = _routineRunner->StartCoroutine(ScaffoldingRoutine());
}

void ConstructionYard::StopRoutine() {
    if (_routineRunner != nullptr && _routineRunner->IsRunning(_scaffoldingRoutine))
        _routineRunner->StopCoroutine(_scaffoldingRoutine);
    // The id is cleared even if nothing was running, so no stale id stays behind.
    _scaffoldingRoutine = {};
}

bool ConstructionYard::IsRoutineRunning() const {
    return _routineRunner != nullptr && _routineRunner->IsRunning(_scaffoldingRoutine);
}

bool ConstructionYard::ShellShown() const {
    const engine::SpriteRenderer* shell = _buildingRenderer.Get();
    return shell != nullptr && shell->GetGameObject().ActiveSelf();
}

bool ConstructionYard::FloorShown() const { return _floorParent && _floorParent->ActiveSelf(); }

void ConstructionYard::OnHiddenChanged(bool hidden) { GetGameObject().SetActive(!hidden); }

// For a 200 s construction the build time is 60 s. The last rising step falls at 59.5 s, the shell
// appears one step delay later, the scaffolding stands until 140 s, and its last step down falls
// at 200 s.
engine::Routine ConstructionYard::ScaffoldingRoutine() {
    Building* building = _building.Get();
    if (building == nullptr) co_return;
    if (engine::ParticleSystem* smoke = _smokeParticles.Get()) smoke->Play();
    const double total = ConstructionDuration();
    // For that 200 s construction the limit below is 59.75 s passed: a site started at 59.6 s
    // still bangs, one started at 100 s does not.
    const double build = BuildDuration(total);
    // A site shown again well after its shell came into view (an island loaded, the duration
    // changed) has no bang of its own: the moment passed while nobody watched. A frame or two late
    // (a construction of a second, whose shell is due at once) still bangs.
    const bool shellAlreadyUp = total - building->ConstructionTimeLeft() > std::max(0.0, build - 0.5) + BangGraceSeconds;
    // Shell and floor are put back to their starting state, since a reset may come after they were
    // swapped.
    if (_buildingRenderer) _buildingRenderer->GetGameObject().SetActive(false);
    if (_floorParent) _floorParent->SetActive(true);
    // The scaffolding rises over the first part of the build time, half a second before the bang.
    co_yield ScaffoldingAnimationRoutine(BuildUpSteps(), total - building->ConstructionTimeLeft(), build - 0.5);

    if (_buildingRenderer) _buildingRenderer->GetGameObject().SetActive(true);
    if (_floorParent) _floorParent->SetActive(false);
    if (!shellAlreadyUp) {
        if (engine::ParticleSystem* bang = _bangParticles.Get()) bang->Play();
        co_yield Shake(ShakeDuration);
    }

    // The time left is read afresh because the rise and the shake have used some of it. In a 40 s
    // construction the build time is 20 s, so less than that is left here; the wait is skipped and
    // the descent starts at once.
    const double untilDown = building->ConstructionTimeLeft() - build;
    if (untilDown > 0 && _timing != nullptr) co_yield WaitForGameTimeSeconds(*_timing, untilDown);
    // The first argument is how far into the descent the construction already is: with 15 s left
    // of a 20 s build time, 5 s have passed and the steps due by then are applied immediately.
    co_yield ScaffoldingAnimationRoutine(BuildDownSteps(), build - building->ConstructionTimeLeft(), build);
    if (engine::ParticleSystem* smoke = _smokeParticles.Get()) smoke->Stop();
    _scaffoldingRoutine = {};
}

engine::Routine ConstructionYard::ScaffoldingAnimationRoutine(std::vector<ScaffoldingAnimationStep> steps,
                                                              double timePassed, double duration) {
    const auto count = static_cast<std::int64_t>(steps.size());
    // Leaving here also keeps the division below from having a zero count.
    if (count == 0) co_return;
    // No time to spread the steps over (a construction of a second or less, or one already past its
    // time): every step applies at once.
    if (!(duration > 0) || _timing == nullptr) {
        for (const ScaffoldingAnimationStep& step : steps) step.Apply();
        co_return;
    }
    const double delay = duration / static_cast<double>(count);
    const double k = timePassed / delay;
    // With 60 steps over 60 s and 12.4 s passed, start is 12: steps 0 to 11 apply now and step 12
    // is due at 13 s. The clamp turns a negative time into 0 and a time past the end into count.
    const std::int64_t start = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(k)), 0, count);
    for (std::int64_t i = 0; i < start; ++i) steps[static_cast<std::size_t>(i)].Apply();
    // An animation that is already over returns without the closing delay.
    if (start >= count) co_return;
    // Step i is due i + 1 delays after the animation began (timePassed ago) on the game clock; every
    // step whose moment has come applies in the same frame, so late frames never slow the site down.
    const double begin = _timing->GameTime() - timePassed;
    auto dueAt = [begin, delay](std::int64_t step) { return begin + static_cast<double>(step + 1) * delay; };
    auto until = [this](double moment) {
        // The moment is copied into the condition, which is tested again later, after this call
        // has returned.
        return engine::WaitUntil([this, moment] { return _timing->GameTime() >= moment; });
    };
    std::int64_t next = start;
    while (next < count) {
        // Waiting only for a moment still ahead avoids a needless suspension when the step is
        // already due.
        if (_timing->GameTime() < dueAt(next)) co_yield until(dueAt(next));
        while (next < count && _timing->GameTime() >= dueAt(next)) steps[static_cast<std::size_t>(next++)].Apply();
    }
    // The last step keeps its delay before what follows.
    if (_timing->GameTime() < dueAt(count)) co_yield until(dueAt(count));
}

engine::Routine ConstructionYard::Shake(float duration) {
    engine::Transform& transform = GetTransform();
    // Each offset is added to this saved position rather than to the last one, so the shaking does
    // not wander off.
    const engine::Vector3 rest = transform.LocalPosition();
    float left = duration;
    while (left > 0) {
        // Time is taken off before the frame is drawn, using the game clock if there is one. At
        // 0.1 s a frame, a shake of 0.5 s moves the site about five times.
        left -= _timing != nullptr ? _timing->GetDeltaTime(DeltaTimeType::Game) : engine::Time::DeltaTime();
        // A random point inside the unit sphere, twice as far.
        engine::Vector3 offset;
        do {
            // Points are drawn from a cube and redrawn if they fall outside the sphere, which
            // keeps the directions even. About half are accepted, so the loop is short.
            offset = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        } while (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z > 1.0f);
        // Only x and y move, by at most 2 units; z keeps its value so the drawing depth is not
        // disturbed.
        transform.SetLocalPosition({rest.x + offset.x * 2, rest.y + offset.y * 2, rest.z});
        co_yield engine::NextFrame();
    }
    transform.SetLocalPosition(rest);
}

}  // namespace kor
