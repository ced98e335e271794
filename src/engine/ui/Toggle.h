// An on/off control: a click flips IsOn (while interactable), the graphic (a check mark) shows
// exactly while it is on, and value-changed listeners hear every change. Toggles of one
// ToggleGroup are exclusive: turning one on turns the others off, and unless the group allows
// switching off, a click on the one that is on leaves it on.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    using ValueChangedHandler = std::function<void(bool isOn)>;

    bool IsOn() const { return _isOn; }
    // Tells the listeners when it changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    // Shown while on (not owned).
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    int AddValueChanged(ValueChangedHandler handler);
    void RemoveValueChanged(int id);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Set(bool isOn, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
    Handle<Graphic> _graphic;
    Handle<ToggleGroup> _group;
    std::vector<std::pair<int, ValueChangedHandler>> _listeners;
    int _nextListener = 1;
};

class ToggleGroup : public Component {
public:
    ToggleGroup() { SetReceivesFrameCalls(false); }

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    // The toggles that named this group (live ones only).
    const std::vector<Handle<Toggle>>& Toggles() const { return _toggles; }
    bool AnyTogglesOn() const;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // A toggle of the group turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle);

    bool _allowSwitchOff = false;
    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace engine
