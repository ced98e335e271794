// The live interface elements (graphics enabled on active objects), kept by the engine in drawing
// order so that neither a frame's drawing nor a pointer's raycast walks the interface's hierarchy or
// asks each component what it is. Graphics join when they become live and leave when they stop;
// canvases, canvas groups and rect masks say when they come, go or change state. Each element knows
// the nearest object at or above it that carries a canvas, a live canvas group or a live rect mask
// (a node), and the nodes know theirs: what fades, clips and roots an element is read from that short
// chain. The order, the nodes and the root canvases' ranges are worked out again only after the
// hierarchy or one of those changed, or graphics joined; a frame with nothing changed reads them as
// they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask;

class GraphicList {
public:
    // An object with a canvas (alive, enabled or not), live canvas groups or live rect masks.
    struct Node {
        const GameObject* Object = nullptr;
        int Parent = -1;         // the nearest node above, -1 for none
        int RootCanvas = -1;     // the topmost node with a canvas at or above this one; -1: above every canvas
        bool HasCanvas = false;
        std::vector<const CanvasGroup*> Groups;  // in component order
        std::vector<const RectMask*> Masks;      // in component order
    };
    struct Element {
        Graphic* Item = nullptr;
        int NodeIndex = -1;    // the nearest node at or above its object, -1 for none
        bool OwnNode = false;  // that node is its own object (whose masks clip its children, not it)
        const GameObject* Root = nullptr;  // the object of its root canvas, null for none
        std::uint32_t ObjectOrder = 0;
        std::uint64_t Serial = 0;
    };

    static GraphicList& Get();

    void Add(Graphic& graphic);
    void Remove(Graphic& graphic);
    // A canvas is made or destroyed (alive: enabled or not, it roots what is below it).
    void CanvasAlive(const Canvas& canvas, bool alive);
    // A canvas group or rect mask went live or stopped.
    void GroupLive(const CanvasGroup& group, bool live);
    void MaskLive(const RectMask& mask, bool live);
    std::size_t Count() const { return _elements.size() - _holes; }

    // The elements under the root canvas on `canvasObject` in drawing order (back to front), and the
    // nodes they refer to. Valid until the list next changes; the frame uses them right away.
    std::span<const Element> ElementsUnder(const GameObject& canvasObject);
    const std::vector<Node>& Nodes() const { return _nodes; }
    // No canvas above the object's own (the object carries a canvas, see Canvas::IsRootCanvas).
    bool IsRootCanvasObject(const GameObject& canvasObject);
    // The node of an object that carries a canvas, a live group or a live mask; -1 for another.
    int NodeOf(const GameObject& object);

    // How many times the order and nodes were worked out again (none in a frame where nothing changed).
    std::uint64_t Rebuilds() const { return _rebuilds; }

private:
    void Refresh();
    void Rebuild();
    void Compact();
    void FindRanges();

    std::vector<Element> _elements;  // Item null where a graphic left
    std::size_t _holes = 0;
    bool _added = false;
    std::uint64_t _structureVersion = 1;
    std::uint64_t _builtStructure = 0;
    std::uint64_t _builtHierarchy = 0;
    std::vector<Node> _nodes;
    // The range of _elements under each root canvas object.
    std::unordered_map<const GameObject*, std::pair<std::size_t, std::size_t>> _ranges;
    std::uint64_t _rebuilds = 0;
    std::unordered_set<const void*> _canvases, _groups, _masks;
    std::unordered_map<const GameObject*, int> _nodeOf;
};

}  // namespace engine
