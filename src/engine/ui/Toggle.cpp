/*
 * Keeps an on/off state, the graphic that shows it and an exclusive group in step. The public
 * setters and a left click all end in Set, which may refuse the change, then stores it, tells the
 * group, updates the graphic and calls the listeners, in that order. The group does not go back
 * through Set for the toggles it turns off: it changes their state and graphic and calls their
 * listeners itself.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/events/PointerEventData.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) { Set(isOn, true); }
// Silences this toggle's listeners only: toggles the group turns off as a result still call
// theirs.
void Toggle::SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    UpdateGraphic();
}

// The old group is left before the new one is joined, and a toggle that is already on turns the
// new group's others off. Null leaves it without a group.
void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group = group;
    if (group != nullptr) {
        group->Register(*this);
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

int Toggle::AddValueChanged(ValueChangedHandler handler) {
    const int id = _nextListener++;
    _listeners.emplace_back(id, std::move(handler));
    return id;
}

void Toggle::RemoveValueChanged(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left || !IsInteractable()) return;
    Set(!_isOn, true);
}

void Toggle::Set(bool isOn, bool notify) {
    // The one that is on in a group that must keep one on stays on.
    if (!isOn && _isOn) {
        ToggleGroup* group = _group.Get();
        // An inactive or disabled toggle may be switched off even as the last one on.
        if (group != nullptr && !group->AllowSwitchOff() && IsActiveAndEnabled()) {
            bool otherOn = false;
            for (const auto& other : group->Toggles()) otherOn |= other.Get() != this && other.Get() != nullptr && other->IsOn();
            if (!otherOn) return;
        }
    }
    if (_isOn == isOn) return;
    _isOn = isOn;
    if (isOn) {
        // _isOn is already true here, so listeners of the toggles going off see this one as on.
        if (ToggleGroup* group = _group.Get()) group->NotifyToggleOn(*this);
    }
    UpdateGraphic();
    if (!notify) return;
    const auto listeners = _listeners;  // a listener may change the list
    for (const auto& [id, handler] : listeners) {
        if (handler) handler(isOn);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* graphic = _graphic.Get()) graphic->SetEnabled(_isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Handle<Toggle>& t) { return t && t->IsOn(); });
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Handle<Toggle>& t) { return t.Get() == &toggle; }))
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Handle<Toggle>& t) { return t.Get() == &toggle || !t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Copied because the listeners called below may move toggles in or out of the group.
    const auto toggles = _toggles;
    for (const auto& other : toggles) {
        Toggle* t = other.Get();
        if (t == nullptr || t == &toggle || !t->IsOn()) continue;
        // Off through the normal path: the others are not the last one on.
        t->_isOn = false;
        t->UpdateGraphic();
        const auto listeners = t->_listeners;
        for (const auto& [id, handler] : listeners) {
            if (handler) handler(false);
        }
    }
}

}  // namespace engine
