/*
 * Turns the frame's touches, or the mouse when there are none, into events executed on game
 * objects. For each pointer it refreshes the stored PointerEventData, raycasts or keeps the last
 * hit, then handles hover, press and release, and last drag. The order matters: press and drag
 * read the raycast, position and delta written before them. All pointers share _hits, which holds
 * only the latest raycast, so a search through it must come before another pointer raycasts.
 */
#include "engine/events/StandaloneInputModule.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/events/EventHandlers.h"
#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/PointerInput.h"

namespace engine {

StandaloneInputModule::StandaloneInputModule() = default;
StandaloneInputModule::~StandaloneInputModule() = default;

// The map owns the data through unique_ptr, so the returned pointer stays valid while other
// pointers are added, until RemovePointerData erases this id.
PointerEventData* StandaloneInputModule::GetPointerData(int pointerId, bool create, bool* created) {
    if (created != nullptr) *created = false;
    auto it = _pointers.find(pointerId);
    if (it != _pointers.end()) return it->second.get();
    if (!create) return nullptr;
    auto data = std::make_unique<PointerEventData>(GetEventSystem());
    data->PointerId = pointerId;
    if (created != nullptr) *created = true;
    return _pointers.emplace(pointerId, std::move(data)).first->second.get();
}

void StandaloneInputModule::RemovePointerData(int pointerId) { _pointers.erase(pointerId); }

void StandaloneInputModule::Process() {
    EventSystem* system = GetEventSystem();
    // Read once so that all pointers of the frame get the same answer. Without an event system it
    // counts as changed, and Raycast then finds nothing.
    _viewChanged = system == nullptr || system->ViewChanged();
    if (!ProcessTouchEvents() && PointerInput::MousePresent()) ProcessMouseEvent();
}

void StandaloneInputModule::KeepRaycast(PointerEventData& data) {
    // Clears the whole result, so no raycaster, distance or position of a dead object is left
    // behind.
    if (!data.PointerCurrentRaycast.Object.IsAlive()) data.PointerCurrentRaycast.Clear();
}

void StandaloneInputModule::Raycast(PointerEventData& data) {
    _hits.clear();
    if (EventSystem* system = GetEventSystem()) system->RaycastAll(data, _hits);
    data.PointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
}

// Hovered runs from the root to the innermost object. Going from Root/A/B to Root/C, the chain is
// C, Root: B and then A get exit, C gets enter, Root hears nothing, and Hovered becomes Root, C.
void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // A null target still goes on while Hovered has entries: the entered object may have died
    // while its parents are still owed their exit.
    if (newEnter == data.PointerEnter.Get() && (newEnter != nullptr || data.Hovered.empty())) return;
    // The objects from the new one up to the root; the ones the pointer was over that are not among
    // them are left, the new ones that were not hovered yet are entered (parents shared by both
    // hear nothing).
    std::vector<GameObject*> chain;
    for (GameObject* object = newEnter; object != nullptr; object = object->Parent()) chain.push_back(object);
    auto inChain = [&](const GameObject* object) { return std::find(chain.begin(), chain.end(), object) != chain.end(); };
    // Copied because Hovered is emptied and rebuilt while the old list is still needed for both
    // loops.
    const std::vector<Handle<GameObject>> previous = data.Hovered;
    data.Hovered.clear();
    for (auto it = previous.rbegin(); it != previous.rend(); ++it) {  // the innermost first
        GameObject* object = it->Get();
        if (object != nullptr && !inChain(object)) ExecuteEvents::Execute(object, data, &IPointerExitHandler::OnPointerExit);
    }
    // Set between the two loops, so exit handlers run with the old object here and enter handlers
    // with the new one.
    data.PointerEnter = newEnter;
    // Backwards, from the root inwards, which gives Hovered the order that the exit loop relies
    // on.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* object = *it;
        const bool wasHovered = std::any_of(previous.begin(), previous.end(),
                                            [&](const Handle<GameObject>& h) { return h.Get() == object; });
        if (!wasHovered) ExecuteEvents::Execute(object, data, &IPointerEnterHandler::OnPointerEnter);
        data.Hovered.emplace_back(object);
    }
}

bool StandaloneInputModule::ProcessTouchEvents() {
    // A copy: handlers may report input while they run.
    const std::vector<Touch> touches = PointerInput::Touches();
    for (const Touch& touch : touches) {
        bool created = false;
        PointerEventData* data = GetPointerData(touch.FingerId, true, &created);
        data->Reset();
        // A finger without data counts as pressed whatever its phase, so one first seen as Moved
        // still gets its pointer down, and one first seen as Ended is pressed and released in this
        // one pass.
        const bool pressed = created || touch.Phase == TouchPhase::Began;
        const bool released = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
        const bool moved = !(touch.Position == data->Position);
        // Must be taken before Position is overwritten. A press starts at zero, as there is no
        // earlier position of this touch to measure from.
        data->Delta = pressed ? Vector2{} : touch.Position - data->Position;
        data->Position = touch.Position;
        data->Button = PointerButton::Left;
        if (pressed || released || moved || _viewChanged) {
            Raycast(*data);
        } else {
            KeepRaycast(*data);
        }
        // A finger is over an object only while it touches.
        if (!released) HandlePointerExitAndEnter(*data, data->PointerCurrentRaycast.GetGameObject());
        ProcessPress(*data, pressed, released);
        if (released) {
            // Comes after ProcessPress, so pointer up and click are delivered before the exits.
            HandlePointerExitAndEnter(*data, nullptr);
            // Destroys the data, so nothing may use it after this.
            RemovePointerData(touch.FingerId);
        } else {
            ProcessDrag(*data);
        }
    }
    return !touches.empty();
}

