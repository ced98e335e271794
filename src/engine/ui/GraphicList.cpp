/*
 * Keeps a flat array of live graphics and derives from it, when asked, the drawing order, the node
 * chain and one index range per root canvas. Graphics and the canvas, group and mask notices
 * merely change the array or a version number. The queries ElementsUnder, NodeOf and
 * IsRootCanvasObject start with Refresh, which closes holes and then rebuilds if something moved.
 * A graphic stores its own index in _listSlot, so whatever moves elements must write the slots
 * back.
 */
#include "engine/ui/GraphicList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

GraphicList& GraphicList::Get() {
    // Never destroyed: graphics of objects that outlive main (a static scene) still leave it.
    static GraphicList* list = new GraphicList();
    return *list;
}

// A slot of 0 or more means the graphic is already listed, so a second call does nothing. The
// element goes at the end without node, root or order; setting _added makes the next Refresh
// rebuild and fill these in.
void GraphicList::Add(Graphic& graphic) {
    if (graphic._listSlot >= 0) return;
    graphic._listSlot = static_cast<int>(_elements.size());
    Element element;
    element.Item = &graphic;
    element.Serial = graphic._serial;
    _elements.push_back(element);
    _added = true;
}

// Leaves a hole instead of erasing, so the slots of the other graphics stay right and the cost is
// constant. The graphic may be added again before the hole is closed: it then gets a new element
// at the end.
void GraphicList::Remove(Graphic& graphic) {
    if (graphic._listSlot < 0) return;
    _elements[static_cast<std::size_t>(graphic._listSlot)].Item = nullptr;
    graphic._listSlot = -1;
    ++_holes;
}

// The version moves only when the set really changed, so repeating the same notice causes no
// rebuild. GroupLive and MaskLive work alike.
void GraphicList::CanvasAlive(const Canvas& canvas, bool alive) {
    if (alive ? _canvases.insert(&canvas).second : _canvases.erase(&canvas) > 0) ++_structureVersion;
}

void GraphicList::GroupLive(const CanvasGroup& group, bool live) {
    if (live ? _groups.insert(&group).second : _groups.erase(&group) > 0) ++_structureVersion;
}

void GraphicList::MaskLive(const RectMask& mask, bool live) {
    if (live ? _masks.insert(&mask).second : _masks.erase(&mask) > 0) ++_structureVersion;
}

void GraphicList::Compact() {
    if (_holes == 0) return;
    // Leaving keeps the order of the others.
    std::size_t out = 0;
    // Compacts in place: out never passes the element being read, so nothing unread is
    // overwritten. With items A, hole, B, the B moves from index 2 to 1 and its slot follows.
    for (const Element& element : _elements) {
        if (element.Item == nullptr) continue;
        element.Item->_listSlot = static_cast<int>(out);
        _elements[out++] = element;
    }
    _elements.resize(out);
    _holes = 0;
}

void GraphicList::Refresh() {
    const bool compacted = _holes > 0;
    // Must come before Rebuild, which follows Item of each element without a null check.
    Compact();
    const std::uint64_t hierarchy = detail::World::Get().HierarchyVersion();
    // The built version starts at 0 and the structure version at 1, so the first call rebuilds. If
    // graphics merely left, order and nodes still hold, but indices have shifted and the ranges
    // must be found again.
    if (_added || _builtStructure != _structureVersion || _builtHierarchy != hierarchy) {
        Rebuild();
    } else if (compacted) {
        FindRanges();
    }
}

void GraphicList::Rebuild() {
    ++_rebuilds;
    _added = false;
    _builtStructure = _structureVersion;
    _builtHierarchy = detail::World::Get().HierarchyVersion();

    // The nodes: every object with a canvas, a live group or a live mask, each with its groups and
    // masks in component order (the order the frame multiplies and clips in).
    _nodes.clear();
    _nodeOf.clear();
    // Finds or creates the node of an object. It returns an index, not a reference, because a
    // later emplace_back may move the nodes in memory.
    auto nodeFor = [this](const GameObject& object) {
        const auto [it, inserted] = _nodeOf.try_emplace(&object, static_cast<int>(_nodes.size()));
        if (inserted) {
            _nodes.emplace_back();
            _nodes.back().Object = &object;
        }
        return it->second;
    };
    for (const void* canvas : _canvases) {
        const auto* c = static_cast<const Canvas*>(canvas);
        if (c->IsAlive()) _nodes[static_cast<std::size_t>(nodeFor(c->GetGameObject()))].HasCanvas = true;
    }
    for (const void* group : _groups) nodeFor(static_cast<const CanvasGroup*>(group)->GetGameObject());
    for (const void* mask : _masks) nodeFor(static_cast<const RectMask*>(mask)->GetGameObject());
    // Walks the components rather than the sets, since the sets have no useful order.
    for (Node& node : _nodes) {
        for (std::size_t i = 0; i < node.Object->ComponentCount(); ++i) {
            const Component* component = &node.Object->GetComponentAt(i);
            if (_groups.contains(component)) node.Groups.push_back(static_cast<const CanvasGroup*>(component));
            if (_masks.contains(component)) node.Masks.push_back(static_cast<const RectMask*>(component));
        }
    }

    // The nearest node at or above an object, remembered for every object passed on the way up, so
    // that the walk of each element stops where an earlier one went.
    std::unordered_map<const GameObject*, int> nearest;
    // An object counts as its own nearest node. A result of -1 is remembered too, so branches
    // without a node are also climbed once.
    auto nearestNode = [&](const GameObject* object) {
        std::vector<const GameObject*> passed;
        int found = -1;
        for (; object != nullptr; object = object->Parent()) {
            if (const auto known = nearest.find(object); known != nearest.end()) {
                found = known->second;
                break;
            }
            passed.push_back(object);
            if (const auto node = _nodeOf.find(object); node != _nodeOf.end()) {
                found = node->second;
                break;
            }
        }
        for (const GameObject* o : passed) nearest.emplace(o, found);
        return found;
    };
    // Differs from -1, which is a finished answer: no canvas at or above.
    constexpr int Unknown = -2;
    for (Node& node : _nodes) {
        node.Parent = nearestNode(node.Object->Parent());
        node.RootCanvas = Unknown;
    }
    // The topmost canvas at or above each node, found from the top down along its chain.
    std::vector<int> chain;
    // Climbs until a node with a known root, then hands the root back down. For a canvas A over a
    // group B over a canvas C, the chain from C is C, B, A; read backwards, A becomes its own root
    // and B and C take A as well.
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        chain.clear();
        int n = static_cast<int>(i);
        while (n >= 0 && _nodes[static_cast<std::size_t>(n)].RootCanvas == Unknown) {
            chain.push_back(n);
            n = _nodes[static_cast<std::size_t>(n)].Parent;
        }
        // n: a node whose root is known, or none above.
        int root = n >= 0 ? _nodes[static_cast<std::size_t>(n)].RootCanvas : -1;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            Node& node = _nodes[static_cast<std::size_t>(*it)];
            // Once a root is set, a nested canvas can't replace it. A group above the topmost
            // canvas keeps -1.
            if (root == -1 && node.HasCanvas) root = *it;
            node.RootCanvas = root;
        }
    }

    for (Element& element : _elements) {
        const GameObject& object = element.Item->GetGameObject();
        element.NodeIndex = nearestNode(&object);
        element.OwnNode = element.NodeIndex >= 0 && _nodes[static_cast<std::size_t>(element.NodeIndex)].Object == &object;
        const int root = element.NodeIndex >= 0 ? _nodes[static_cast<std::size_t>(element.NodeIndex)].RootCanvas : -1;
        element.Root = root >= 0 ? _nodes[static_cast<std::size_t>(root)].Object : nullptr;
        element.ObjectOrder = object.HierarchyOrder();
    }
    // Depth first, as the hierarchy draws: the elements of one root canvas lie together.
    std::sort(_elements.begin(), _elements.end(), [](const Element& a, const Element& b) {
        if (a.ObjectOrder != b.ObjectOrder) return a.ObjectOrder < b.ObjectOrder;
        return a.Serial < b.Serial;
    });
    // Sorting moved the elements, so each graphic must learn its new index before the next Remove
    // uses it.
    for (std::size_t i = 0; i < _elements.size(); ++i) _elements[i].Item->_listSlot = static_cast<int>(i);
    FindRanges();
}

// Relies on the sorted order: a range runs from a root's first element to one past its last. Roots
// none, A, A, B give A the range 1 to 3 and B the range 3 to 4.
void GraphicList::FindRanges() {
    _ranges.clear();
    for (std::size_t i = 0; i < _elements.size(); ++i) {
        const GameObject* root = _elements[i].Root;
        if (root == nullptr) continue;
        const auto [it, inserted] = _ranges.try_emplace(root, i, i + 1);
        if (!inserted) it->second.second = i + 1;
    }
}

std::span<const GraphicList::Element> GraphicList::ElementsUnder(const GameObject& canvasObject) {
    Refresh();
    const auto found = _ranges.find(&canvasObject);
    if (found == _ranges.end()) return {};
    // The span points into _elements, so adding a graphic or a later Refresh can invalidate it.
    return std::span<const Element>(_elements).subspan(found->second.first, found->second.second - found->second.first);
}

// Looks up the object itself, not the nearest node above it.
int GraphicList::NodeOf(const GameObject& object) {
    Refresh();
    const auto found = _nodeOf.find(&object);
    return found != _nodeOf.end() ? found->second : -1;
}

bool GraphicList::IsRootCanvasObject(const GameObject& canvasObject) {
    const int node = NodeOf(canvasObject);
    // A node is its own root exactly when it has a canvas and no node above it has one.
    return node >= 0 && _nodes[static_cast<std::size_t>(node)].RootCanvas == node;
}

}  // namespace engine
