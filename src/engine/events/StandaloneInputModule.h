// The usual input module: touches (when there are any this frame) or else the mouse's three buttons
// and wheel become pointer events. For each pointer:
//   press    raycast; pointer down goes to the nearest handler up from the hit object (its press
//            object; else the nearest click handler takes the press); the nearest drag handler
//            becomes the drag object;
//   move     once the pointer is PixelDragThreshold pixels from its press, begin drag, then drag
//            every frame it moves; when the drag object is not the press object, the press object
//            gets pointer up and the press can no longer click;
//   release  pointer up to the press object, click when the release is over the same click handler
//            and the press is still eligible, end drag to the drag object when dragging.
//   hover    when the object under the pointer changes, the objects it leaves (it and its parents,
//            but not those shared with the new one) get pointer exit, the new ones pointer enter;
//            the mouse hovers with its left pointer, a finger only while it touches.
// The wheel scrolls the nearest scroll handler up from the object under the mouse. Where the hit
// object lets drags through (DragPassThrough) and has no drag or scroll handler of its own, the
// drag object and the scrolled object are looked for in the objects under it, while the press and
// click stay with the hit object. A finger's
// pointer data is removed once it lifted; mouse pointer data lives on.
// A pointer is raycast again only in a frame where it moved, pressed, released or scrolled, or
// where what the raycasters look through changed (EventSystem::ViewChanged); otherwise it keeps
// what it was over (an object that died since counts as none).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/events/BaseInputModule.h"
#include "engine/events/DragPassThrough.h"
#include "engine/events/EventHandlers.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/PointerEventData.h"

namespace engine {

class StandaloneInputModule : public BaseInputModule {
public:
    StandaloneInputModule();
    ~StandaloneInputModule() override;

    void Process() override;

    // The data of a pointer; with create, made when missing (`created` tells). nullptr when missing
    // and not created.
    PointerEventData* GetPointerData(int pointerId, bool create, bool* created = nullptr);
    void RemovePointerData(int pointerId);

    // Double clicks: presses on the same object closer than this (unscaled seconds) count up.
    static constexpr float MultiClickInterval = 0.3f;

protected:
    // Returns true when touches were processed (the mouse is then skipped this frame).
    bool ProcessTouchEvents();
    void ProcessMouseEvent();
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void Raycast(PointerEventData& data);
    // Keeps the last raycast, less an object that died since.
    static void KeepRaycast(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

    // The object that takes the drag of a pointer pressed now (nullptr: none).
    virtual GameObject* FindDragHandler(const PointerEventData& data) const {
        return HandlerAtOrUnder<IDragHandler>(data);
    }

    // The nearest handler up from the object under the pointer; when that object lets drags through
    // and has none, the nearest handler up from the first object under it that has one (the search
    // stops at the first object that does not let drags through). Only for a pointer raycast this
    // frame: it reads that raycast's hits.
    template <class Handler>
    GameObject* HandlerAtOrUnder(const PointerEventData& data) const {
        GameObject* current = data.PointerCurrentRaycast.GetGameObject();
        if (GameObject* handler = ExecuteEvents::GetEventHandler<Handler>(current)) return handler;
        if (current == nullptr || !DragPassThrough::Applies(current)) return nullptr;
        for (std::size_t i = 1; i < _hits.size(); ++i) {
            GameObject* under = _hits[i].GetGameObject();
            if (under == nullptr) continue;
            if (GameObject* handler = ExecuteEvents::GetEventHandler<Handler>(under)) return handler;
            if (!DragPassThrough::Applies(under)) return nullptr;
        }
        return nullptr;
    }

private:
    // The hits of the last raycast, front first.
    std::vector<RaycastResult> _hits;
    std::map<int, std::unique_ptr<PointerEventData>> _pointers;
    bool _viewChanged = true;  // this frame's EventSystem::ViewChanged
};

}  // namespace engine
