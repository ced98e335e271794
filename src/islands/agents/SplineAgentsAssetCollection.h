// The scene-wide collection of spline agent templates by kind, and the spawner that makes an agent
// of a kind travel a spline on an island's grid.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "foundation/utilities/SingletonComponent.h"

namespace engine {
class GameObject;
}

namespace kor {

class IsometricGrid;
class SplineAgent;
class SpriteLibrary;
class Timing;
namespace Splines {
class BezierSpline;
}

enum class SplineAgentType { FishingBoat = 0 };

class SplineAgentsAssetCollection final : public SingletonComponent<SplineAgentsAssetCollection> {
public:
    // Adds an agent's components to a new object and returns the agent.
    using Recipe = std::function<SplineAgent&(engine::GameObject& object)>;
    struct SplineAgentPrefab {
        SplineAgentType Type;
        Recipe Prefab;
    };

    explicit SplineAgentsAssetCollection(std::vector<SplineAgentPrefab> entries) : _entries(std::move(entries)) {
        SetReceivesFrameCalls(false);
    }

    // The template of a kind, or none.
    const Recipe* Template(SplineAgentType type) const;

    // The fishing boat, drawn with the boats' pictures (the library is not owned and must outlive
    // the agents).
    static std::vector<SplineAgentPrefab> DefaultTemplates(SpriteLibrary& sprites);

    // A new agent of the kind as a child of the grid's object, initialised on the spline; none
    // when the kind has no template or no collection is loaded.
    static SplineAgent* SpawnSplineAgent(SplineAgentType type, Splines::BezierSpline& spline, float moveDuration,
                                         IsometricGrid& grid, Timing& timing);

private:
    std::vector<SplineAgentPrefab> _entries;
};

}  // namespace kor
