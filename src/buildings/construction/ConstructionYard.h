// The construction site drawn over a building while it is under construction: a floor of ground
// tiles, up to three layers of scaffolding that go up in the first part of the construction timer
// and come down in its last part, smoke, and a bang with a short shake when the building's shell
// comes into view. View code driven by the game clock through the game's routine runner; it stores
// nothing. The building creates it as a child of itself and removes it when the construction
// completes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "foundation/routines/RoutineRunner.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kor {

class Building;
class ConstructionFloorTile;
class ConstructionScaffolding;
class Timing;

class ConstructionYard : public engine::Component {
public:
    static constexpr std::int32_t MaxScaffoldingLayers = 3;
    static constexpr float ScaffoldingHeight = 100.0f;
    static constexpr double MaxBuildDurationSeconds = 60.0;
    static constexpr std::int32_t ScaffoldingFrameCount = 3;
    static constexpr float ShakeDuration = 0.5f;
    // How late a site may start after its shell's moment and still bang.
    static constexpr double BangGraceSeconds = 0.25;
    static constexpr std::int32_t NorthEastScaffoldingSortingOffset = 1;
    static constexpr std::int32_t NorthWestScaffoldingSortingOffset = 2;
    static constexpr std::int32_t BuildingSortingOffset = 3;
    static constexpr std::int32_t SouthEastScaffoldingSortingOffsetFromBuilding = 1;
    static constexpr std::int32_t SouthWestScaffoldingSortingOffsetFromBuilding = 2;

    // The site's pictures (not owned: the sprite library's); any may be missing.
    struct FloorSprites {
        const engine::Sprite *NorthSprite = nullptr, *NorthEastSprite = nullptr, *EastSprite = nullptr,
                             *SouthEastSprite = nullptr, *SouthSprite = nullptr, *SouthWestSprite = nullptr,
                             *WestSprite = nullptr, *NorthWestSprite = nullptr;
        std::vector<const engine::Sprite*> CenterSprites;
    };
    struct ScaffoldingSprites {
        std::vector<const engine::Sprite*> NorthEastSprites, SouthEastSprites, SouthWestSprites, NorthWestSprites;
    };

    struct ScaffoldingAnimationStep {
        ConstructionScaffolding* Scaffolding = nullptr;
        bool Active = false;
        std::int32_t Stage = 0;
        void Apply() const;
    };

    ConstructionYard() { SetReceivesFrameCalls(false); }

    void SetSprites(FloorSprites floor, ScaffoldingSprites scaffolding, const engine::Sprite* shell);
    // Template side (not owned: systems below the site's object; either may be missing): the smoke
    // that rises while the site stands and the bang when the shell comes into view.
    void SetParticles(engine::ParticleSystem* smoke, engine::ParticleSystem* bang);
    engine::ParticleSystem* SmokeParticles() const { return _smokeParticles.Get(); }
    engine::ParticleSystem* BangParticles() const { return _bangParticles.Get(); }

    // Builds the site for the building and starts its animation from the construction's progress.
    // The clocks and the runner are not owned and outlive the site.
    void Initialize(Building& building, const Timing& timing, RoutineRunner& routineRunner);
    // Starts the animation again from the construction's progress (its duration was overridden).
    void ResetAnimation();
    void StopRoutine();
    // The site is shown exactly while the building is not hidden.
    void OnHiddenChanged(bool hidden);

    // ((u - v) x 50, (u + v) x 25, z): a cell of the footprint relative to the building's anchor cell, in
    // the site's own axes.
    static engine::Vector3 GetLocalPosition(float u, float v, float z);
    // clamp(floor(height / 100), 1, 3).
    static std::int32_t ScaffoldingLayersFor(float spriteHeight);
    // The seconds the scaffolding takes to rise and to come down: min(60, duration / 2).
    static double BuildDuration(double constructionDuration);

    std::int32_t ScaffoldingLayers() const { return _scaffoldingLayers; }
    std::size_t FloorTileCount() const;
    // The scaffoldings of each layer, in their animation order.
    const std::vector<std::vector<ConstructionScaffolding*>>& Scaffoldings() const { return _scaffoldingTiles; }
    std::vector<ScaffoldingAnimationStep> BuildUpSteps() const;
    std::vector<ScaffoldingAnimationStep> BuildDownSteps() const;
    // Whether the building's shell shows (after the bang) and whether the floor still does.
    bool ShellShown() const;
    bool FloorShown() const;
    bool IsRoutineRunning() const;

protected:
    void OnDestroy() override { StopRoutine(); }

private:
    void CreateFloorTiles(std::int32_t sizeU, std::int32_t sizeV);
    void CreateScaffoldings(std::int32_t sizeU, std::int32_t sizeV);
    engine::Vector3 CellPosition(float u, float v, float z) const;
    double ConstructionDuration() const;
    engine::Routine ScaffoldingRoutine();
    engine::Routine ScaffoldingAnimationRoutine(std::vector<ScaffoldingAnimationStep> steps, double timePassed,
                                                double duration);
    engine::Routine Shake(float duration);

    FloorSprites _floorSprites;
    ScaffoldingSprites _scaffoldingSprites;
    const engine::Sprite* _shellSprite = nullptr;

    engine::Handle<Building> _building;
    const Timing* _timing = nullptr;          // not owned
    RoutineRunner* _routineRunner = nullptr;  // not owned
    std::int32_t _sortingOrder = 0;
    std::int32_t _scaffoldingLayers = 1;
    engine::Handle<engine::SpriteRenderer> _buildingRenderer;
    engine::Handle<engine::GameObject> _floorParent;
    engine::Handle<engine::GameObject> _scaffoldingParent;
    engine::Handle<engine::ParticleSystem> _smokeParticles;
    engine::Handle<engine::ParticleSystem> _bangParticles;
    std::vector<std::vector<ConstructionFloorTile*>> _floorTiles;         // [u][v]
    std::vector<std::vector<ConstructionScaffolding*>> _scaffoldingTiles;  // per layer
    RoutineRunner::RoutineId _scaffoldingRoutine;
};

}  // namespace kor
