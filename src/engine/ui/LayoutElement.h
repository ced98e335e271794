// The size an interface element asks of the layout group that places it: minimum, preferred and
// flexible width and height (a negative value leaves that input to the element's own rectangle), or
// no say at all with IgnoreLayout. A change marks the layout group on the parent for a new pass.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LayoutElement : public Component {
public:
    LayoutElement() { SetReceivesFrameCalls(false); }

    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { Change(_ignoreLayout, ignore); }
    float MinWidth() const { return _minWidth; }
    void SetMinWidth(float width) { Change(_minWidth, width); }
    float MinHeight() const { return _minHeight; }
    void SetMinHeight(float height) { Change(_minHeight, height); }
    float PreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float width) { Change(_preferredWidth, width); }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float height) { Change(_preferredHeight, height); }
    float FlexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float width) { Change(_flexibleWidth, width); }
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float height) { Change(_flexibleHeight, height); }

    Component* CloneTo(GameObject& target) const override { return &target.AddComponent<LayoutElement>(*this); }

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        const Transform* parent = GetTransform().Parent();
        if (parent == nullptr) return;
        if (auto* group = parent->GetGameObject().GetComponent<LayoutGroup>()) group->SetDirty();
    }

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
};

}  // namespace engine
