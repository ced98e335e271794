/*
 * Gives play scripts three checks on the island shown. Each is registered as a pair: a function
 * that runs the check, and one that looks only at the arguments' text and answers with a problem,
 * or with an empty string when it finds none. The checks hold on to no island between runs; they
 * look it up each time and fail with a message when there is none. The screenshot check reads two
 * saved pictures and lets IslandPlayHooks say where the cells lie.
 */
#include "islands/play/IslandPlayChecks.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/play/PlayChecks.h"
#include "engine/render/ImageCodec.h"
#include "islands/IsometricIsland.h"
#include "islands/agents/RoadAgentSpawner.h"
#include "islands/play/IslandPlayHooks.h"
#include "islands/roads/RoadBuilder.h"
#include "islands/setup/IslandBootstrapper.h"

namespace kor {

namespace {

using Outcome = engine::PlayChecks::Outcome;
using Arguments = std::vector<std::string>;

// The whole text has to be consumed by the parse, so an empty text, "12x" and "-1" are refused
// while "0" passes.
std::string CountProblem(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' && value >= 0 ? "" : "'" + text + "' is not a count";
}

// The first two arguments are screenshot names and are not looked at here; a wrong name shows only
// when the check runs and the picture cannot be loaded.
std::string NameAndCellsProblem(const Arguments& arguments) {
    for (std::size_t i = 2; i < arguments.size(); ++i)
        if (std::string wrong = CountProblem(arguments[i]); !wrong.empty()) return wrong;
    return "";
}

}  // namespace

// The folder is captured by value, because the registered function runs after this call has
// returned and the reference may no longer hold.
void RegisterIslandPlayChecks(const std::filesystem::path& screenshotFolder) {
    const Outcome noIsland{false, "no island is shown"};
    engine::PlayChecks::Register(
        "roads", "COUNT", 1, 1,
        [noIsland](const Arguments& arguments) {
            IsometricIsland* island = IsometricIsland::Current();
            if (island == nullptr || island->RoadBuilder() == nullptr) return noIsland;
            const std::size_t roads = island->RoadBuilder()->Roads().size();
            return Outcome{std::to_string(roads) == arguments[0], "the island has " + std::to_string(roads) + " road cells"};
        },
        [](const Arguments& arguments) { return CountProblem(arguments[0]); });
    engine::PlayChecks::Register(
        "road-agents", "COUNT", 1, 1,
        [noIsland](const Arguments& arguments) {
            IslandBootstrapper* island = IslandPlayHooks::ShownIsland();
            if (island == nullptr || island->RoadAgentSpawner() == nullptr) return noIsland;
            const std::size_t agents = island->RoadAgentSpawner()->ActiveCount();
            return Outcome{agents >= std::stoul(arguments[0]), std::to_string(agents) + " road agents are on the island"};
        },
        [](const Arguments& arguments) { return CountProblem(arguments[0]); });
    engine::PlayChecks::Register(
        "differ", "A B U1 V1 U2 V2", 6, 6,
        [screenshotFolder](const Arguments& arguments) {
            const auto first = engine::ImageCodec::Load(screenshotFolder / (arguments[0] + ".png"));
            const auto second = engine::ImageCodec::Load(screenshotFolder / (arguments[1] + ".png"));
            if (!first || !second) return Outcome{false, "a screenshot is missing"};
            if (first->Width != second->Width || first->Height != second->Height)
                return Outcome{false, "the screenshots differ in size"};
            // The cells are placed with the camera as it stands when the check runs, not as it
            // stood when the screenshots were taken.
            const auto a = IslandPlayHooks::CellToScreen(std::stoi(arguments[2]), std::stoi(arguments[3]));
            const auto b = IslandPlayHooks::CellToScreen(std::stoi(arguments[4]), std::stoi(arguments[5]));
            if (!a || !b) return Outcome{false, "the cells are not on the screen"};
            // Half a cell around the centres, in screenshot rows from the top.
            constexpr float Margin = 60;
            const int left = std::max(0, static_cast<int>(std::min(a->x, b->x) - Margin));
            const int right = std::min(first->Width - 1, static_cast<int>(std::max(a->x, b->x) + Margin));
            // Screen y grows upwards and rows grow downwards, so the higher cell gives the top
            // row. With a height of 720 and cells at y 300 and 400, the rows run from 719 - 460 =
            // 259 to 719 - 240 = 479. The clamps keep the rectangle inside the picture.
            const int top = std::max(0, first->Height - 1 - static_cast<int>(std::max(a->y, b->y) + Margin));
            const int bottom = std::min(first->Height - 1, first->Height - 1 - static_cast<int>(std::min(a->y, b->y) - Margin));
            int changed = 0;
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(first->Width) +
                                           static_cast<std::size_t>(x);
                    const engine::Color32 p = first->Pixels[at], q = second->Pixels[at];
                    // Alpha is left out of the comparison; a single pixel of another colour is
                    // enough for the check to hold.
                    if (p.r != q.r || p.g != q.g || p.b != q.b) ++changed;
                }
            }
            return Outcome{changed > 0, std::to_string(changed) + " pixels differ over the cells"};
        },
        NameAndCellsProblem);
}

}  // namespace kor