void StandaloneInputModule::ProcessMouseEvent() {
    static constexpr int Ids[PointerInput::MouseButtons] = {
        PointerEventData::MouseLeftId, PointerEventData::MouseRightId, PointerEventData::MouseMiddleId};
    const Vector2 position = PointerInput::MousePosition();
    // Decided before the loop below overwrites the stored positions, since the comparison needs
    // last frame's values. On the first mouse frame the data is missing, which counts as a change.
    bool changed = _viewChanged || PointerInput::MouseScrollDelta().x != 0 || PointerInput::MouseScrollDelta().y != 0;
    for (int button = 0; button < PointerInput::MouseButtons && !changed; ++button) {
        const PointerEventData* data = GetPointerData(Ids[button], false);
        changed = data == nullptr || !(data->Position == position) || PointerInput::GetMouseButtonDown(button) ||
                  PointerInput::GetMouseButtonUp(button);
    }
    RaycastResult hit;
    bool raycasted = false;
    for (int button = 0; button < PointerInput::MouseButtons; ++button) {
        bool created = false;
        PointerEventData* data = GetPointerData(Ids[button], true, &created);
        data->Reset();
        data->Delta = created ? Vector2{} : position - data->Position;
        data->Position = position;
        data->Button = static_cast<PointerButton>(button);
        if (button == 0) data->ScrollDelta = PointerInput::MouseScrollDelta();
        // One raycast serves all three buttons.
        if (!raycasted) {
            if (changed) {
                Raycast(*data);
            } else {
                KeepRaycast(*data);
            }
            hit = data->PointerCurrentRaycast;
            raycasted = true;
        } else {
            data->PointerCurrentRaycast = hit;
        }
        // Only the left pointer hovers; otherwise each object would get enter and exit once per
        // button.
        if (button == 0) HandlePointerExitAndEnter(*data, data->PointerCurrentRaycast.GetGameObject());
        ProcessPress(*data, PointerInput::GetMouseButtonDown(button), PointerInput::GetMouseButtonUp(button));
        ProcessDrag(*data);
        if (button == 0 && data->IsScrolling()) {
            // A turn makes the pointer raycast this frame, so its hits are this frame's.
            ExecuteEvents::Execute(HandlerAtOrUnder<IScrollHandler>(*data), *data, &IScrollHandler::OnScroll);
        }
    }
}

// Press comes before release, so when both are true the release acts on the press just set up.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* current = data.PointerCurrentRaycast.GetGameObject();
    if (pressed) {
        data.EligibleForClick = true;
        data.Delta = {};
        data.Dragging = false;
        // Set before the pointer down handlers run, so it does not overwrite a choice made there.
        data.UseDragThreshold = true;
        data.PressPosition = data.Position;
        data.PointerPressRaycast = data.PointerCurrentRaycast;
        GameObject* press = ExecuteEvents::ExecuteHierarchy(current, data, &IPointerDownHandler::OnPointerDown);
        if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        const auto now = static_cast<float>(Time::UnscaledTime());
        // LastPress is the object of an earlier, completed press. Mouse presses on one object at
        // 1.0 s and 1.2 s are 0.2 s apart and give a ClickCount of 2; a third at 1.6 s is 0.4 s
        // after the second and starts again at 1.
        if (press != nullptr && data.LastPress.Get() == press && now - data.ClickTime < MultiClickInterval) {
            ++data.ClickCount;
        } else {
            data.ClickCount = 1;
        }
        data.ClickTime = now;
        data.PointerPress = press;
        data.RawPointerPress = current;
        // A press makes the pointer raycast this frame, so its hits are this frame's.
        data.PointerDrag = FindDragHandler(data);
    }
    if (released) {
        ExecuteEvents::Execute(data.PointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // The null check keeps a press on nothing from matching a release over nothing. The handle
        // is read again because the pointer up handler may have destroyed the object.
        if (data.PointerPress.Get() != nullptr && data.PointerPress.Get() == clickHandler && data.EligibleForClick) {
            ExecuteEvents::Execute(data.PointerPress.Get(), data, &IPointerClickHandler::OnPointerClick);
        }
        if (data.PointerDrag && data.Dragging) {
            ExecuteEvents::Execute(data.PointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        }
        // Saved before the reset below. When a drag has already taken the press away, the earlier
        // LastPress stays.
        if (data.PointerPress) data.LastPress = data.PointerPress;
        data.EligibleForClick = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
        // Also makes the ProcessDrag that follows for a mouse button return at once, so no drag
        // comes after the end drag.
        data.PointerDrag.Reset();
        data.Dragging = false;
    }
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.PointerDrag) return;
    if (!data.Dragging) {
        const EventSystem* system = GetEventSystem();
        const float threshold = system != nullptr ? static_cast<float>(system->PixelDragThreshold()) : 0.0f;
        const Vector2 moved = data.Position - data.PressPosition;
        // Compares squares to save the root: with a threshold of 10, a move of (6, 8) gives 36 +
        // 64 = 100 and starts the drag, while (6, 7) gives 85 and does not.
        if (!data.UseDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
            ExecuteEvents::Execute(data.PointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.Dragging = true;
        }
    }
    if (!data.Dragging) return;
    // When one object takes both press and drag, the press stays eligible, so a release over it
    // can still click after the drag.
    if (data.PointerPress.Get() != data.PointerDrag.Get()) {
        ExecuteEvents::Execute(data.PointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    ExecuteEvents::Execute(data.PointerDrag.Get(), data, &IDragHandler::OnDrag);
}

}  // namespace engine
