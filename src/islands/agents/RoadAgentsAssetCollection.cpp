/*
 * Builds the templates for road agents and looks them up by kind. DefaultTemplates only records
 * names, frame counts and speeds in recipes; the components are added when
 * RoadAgentTemplate::Instantiate runs a recipe on a new object, and the pictures are fetched from
 * the sprite library the first time that happens. All agents of one template draw on the same list
 * of pictures.
 */
#include "islands/agents/RoadAgentsAssetCollection.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/agents/Boat.h"
#include "islands/agents/Car.h"
#include "islands/agents/Pedestrian.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/tweening/AnimatedSprite.h"

namespace kor {

// The object is created under its parent first and then filled by the recipe; the returned agent
// is a component of that object.
RoadAgent& RoadAgentTemplate::Instantiate(engine::Transform& parent) const {
    engine::GameObject& object = engine::GameObject::Create(_name, parent);
    return _recipe(object);
}

const std::vector<RoadAgentTemplate>& RoadAgentsAssetCollection::Templates(RoadType type) const {
    // A lasting empty list, so that a kind without an entry can still be answered by reference.
    static const std::vector<RoadAgentTemplate> none;
    for (const RoadAgentPrefabs& entry : _entries)
        if (entry.Type == type) return entry.Prefabs;
    return none;
}

namespace {

// Eight headings lie 45 degrees apart, and the position in the list gives the angle: entry 3 is 3
// * 360 / 8 = 135.
constexpr int Headings = 8;
// Walking frames per second of an animated agent.
constexpr float WalkFps = 4;

// The pictures of an agent in eight headings, each its frames (one for a still picture).
std::vector<MovingAgent::MovingAgentSprite> Pictures(SpriteLibrary& sprites, const std::string& name, int frames) {
    std::vector<MovingAgent::MovingAgentSprite> pictures;
    for (int heading = 0; heading < Headings; ++heading) {
        char degrees[8];
        // Padded to three digits to match the picture names: heading 1 of "car" asks for
        // "agents/car_045", and its first frame, if it had several, for "agents/car_045_0".
        std::snprintf(degrees, sizeof degrees, "%03d", heading * 360 / Headings);
        MovingAgent::Sprites list;
        if (frames <= 1) {
            list.push_back(sprites.Get("agents/" + name + "_" + degrees));
        } else {
            for (int frame = 0; frame < frames; ++frame)
                list.push_back(sprites.Get("agents/" + name + "_" + degrees + "_" + std::to_string(frame)));
        }
        pictures.emplace_back(std::move(list), std::vector<MovingAgent::MovingAgentSprite::ChildSprite>{}, false);
    }
    return pictures;
}

template <class T>
RoadAgentTemplate Make(SpriteLibrary& library, std::string name, int frames, float minSpeed, float maxSpeed) {
    // Held by a shared pointer because the recipe is a std::function that gets copied along with
    // its template; the copies then fill and read one list instead of each loading its own.
    auto pictures = std::make_shared<std::vector<MovingAgent::MovingAgentSprite>>();
    // The recipe captures by value, so it takes a pointer; capturing the reference parameter would
    // copy the library itself.
    SpriteLibrary* sprites = &library;
    return RoadAgentTemplate(name, [=](engine::GameObject& object) -> RoadAgent& {
        if (pictures->empty()) *pictures = Pictures(*sprites, name, frames);
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        AnimatedSprite* animation = nullptr;
        // Only agents with several frames get an animation; for the others SetRenderers receives
        // null and the renderer shows a still picture.
        if (frames > 1) {
            animation = &object.AddComponent<AnimatedSprite>(&renderer);
            animation->SetFPS(WalkFps);
            animation->SetPlayOnStart(true);
        }
        T& agent = object.AddComponent<T>();
        agent.SetRenderers(&renderer, animation);
        agent.SetAgentSprites(*pictures);
        agent.SetSpeedRange(minSpeed, maxSpeed);
        return agent;
    });
}

}  // namespace

std::vector<RoadAgentsAssetCollection::RoadAgentPrefabs> RoadAgentsAssetCollection::DefaultTemplates(SpriteLibrary& sprites) {
    std::vector<RoadAgentPrefabs> entries;
    // Speeds are in cell units per game second: at 0.8 to 1.2 a car covers one unit in 1.25 to
    // about 0.83 seconds.
    entries.push_back({RoadType::Road, {Make<Car>(sprites, "car", 1, 0.8f, 1.2f), Make<Car>(sprites, "van", 1, 0.7f, 1.0f)}});
    entries.push_back({RoadType::Path,
                       {Make<Pedestrian>(sprites, "pedestrian", 2, 0.3f, 0.45f),
                        Make<Pedestrian>(sprites, "pedestrianB", 2, 0.3f, 0.45f)}});
    entries.push_back({RoadType::River, {Make<Boat>(sprites, "boat", 1, 0.4f, 0.6f)}});
    return entries;
}

}  // namespace kor
