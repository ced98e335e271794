/*
 * Keeps a map of named checks, filled with the engine's own on first use, which callers extend
 * with Register and query with Find. The engine's checks look up objects, scenes and the current
 * touch target at the moment they run and cache nothing between runs. Object lookup by path,
 * shared by the checks and the public FindObject, walks every component and matches names from the
 * child upwards. ScreenPointOf places an object on the screen, through its rectangle for interface
 * elements and through the cameras for the rest.
 */
#include "engine/play/PlayChecks.h"

#include "engine/play/PlayTarget.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/play/PlayTarget.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// "A/B/C" matches an object C whose parent is B, whose parent is A (A may have parents of its own).
bool Matches(const GameObject& object, std::string_view path) {
    // Compares from the end of the path while climbing the parents. For "Menu/Play", the object
    // must be named "Play" and its parent "Menu". When the parents run out before the path does,
    // current is null and the match fails.
    const GameObject* current = &object;
    while (true) {
        const std::size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (current == nullptr || current->Name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        current = current->Parent();
    }
}

// The first object matching the path, active ones preferred; null when none.
const GameObject* FindFirst(std::string_view path) {
    const GameObject* inactive = nullptr;
    const GameObject* active = nullptr;
    // Every object has its transform as a component, so visiting components visits every object.
    Object::ForEachComponent(true, [&](Component& component) {
        const GameObject& object = component.GetGameObject();
        // Skips all components but the transform, so an object with several components is tested
        // once. Returning true continues the visit.
        if (&component != static_cast<const Component*>(&object.GetTransform())) return true;
        if (!object.IsAlive() || !Matches(object, path)) return true;
        if (object.ActiveInHierarchy()) {
            active = &object;
            // An active match is final, so the visit stops here.
            return false;
        }
        // Only the first inactive match is remembered; the visit goes on, as an active one may
        // still follow.
        if (inactive == nullptr) inactive = &object;
        return true;
    });
    return active != nullptr ? active : inactive;
}

std::string LoadedScenes() {
    std::string names;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        if (!names.empty()) names += ", ";
        names += SceneManager::GetSceneAt(i).Name();
    }
    return names.empty() ? "no scene is loaded" : "loaded: " + names;
}

std::map<std::string, PlayChecks::Definition, std::less<>> EngineChecks() {
    std::map<std::string, PlayChecks::Definition, std::less<>> checks;
    auto add = [&checks](std::string name, std::string usage, PlayChecks::Check check) {
        // The name is copied rather than moved because it serves both as the map key and inside
        // the definition. Checks added this way take exactly one argument, so their code can read
        // arguments[0] without testing the size.
        checks[name] = PlayChecks::Definition{name, std::move(usage), 1, 1, std::move(check), {}};
    };
    add("object", "NAME", [](const std::vector<std::string>& arguments) {
        const GameObject* object = FindFirst(arguments[0]);
        return PlayChecks::Outcome{object != nullptr, object != nullptr ? "it exists" : "there is no such object"};
    });
    // The game shows something to touch now (what "tap target" taps).
    checks["target"] = PlayChecks::Definition{"target", "", 0, 0, [](const std::vector<std::string>&) {
        const std::optional<Vector2> point = PlayTarget::ScreenPoint();
        return PlayChecks::Outcome{point.has_value(), point ? "something is to be touched" : "nothing is to be touched"};
    }, {}};
    add("active", "NAME", [](const std::vector<std::string>& arguments) {
        const GameObject* object = FindFirst(arguments[0]);
        if (object == nullptr) return PlayChecks::Outcome{false, "there is no such object"};
        const bool active = object->ActiveInHierarchy();
        return PlayChecks::Outcome{active, active ? "it is active" : "it is inactive"};
    });
    add("inside", "NAME", [](const std::vector<std::string>& arguments) {
        const GameObject* object = FindFirst(arguments[0]);
        if (object == nullptr) return PlayChecks::Outcome{false, "there is no such object"};
        if (!object->ActiveInHierarchy()) return PlayChecks::Outcome{false, "it is inactive"};
        const auto* rect = object->GetComponent<RectTransform>();
        if (rect == nullptr) return PlayChecks::Outcome{false, "it is no interface element"};
        // Brings the layout up to date before the corners are read, so changes made during this
        // frame count.
        Canvas::ForceUpdateCanvases();
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Takes the extremes of all four corners, because a rotated or mirrored element can have
        // any corner leftmost or lowest.
        float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
        for (const Vector3& corner : corners) {
            left = std::min(left, corner.x), right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y), top = std::max(top, corner.y);
        }
        // Interface space is screen pixels; half a pixel of slack for rounded corners.
        constexpr float Slack = 0.5f;
        // On a screen 1920 wide, a right edge at 1920.4 still counts as inside and one at 1920.6
        // does not.
        const bool inside = left >= -Slack && bottom >= -Slack && right <= static_cast<float>(Screen::Width()) + Slack &&
                            top <= static_cast<float>(Screen::Height()) + Slack;
        const auto pixels = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        // From the top-left corner, as a screenshot shows it.
        const float height = static_cast<float>(Screen::Height());
        // Heights are measured from the bottom, so they are flipped for the message: with a screen
        // height of 1080, a top edge at 1000 is reported as 80.
        return PlayChecks::Outcome{inside, "it spans " + pixels(left) + "," + pixels(height - top) + " to " +
                                               pixels(right) + "," + pixels(height - bottom) + " of the " +
                                               std::to_string(Screen::Width()) + "x" +
                                               std::to_string(Screen::Height()) + " screen"};
    });
    add("scene", "NAME", [](const std::vector<std::string>& arguments) {
        const Scene scene = SceneManager::GetActiveScene();
        const std::string name = scene.IsValid() ? scene.Name() : "";
        // Validity is tested as well as the name; otherwise an empty argument would match when
        // there is no active scene.
        return PlayChecks::Outcome{scene.IsValid() && name == arguments[0],
                                   name.empty() ? "no scene is active" : "the active scene is " + name};
    });
    add("loaded", "NAME", [](const std::vector<std::string>& arguments) {
        const Scene scene = SceneManager::GetSceneByName(arguments[0]);
        // The message lists all loaded scenes whether or not the check holds, so a misspelt name
        // can be compared with the real ones.
        return PlayChecks::Outcome{scene.IsValid() && scene.IsLoaded(), LoadedScenes()};
    });
    return checks;
}

