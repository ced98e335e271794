/*
 * Makes agents that follow a spline from recipes stored by kind. SpawnSplineAgent finds the recipe
 * in the scene's collection, creates an object under the grid, lets the recipe add renderer, agent
 * and pictures, and only then initialises the agent on the spline.
 */
#include "islands/agents/SplineAgentsAssetCollection.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/agents/SplineAgent.h"
#include "islands/grid/IsometricGrid.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

// The pointer leads into the collection's own entries, so it is good only while the collection
// lives.
const SplineAgentsAssetCollection::Recipe* SplineAgentsAssetCollection::Template(SplineAgentType type) const {
    for (const SplineAgentPrefab& entry : _entries)
        if (entry.Type == type) return &entry.Prefab;
    return nullptr;
}

std::vector<SplineAgentsAssetCollection::SplineAgentPrefab> SplineAgentsAssetCollection::DefaultTemplates(
    SpriteLibrary& library) {
    SpriteLibrary* sprites = &library;
    Recipe boat = [sprites](engine::GameObject& object) -> SplineAgent& {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        auto& agent = object.AddComponent<SplineAgent>();
        std::vector<MovingAgent::MovingAgentSprite> pictures;
        // Runs from 0 to 315 in steps of 45, giving eight pictures in order of heading, from
        // "agents/boat_000" to "agents/boat_315".
        for (int heading = 0; heading < 360; heading += 45) {
            char name[32];
            std::snprintf(name, sizeof name, "agents/boat_%03d", heading);
            pictures.emplace_back(MovingAgent::Sprites{sprites->Get(name)},
                                  std::vector<MovingAgent::MovingAgentSprite::ChildSprite>{}, false);
        }
        // Each heading has a single picture, so there is no animation to pass.
        agent.SetRenderers(&renderer, nullptr);
        agent.SetAgentSprites(std::move(pictures));
        return agent;
    };
    return {{SplineAgentType::FishingBoat, std::move(boat)}};
}

SplineAgent* SplineAgentsAssetCollection::SpawnSplineAgent(SplineAgentType type, Splines::BezierSpline& spline,
                                                           float moveDuration, IsometricGrid& grid, Timing& timing) {
    if (!IsAvailable()) return nullptr;
    const Recipe* recipe = Instance()->Template(type);
    if (recipe == nullptr) return nullptr;
    // Created only after the collection and the recipe have been found, so a failed call leaves no
    // empty object under the grid.
    engine::GameObject& object = engine::GameObject::Create("SplineAgent", grid.GetTransform());
    SplineAgent& agent = (*recipe)(object);
    agent.Initialize(grid, timing, spline, moveDuration);
    return &agent;
}

}  // namespace kor
