/*
 * Keeps one process-wide table of layer names and turns names into bit masks. An empty entry
 * stands for an unnamed layer, a rule that both naming and lookup rely on. The table is filled
 * with the built-in names on first use, changed by SetLayerName and put back by Reset.
 */
#include "engine/core/LayerMask.h"

#include <array>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Names = std::array<std::string, LayerMask::LayerCount>;

Names BuiltInNames() {
    Names names;
    names[LayerMask::DefaultLayer] = "Default";
    names[LayerMask::UILayer] = "UI";
    return names;
}

Names& TheNames() {
    static Names names = BuiltInNames();
    return names;
}

// Guards the array index in the name methods and the shift in Contains: shifting by a negative
// count, or by 32 and more, is undefined.
bool InRange(int layer) { return layer >= 0 && layer < LayerMask::LayerCount; }

// Shifted as unsigned: layer 31 is the sign bit.
int Bit(int layer) { return static_cast<int>(std::uint32_t{1} << layer); }

}  // namespace

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (!InRange(layer) || name.empty()) {
        Log::Warning("Cannot name layer " + std::to_string(layer) + " '" + std::string(name) + "'");
        return false;
    }
    Names& names = TheNames();
    if (names[layer] == name) return true;
    if (!names[layer].empty()) {
        Log::Warning("Layer " + std::to_string(layer) + " is already named '" + names[layer] + "'");
        return false;
    }
    if (const int other = NameToLayer(name); other >= 0) {
        Log::Warning("Layer name '" + std::string(name) + "' is already used by layer " + std::to_string(other));
        return false;
    }
    names[layer] = std::string(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 1 in the built-in table.
    if (name.empty()) return -1;
    const Names& names = TheNames();
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (names[layer] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return InRange(layer) ? TheNames()[layer] : std::string(); }

// Tested with != 0 rather than > 0, because the bit of layer 31 makes the result negative.
bool LayerMask::Contains(int mask, int layer) { return InRange(layer) && (mask & Bit(layer)) != 0; }

int LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
    int mask = Nothing;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown layer '" + std::string(name) + "' left out of a layer mask");
            continue;
        }
        // "Default" and "UI" together give 1 | 32 = 33.
        mask |= Bit(layer);
    }
    return mask;
}

void LayerMask::Reset() { TheNames() = BuiltInNames(); }

}  // namespace engine
