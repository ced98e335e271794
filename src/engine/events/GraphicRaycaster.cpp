/*
 * Turns a pointer position into hits on the graphics of one canvas. Raycast brings the layout up
 * to date, takes the elements of the outermost canvas from the shared GraphicList and filters them
 * from last to first. GroupsAllow and InsideMasks climb the list's nodes by parent index instead
 * of searching the objects for groups and masks. Priority and ViewKey read the same canvas and
 * fall back to 0 and a scale of 1 without one.
 */
#include "engine/events/GraphicRaycaster.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/events/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

// Every group at or above the element lets raycasts through (CanvasGroup::AllowsRaycasts).
bool GroupsAllow(const std::vector<GraphicList::Node>& nodes, int node) {
    // A negative index ends the climb, so an element without a node passes.
    for (; node >= 0; node = nodes[static_cast<std::size_t>(node)].Parent)
        for (const CanvasGroup* group : nodes[static_cast<std::size_t>(node)].Groups)
            if (!group->BlocksRaycasts()) return false;
    return true;
}

// The point lies inside every mask above the element (RectMask::ContainsInMasks).
bool InsideMasks(const std::vector<GraphicList::Node>& nodes, const GraphicList::Element& element, Vector2 point) {
    int node = element.NodeIndex;
    // An element with its own node starts at the parent node, so a mask on the element itself
    // cannot reject it.
    if (element.OwnNode && node >= 0) node = nodes[static_cast<std::size_t>(node)].Parent;  // its own mask clips its children
    for (; node >= 0; node = nodes[static_cast<std::size_t>(node)].Parent) {
        for (const RectMask* mask : nodes[static_cast<std::size_t>(node)].Masks) {
            const Rect r = mask->ScreenRect();
            // Points exactly on an edge of the mask count as inside.
            if (point.x < r.XMin() || point.x > r.XMax() || point.y < r.YMin() || point.y > r.YMax()) return false;
        }
    }
    return true;
}

}  // namespace

std::uint64_t GraphicRaycaster::ViewKey() const {
    const Canvas* canvas = GetComponent<Canvas>();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    // Width fills the upper 32 bits and height the lower, so 1920x1080 and 1080x1920 give
    // different keys. The scale enters by its bit pattern, so even a tiny change of it alters the
    // key.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Screen::Width())) << 32 ^
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(Screen::Height()))) * 31 +
           std::bit_cast<std::uint32_t>(scale);
}

float GraphicRaycaster::Priority() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas != nullptr ? static_cast<float>(canvas->SortingOrder()) : 0.0f;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) return;
    // Layout must come before the shape and mask tests, which would otherwise measure elements
    // where they were before it.
    canvas->UpdateLayout();
    // The elements of the root canvas it is on or under; of those, the ones below its own object.
    const GameObject& own = GetGameObject();
    const GameObject* root = &own;
    // The loop does not stop at the first canvas found, so root ends as the topmost one, or stays
    // the own object when no parent has a canvas.
    for (const GameObject* o = own.Parent(); o != nullptr; o = o->Parent())
        if (o->GetComponent<Canvas>() != nullptr) root = o;
    GraphicList& list = GraphicList::Get();
    const std::span<const GraphicList::Element> elements = list.ElementsUnder(*root);
    const std::vector<GraphicList::Node>& nodes = list.Nodes();
    int index = 0;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const GraphicList::Element& element = *it;
        const Graphic* graphic = element.Item;
        if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
        // Under a nested canvas the list also holds elements of the rest of the root canvas; this
        // drops them.
        if (root != &own && !graphic->GetTransform().IsChildOf(own.GetTransform())) continue;
        if (!GroupsAllow(nodes, element.NodeIndex)) continue;
        if (!graphic->Raycast(eventData.Position)) continue;
        if (!InsideMasks(nodes, element, eventData.Position)) continue;
        RaycastResult hit;
        hit.Object = &graphic->GetGameObject();
        hit.Module = this;
        hit.ScreenPosition = eventData.Position;
        hit.WorldPosition = {eventData.Position.x, eventData.Position.y, 0};
        hit.SortingOrder = canvas->SortingOrder();
        // Counts accepted hits only, so indices run 0, 1, 2 from the front;
        // EventSystem::RaycastAll sorts one raycaster's hits by them.
        hit.Index = index++;
        results.push_back(hit);
    }
}

}  // namespace engine
