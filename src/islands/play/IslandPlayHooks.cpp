/*
 * Connects play scripts with the island in the scene: it turns a grid cell into a screen position
 * and compares the island camera with expected numbers. Both ways start at ShownIsland, which
 * searches the scene on each call, so a replaced island is picked up without any registration of
 * its own. Register hands these functions to the engine's play classes.
 */
#include "islands/play/IslandPlayHooks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/play/PlayChecks.h"
#include "engine/play/PlayGrid.h"
#include "engine/render/Camera.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandBootstrapper.h"

namespace kor {

namespace {

// Accepts a text only when all of it is one finite number: an empty text, "3x", "inf" and "nan"
// are refused. The value is written even when the answer is false.
bool ParseNumber(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(value));
    return text;
}

// The results of ParseNumber are ignored here because CameraArguments applies the same parse to
// every argument and reports those that fail.
engine::PlayChecks::Outcome CameraCheck(const std::vector<std::string>& arguments) {
    IslandBootstrapper* island = IslandPlayHooks::ShownIsland();
    engine::Camera* camera = island != nullptr ? island->Camera() : nullptr;
    if (camera == nullptr) return {false, "no island is shown"};
    const engine::Vector3 at = camera->GetTransform().Position();
    const float zoom = camera->OrthographicSize();
    float x = 0, y = 0;
    ParseNumber(arguments[0], x);
    ParseNumber(arguments[1], y);
    bool holds = std::fabs(at.x - x) <= IslandPlayHooks::PositionTolerance &&
                 std::fabs(at.y - y) <= IslandPlayHooks::PositionTolerance;
    if (arguments.size() > 2) {
        float expected = 0;
        ParseNumber(arguments[2], expected);
        // The zoom's tolerance grows with the expected zoom: for 650 it is 6.5, so 643.5 to 656.5
        // holds, while each position axis has a fixed margin of one unit.
        holds = holds && std::fabs(zoom - expected) <= IslandPlayHooks::ZoomTolerance * std::fabs(expected);
    }
    return {holds, "the island camera is at " + Number(at.x) + " " + Number(at.y) + " with zoom " + Number(zoom)};
}

std::string CameraArguments(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        float value = 0;
        if (!ParseNumber(argument, value)) return "'" + argument + "' is not a number";
    }
    // A zoom of 0 would leave no tolerance at all, since that is a fraction of the expected zoom.
    if (arguments.size() > 2 && std::stof(arguments[2]) <= 0) return "the zoom must be above 0";
    return "";
}

}  // namespace

IslandBootstrapper* IslandPlayHooks::ShownIsland() {
    IslandBootstrapper* inactive = nullptr;
    for (IslandBootstrapper* island : engine::Object::FindObjectsOfType<IslandBootstrapper>(true)) {
        if (!island->GetGameObject().IsAlive()) continue;
        if (island->GetGameObject().ActiveInHierarchy()) return island;
        // The first living inactive island is kept as a fallback, used only when the search ends
        // without an active one.
        if (inactive == nullptr) inactive = island;
    }
    return inactive;
}

std::optional<engine::Vector2> IslandPlayHooks::CellToScreen(int u, int v) {
    IslandBootstrapper* island = ShownIsland();
    if (island == nullptr || island->Grid() == nullptr || island->Camera() == nullptr) return std::nullopt;
    const IsometricGrid& grid = *island->Grid();
    if (u < 0 || v < 0 || u >= grid.Size().u || v >= grid.Size().v) return std::nullopt;
    // A cell spans one unit from its index, so the half steps give its centre: cell (12, 8) is
    // asked for as point (12.5, 8.5).
    const engine::Vector3 world =
        grid.GetWorldPositionForGridPoint(GridPoint(static_cast<float>(u) + 0.5f, static_cast<float>(v) + 0.5f));
    const engine::Vector3 screen = island->Camera()->WorldToScreenPoint(world);
    if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(engine::Screen::Width()) ||
        screen.y >= static_cast<float>(engine::Screen::Height())) {
        return std::nullopt;
    }
    return engine::Vector2{screen.x, screen.y};
}

void IslandPlayHooks::Register() {
    engine::PlayGrid::SetConverter([](int u, int v) { return CellToScreen(u, v); });
    engine::PlayChecks::Register("camera", "X Y [ZOOM]", 2, 3, CameraCheck, CameraArguments);
}

}  // namespace kor
