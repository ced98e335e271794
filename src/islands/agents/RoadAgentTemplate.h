// What a road agent is made from: a named recipe that adds an agent's components (its kind of road
// agent, its renderer, its pictures by heading, its speed range) to a new object.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kor {

class RoadAgent;

class RoadAgentTemplate {
public:
    using Recipe = std::function<RoadAgent&(engine::GameObject& object)>;

    RoadAgentTemplate(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}

    const std::string& Name() const { return _name; }
    // A new object named after the template under `parent`, built by the recipe.
    RoadAgent& Instantiate(engine::Transform& parent) const;

private:
    std::string _name;
    Recipe _recipe;
};

}  // namespace kor
