/*
 * Tracks the live canvases and fits the root ones to the screen. OnLiveChanged() maintains the
 * shared list, RootCanvases() filters and sorts it, and ForceUpdateCanvases() lays out the result
 * in that order. Root status is asked of GraphicList each time, so it is not stored here.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The live canvases (few: a list searched by value is enough). Never destroyed: canvases of objects
// that outlive main still leave it.
std::vector<Canvas*>& Live() {
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

}  // namespace

Canvas::Canvas() {
    SetReceivesFrameCalls(false);
    GraphicList::Get().CanvasAlive(*this, true);
}

Canvas::~Canvas() {
    // Does nothing if the canvas has already left the list.
    std::erase(Live(), this);
    GraphicList::Get().CanvasAlive(*this, false);
}

void Canvas::OnLiveChanged(bool live) {
    // Erasing first keeps a canvas from being listed twice if it is reported live again.
    std::erase(Live(), this);
    if (live) Live().push_back(this);
}

void Canvas::SetScaleFactor(float factor) {
    // UpdateLayout() divides by the factor, so zero must never get in; NaN fails this test as
    // well.
    if (factor > 0) _scaleFactor = factor;
}

bool Canvas::IsRootCanvas() const { return GraphicList::Get().IsRootCanvasObject(GetGameObject()); }

RectTransform* Canvas::GetRectTransform() const { return RectTransform::Of(GetTransform()); }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

void Canvas::RootCanvases(std::vector<Canvas*>& into) {
    // Callers can pass the same vector again and reuse its storage.
    into.clear();
    for (Canvas* canvas : Live()) {
        if (canvas->IsRootCanvas()) into.push_back(canvas);
    }
    // Lower orders come first and so draw behind; equal orders fall back to the hierarchy.
    std::sort(into.begin(), into.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->GetGameObject().HierarchyOrder() < b->GetGameObject().HierarchyOrder();
    });
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : RootCanvases()) canvas->UpdateLayout();
}

void Canvas::UpdateLayout() {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return;
    if (IsRootCanvas()) {
        const auto w = static_cast<float>(Screen::Width());
        const auto h = static_cast<float>(Screen::Height());
        if (!(rect->Pivot() == Vector2{0.5f, 0.5f})) rect->SetPivot({0.5f, 0.5f});
        // On a 1920 by 1080 screen with factor 2 the rect is 960 by 540 units, centred at (960,
        // 540), and its scale of 2 covers the screen again. Each setter below is called only when
        // the value differs.
        const Vector2 size{w / _scaleFactor, h / _scaleFactor};
        if (!(rect->SizeDelta() == size)) rect->SetSizeDelta(size);
        const Vector3 position{w / 2, h / 2, 0};
        if (!(rect->LocalPosition() == position)) rect->SetLocalPosition(position);
        const Vector3 scale{_scaleFactor, _scaleFactor, 1};
        if (!(rect->LocalScale() == scale)) rect->SetLocalScale(scale);
        if (!(rect->LocalEulerAngles() == Vector3{})) rect->SetLocalEulerAngles({});
    }
    // Nested canvases skip the placement above and keep their own rect.
    rect->UpdateLayout();
}

}  // namespace engine
