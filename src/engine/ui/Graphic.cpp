/*
 * Ties each element's live state to its membership of GraphicList and gives it a creation serial.
 * Going live adds it; going off or being destroyed removes it. The rect transform and canvas are
 * looked up on demand, not cached.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

Graphic::Graphic() : _serial(NextSerial()) { SetReceivesFrameCalls(false); }

// _listSlot is left at -1, since copying it would claim the original's place in the list.
Graphic::Graphic(const Graphic& other)
    : Component(other), _color(other._color), _stateTint(other._stateTint), _raycastTarget(other._raycastTarget),
      _material(other._material), _serial(NextSerial()) {}

// An object dropped without being disabled first (a scene torn down in haste) still leaves the list.
Graphic::~Graphic() { GraphicList::Get().Remove(*this); }

void Graphic::OnLiveChanged(bool live) {
    if (live) {
        GraphicList::Get().Add(*this);
    } else {
        GraphicList::Get().Remove(*this);
    }
}

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

// World space under a canvas is screen pixels, so the point needs no conversion.
bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
