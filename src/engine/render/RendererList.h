// The live renderers (enabled, on an active object), kept by the engine so that a frame does not walk
// the hierarchy to find them: a renderer joins when it becomes live and leaves when it is disabled,
// its object deactivated, or it is destroyed. The frame takes them in drawing order: sorting layer
// value, sorting order, depth (larger world z first), then hierarchy order (and component order on
// one object), each with its world bounds for culling. What sorts and culls is kept per renderer and
// read again only for a renderer whose transform changed, that changed its sorting layer, order or
// bounds, or after the layers or the hierarchy changed; the list is sorted again only then, and when
// only a few renderers moved (agents walking) those are sorted on their own and merged in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {

class Renderer;
class Transform;

class RendererList {
public:
    struct Drawable {
        const Renderer* Item = nullptr;
        Rect Bounds;  // its WorldBounds
    };

    static RendererList& Get();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    // The renderer's sorting keys or bounds changed (no-op for one not in the list).
    void MarkStale(const Renderer& renderer);
    std::size_t Count() const { return _entries.size() - _holes; }

    // Every live renderer in drawing order. The reference stays valid until the next call; a
    // renderer that leaves meanwhile must not be drawn from it (the frame draws right away).
    const std::vector<Drawable>& InDrawingOrder();

    // How many times InDrawingOrder had to sort (a frame with nothing changed sorts nothing).
    std::uint64_t Sorts() const { return _sorts; }

private:
    struct Entry {
        Renderer* Item = nullptr;
        const Transform* Moves = nullptr;  // the renderer's transform
        std::uint32_t Changes = 0;         // its Changes() when the keys and bounds were read
        bool Stale = true;                 // keys and bounds to be read
        bool Placed = false;               // ObjectOrder read
        bool Moved = false;                // its layer, order or depth changed since the last sort
        int LayerValue = 0;
        int Order = 0;
        float Depth = 0;
        std::uint32_t ObjectOrder = 0;
        std::uint64_t Serial = 0;  // creation order of the renderer: the order of components on one object
        Rect Bounds;
    };
    static bool Before(const Entry& a, const Entry& b);
    void Compact();

    std::vector<Entry> _entries;  // Item null where a renderer left
    std::size_t _holes = 0;
    bool _unsorted = false;
    std::uint64_t _numberedVersion = 0;
    std::uint64_t _layersVersion = 0;
    std::uint64_t _transformReplacements = 0;
    std::vector<Drawable> _ordered;
    std::vector<Entry> _moved, _merged;  // scratch for sorting a few moved renderers in
    std::uint64_t _sorts = 0;
};

}  // namespace engine
