/*
 * Holds the sorting layers as one process-wide list from back to front. A layer's id identifies it
 * and its position is the value that sorting uses, so SetLayers can reorder layers while renderers
 * keep their ids. SetLayers and Reset raise the version, by which RendererList notices that the
 * values it keeps are out of date.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Layer {
    std::string Name;
    int Id = 0;
};

// Order always contains the default layer. NextId only grows until a Reset, so the id of a dropped
// layer is not handed to another.
struct Registry {
    std::vector<Layer> Order{{std::string(SortingLayer::DefaultName), SortingLayer::DefaultId}};
    int NextId = 1;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// A reset engine (the next test) starts with only "Default".
[[maybe_unused]] const bool ResetWithEngine = (Engine::AddResetHook(&SortingLayer::Reset), true);

}  // namespace

namespace {

// Kept outside Registry so that Reset does not set it back; a repeated number would hide the
// change from whoever compares versions.
std::uint64_t& LayersVersion() {
    static std::uint64_t version = 0;
    return version;
}

}  // namespace

// Names already known keep their ids and repeated names count once. From Default, A (1) and B (2),
// setting B, Default, C keeps B as 2, gives C id 3 and drops A; the values become 0, 1 and 2.
void SortingLayer::SetLayers(const std::vector<std::string>& namesBackToFront) {
    Registry& registry = TheRegistry();
    std::vector<Layer> order;
    auto add = [&](const std::string& name) {
        if (std::any_of(order.begin(), order.end(), [&](const Layer& l) { return l.Name == name; })) return;
        int id = -1;
        for (const Layer& known : registry.Order) {
            if (known.Name == name) id = known.Id;
        }
        if (id < 0) id = name == DefaultName ? DefaultId : registry.NextId++;
        order.push_back(Layer{name, id});
    };
    // A list that leaves out the default layer gets it at the very back, with value 0.
    if (std::find(namesBackToFront.begin(), namesBackToFront.end(), DefaultName) == namesBackToFront.end()) {
        add(std::string(DefaultName));
    }
    for (const auto& name : namesBackToFront) add(name);
    // Replaced only after all names are added, because add looks up the old ids here.
    registry.Order = std::move(order);
    ++LayersVersion();
}

int SortingLayer::NameToId(std::string_view name) {
    for (const Layer& layer : TheRegistry().Order) {
        if (layer.Name == name) return layer.Id;
    }
    Log::Warning("Unknown sorting layer " + std::string(name));
    return DefaultId;
}

std::string SortingLayer::IdToName(int id) {
    for (const Layer& layer : TheRegistry().Order) {
        if (layer.Id == id) return layer.Name;
    }
    return {};
}

// An id that is not listed, such as that of a dropped layer, takes the default layer's position,
// so its renderers sort among the default ones. With B at 0 and Default at 1, an unknown id gives
// 1.
int SortingLayer::GetLayerValueFromId(int id) {
    const auto& order = TheRegistry().Order;
    int defaultValue = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].Id == id) return static_cast<int>(i);
        if (order[i].Id == DefaultId) defaultValue = static_cast<int>(i);
    }
    return defaultValue;
}

std::vector<std::string> SortingLayer::Layers() {
    std::vector<std::string> names;
    for (const Layer& layer : TheRegistry().Order) names.push_back(layer.Name);
    return names;
}

// Numbering starts again too, so an id kept from before a Reset may afterwards belong to a
// different layer.
void SortingLayer::Reset() {
    TheRegistry() = Registry{};
    ++LayersVersion();
}

std::uint64_t SortingLayer::Version() { return LayersVersion(); }

}  // namespace engine
