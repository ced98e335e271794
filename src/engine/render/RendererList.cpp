/*
 * Keeps one entry per live renderer in an array that stays sorted between frames, while each
 * renderer stores its slot in that array. Add appends, Remove leaves a hole and MarkStale sets a
 * flag, so all three take the slot directly and leave the real work to InDrawingOrder. That call
 * closes the holes, refreshes the entries whose inputs changed, restores the order if it broke and
 * copies the result to _ordered. Whatever moves an entry must also rewrite its renderer's
 * _listSlot.
 */
#include "engine/render/RendererList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace engine {

RendererList& RendererList::Get() {
    // Never destroyed: renderers of objects that outlive main (a static scene) still leave it.
    static RendererList* list = new RendererList();
    return *list;
}

// Adding twice is harmless, as a slot of 0 or more means already listed. The new entry starts
// stale and unplaced, so its keys are read in the next InDrawingOrder and not here.
void RendererList::Add(Renderer& renderer) {
    if (renderer._listSlot >= 0) return;
    renderer._listSlot = static_cast<int>(_entries.size());
    Entry entry;
    entry.Item = &renderer;
    entry.Moves = &renderer.GetTransform();
    entry.Serial = renderer._serial;
    _entries.push_back(entry);
    _unsorted = true;
}

// Only empties the slot, so the slots of all other renderers stay right. A renderer that leaves
// and rejoins before the next frame gets a new entry at the end, beside its old hole.
void RendererList::Remove(Renderer& renderer) {
    if (renderer._listSlot < 0) return;
    _entries[static_cast<std::size_t>(renderer._listSlot)].Item = nullptr;
    renderer._listSlot = -1;
    ++_holes;
}

void RendererList::MarkStale(const Renderer& renderer) {
    if (renderer._listSlot >= 0) _entries[static_cast<std::size_t>(renderer._listSlot)].Stale = true;
}

// A strict order without ties between different renderers, since serials are unique. That makes
// the result of std::sort, which is not stable, the same each time. With equal layer and order, z
// 5 comes before z 2 and is drawn behind it.
bool RendererList::Before(const Entry& a, const Entry& b) {
    if (a.LayerValue != b.LayerValue) return a.LayerValue < b.LayerValue;
    if (a.Order != b.Order) return a.Order < b.Order;
    if (a.Depth != b.Depth) return a.Depth > b.Depth;
    if (a.ObjectOrder != b.ObjectOrder) return a.ObjectOrder < b.ObjectOrder;
    return a.Serial < b.Serial;
}

void RendererList::Compact() {
    if (_holes == 0) return;
    // Leaving keeps the order of the others.
    std::size_t out = 0;
    for (const Entry& entry : _entries) {
        if (entry.Item == nullptr) continue;
        // Entries shift down in place, as out never passes the one being read: with a hole at slot
        // 1 of three, the entry at slot 2 moves to slot 1.
        entry.Item->_listSlot = static_cast<int>(out);
        _entries[out++] = entry;
    }
    _entries.resize(out);
    _holes = 0;
}

const std::vector<RendererList::Drawable>& RendererList::InDrawingOrder() {
    // Must come first: the loops below use Item without a null check.
    Compact();
    detail::World& world = detail::World::Get();
    const bool renumbered = world.HierarchyVersion() != _numberedVersion;
    if (renumbered) {
        world.NumberHierarchy();
        _numberedVersion = world.HierarchyVersion();
    }
    const bool layersChanged = SortingLayer::Version() != _layersVersion;
    _layersVersion = SortingLayer::Version();
    const bool transformsReplaced = world.TransformReplacements() != _transformReplacements;
    _transformReplacements = world.TransformReplacements();

    bool changed = _unsorted;
    std::size_t moved = 0;
    for (Entry& entry : _entries) {
        if (transformsReplaced) {
            // The kept pointer has to be fetched again before Changes() is read through it below.
            entry.Moves = &entry.Item->GetTransform();
            entry.Stale = true;
        }
        // An entry that passes none of these tests keeps its keys and bounds as they are. A layer
        // change touches every entry, because a layer's value is its position among the layers.
        if (entry.Stale || layersChanged || entry.Moves->Changes() != entry.Changes) {
            const Renderer& renderer = *entry.Item;
            const int layerValue = SortingLayer::GetLayerValueFromId(renderer.SortingLayerId());
            const int order = renderer.SortingOrder();
            float depth = entry.Moves->LocalToWorldMatrix().GetTranslation().z;
            if (std::isnan(depth)) depth = 0;  // the sort needs keys that compare
            entry.Bounds = renderer.WorldBounds();
            entry.Changes = entry.Moves->Changes();
            entry.Stale = false;
            // New bounds alone do not count as a move, so a renderer that shifts only in x is
            // culled anew but causes no sort. Placed is tested because a new entry may have keys
            // equal to the zero defaults and must still be marked.
            if (layerValue != entry.LayerValue || order != entry.Order || !(depth == entry.Depth) || !entry.Placed) {
                entry.LayerValue = layerValue;
                entry.Order = order;
                entry.Depth = depth;
                entry.Moved = true;
                ++moved;
                changed = true;
            }
        }
        // A change of ObjectOrder does not set Moved, which is why the merge below is ruled out
        // after a renumbering.
        if (renumbered || !entry.Placed) {
            const std::uint32_t objectOrder = entry.Item->GetGameObject().HierarchyOrder();
            entry.Placed = true;
            if (objectOrder != entry.ObjectOrder) {
                entry.ObjectOrder = objectOrder;
                changed = true;
            }
        }
    }
    _unsorted = false;
    // A changed key often leaves the order intact, as when depth goes from 5 to 4.9 with no
    // neighbour between; this linear check then saves the sort.
    if (changed && !std::is_sorted(_entries.begin(), _entries.end(), Before)) {
        // Merging is for fewer than one mover in eight: of 80 entries, 9 movers are merged, 10
        // lead to a full sort.
        if (!renumbered && moved * 8 < _entries.size()) {
            // The others are still in order (their keys did not change): sort the few and merge.
            _moved.clear();
            std::size_t kept = 0;
            for (const Entry& entry : _entries) {
                if (entry.Moved) {
                    _moved.push_back(entry);
                } else {
                    _entries[kept++] = entry;
                }
            }
            std::sort(_moved.begin(), _moved.end(), Before);
            _merged.resize(_entries.size());
            std::merge(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(kept), _moved.begin(), _moved.end(),
                       _merged.begin(), Before);
            _entries.swap(_merged);
        } else {
            std::sort(_entries.begin(), _entries.end(), Before);
        }
        // Remove and MarkStale index by slot, so the slots must match the new order before either
        // is called.
        for (std::size_t i = 0; i < _entries.size(); ++i) _entries[i].Item->_listSlot = static_cast<int>(i);
        ++_sorts;
    }
    // Cleared even when no sort was needed, so that the next merge pulls out only the movers of
    // its own call.
    if (moved > 0) {
        for (Entry& entry : _entries) entry.Moved = false;
    }
    // Rebuilt on each call, since bounds can change without a sort. Being separate from _entries,
    // it is not disturbed by an Add or Remove while the frame draws from it.
    _ordered.resize(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i) _ordered[i] = Drawable{_entries[i].Item, _entries[i].Bounds};
    return _ordered;
}

}  // namespace engine