std::map<std::string, PlayChecks::Definition, std::less<>>& Registry() {
    // Built on the first call, so the engine's checks are already in place when the first Register
    // runs and a game check of the same name replaces them.
    static std::map<std::string, PlayChecks::Definition, std::less<>> registry = EngineChecks();
    return registry;
}

}  // namespace

const GameObject* PlayChecks::FindObject(std::string_view path) { return FindFirst(path); }

std::optional<Vector2> PlayChecks::ScreenPointOf(const GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        // As laid out for the screen now.
        Canvas::ForceUpdateCanvases();
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The midpoint of two opposite corners is the middle of the rectangle even when it is
        // rotated.
        return Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    std::vector<Camera*> cameras;
    Camera::LiveCameras(cameras);
    // The camera drawn last shows over the others.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera* camera = *it;
        if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
        const Vector3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
        const Rect pixels = camera->PixelRect();
        // A point behind the camera can still project into the picture, hence the depth test. The
        // right and top edges are excluded, so of two cameras side by side only one claims a point
        // on their shared border.
        if (screen.z > 0 && screen.x >= pixels.x && screen.x < pixels.XMax() && screen.y >= pixels.y &&
            screen.y < pixels.YMax())
            return Vector2{screen.x, screen.y};
    }
    return std::nullopt;
}

void PlayChecks::Register(std::string name, std::string usage, int minArguments, int maxArguments, Check check,
                          Validation validate) {
    // A maximum below the minimum is raised to it: 2 and 0 become exactly two arguments. The name
    // is copied here because the next statement still needs it as the key.
    Definition definition{name, std::move(usage), minArguments, std::max(minArguments, maxArguments),
                          std::move(check), std::move(validate)};
    Registry()[std::move(name)] = std::move(definition);
}

const PlayChecks::Definition* PlayChecks::Find(std::string_view name) {
    const auto& registry = Registry();
    const auto found = registry.find(name);
    // Points into the map. Adding other names leaves the pointer valid and registering the same
    // name changes the definition behind it, but ResetForTesting destroys the entries, so no
    // pointer may be kept across that call.
    return found != registry.end() ? &found->second : nullptr;
}

std::vector<std::string> PlayChecks::Names() {
    std::vector<std::string> names;
    for (const auto& [name, definition] : Registry()) names.push_back(name);
    return names;
}

// Replaces the whole map, so checks added through Register are gone and have to be registered
// again.
void PlayChecks::ResetForTesting() { Registry() = EngineChecks(); }

}  // namespace engine
