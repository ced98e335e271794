// The sorting layers of the project (static facade): named layers in drawing order, "Default" always
// among them. A renderer names its layer by id; the layer's value (its place in the order) sorts.
// The project sets its list once at start; ids stay stable when the list is set again with more layers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    static constexpr int DefaultId = 0;
    static constexpr std::string_view DefaultName = "Default";

    // Layers from back to front. "Default" is added at the front when missing; duplicates are ignored.
    static void SetLayers(const std::vector<std::string>& namesBackToFront);
    // The id of a layer; DefaultId (and a warning) for an unknown name.
    static int NameToId(std::string_view name);
    static std::string IdToName(int id);
    // The place of a layer in the drawing order (0 is drawn first); that of Default for unknown ids.
    static int GetLayerValueFromId(int id);
    static std::vector<std::string> Layers();
    // Only "Default" (Engine::Reset does this too).
    static void Reset();
    // Bumped whenever the list of layers is set (layer values may have changed).
    static std::uint64_t Version();
};

}  // namespace engine
