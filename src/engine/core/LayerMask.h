// Object layers (static facade): every GameObject lies on one of 32 numbered layers, and a mask (bit n
// set: layer n included) picks the layers a raycaster looks at. Layers may have names: "Default" (0)
// and "UI" (5) always do; the project names its own (e.g. "GridObjects") at start.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int DefaultLayer = 0;
    static constexpr int UILayer = 5;
    static constexpr int Nothing = 0;
    static constexpr int Everything = -1;

    // Names a layer. Naming a layer again with its own name does nothing; false (and a warning) for a
    // layer outside 0..31, an empty name, a layer that has another name or a name another layer has.
    static bool SetLayerName(int layer, std::string_view name);
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);

    // The mask of the named layers: LayerMask::GetMask("Default", "GridObjects"). An unknown name adds
    // no layer (and a warning).
    template <class... Names>
    static int GetMask(const Names&... names) {
        return MaskOf({std::string_view(names)...});
    }
    // Whether the mask includes the layer (false for a layer outside 0..31).
    static bool Contains(int mask, int layer);

    // Only the built-in names.
    static void Reset();

private:
    static int MaskOf(std::initializer_list<std::string_view> names);
};

}  // namespace engine
