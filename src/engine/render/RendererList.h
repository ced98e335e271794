// The live renderers (enabled, on an active object), kept by the engine so that a frame does not walk
// the hierarchy to find them: a renderer joins when it becomes live and leaves when it is disabled,
// its object deactivated, or it is destroyed. The frame takes them in drawing order: sorting layer
// value, sorting order, depth (larger world z first), then hierarchy order (and component order on
// one object). The keys are read again every frame (orders and positions change without telling
// anyone), but the list is sorted again only when one of them changed or a renderer joined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Renderer;

class RendererList {
public:
    static RendererList& Get();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    std::size_t Count() const { return _entries.size() - _holes; }

    // Every live renderer in drawing order. The reference stays valid until the next call; a
    // renderer that leaves meanwhile must not be drawn from it (the frame draws right away).
    const std::vector<Renderer*>& InDrawingOrder();

    // How many times InDrawingOrder had to sort (a frame with nothing changed sorts nothing).
    std::uint64_t Sorts() const { return _sorts; }

private:
    struct Entry {
        Renderer* Item = nullptr;
        int LayerValue = 0;
        int Order = 0;
        float Depth = 0;
        std::uint32_t ObjectOrder = 0;
        std::uint64_t Serial = 0;  // creation order of the renderer: the order of components on one object
    };
    static bool Before(const Entry& a, const Entry& b);
    void Compact();

    std::vector<Entry> _entries;  // Item null where a renderer left
    std::size_t _holes = 0;
    bool _unsorted = false;
    std::uint64_t _numberedVersion = 0;
    std::vector<Renderer*> _ordered;
    std::uint64_t _sorts = 0;
};

}  // namespace engine
