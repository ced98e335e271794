// Settings for a whole branch of the interface: its alpha multiplies the colours of every element
// below it, interactable false makes the controls below it ignore input, and blocksRaycasts false
// lets pointers pass through the branch (its elements are not hit). Groups nest: alphas multiply,
// and any group saying no wins.
#pragma once

#include "engine/core/GameObject.h"

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // Over the object and its parents, counting active and enabled groups only.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    Component* CloneTo(GameObject& target) const override { return &target.AddComponent<CanvasGroup>(*this); }

protected:
    // The interface's element list keeps the live groups (see GraphicList).
    void OnLiveChanged(bool live) final;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine
