// The heads-up display's fishing button, among the quest buttons: shown only while the fishing event
// is active; while the quest waits it invites to start it, while it runs it carries the quest's own
// button (picture, progress, time left). A tap opens the fishing quest popup.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "events/fishing/FishingQuestButton.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class FishingEvent;

class FishingEventButton final : public HUDCurrencyTweenHelper {
public:
    // Scene side (not owned; any may be null).
    struct Parts {
        tweening::Tweener* InactiveGroupTweener = nullptr;
        tweening::Tweener* ActiveGroupTweener = nullptr;
        engine::GameObject* QuestActiveRoot = nullptr;
        engine::GameObject* QuestInactiveRoot = nullptr;
        FishingQuestButton* QuestButton = nullptr;
    };

    // The button's look under the parent, at the position from the parent's top left.
    static FishingEventButton& Create(engine::GameObject& parent, engine::Vector2 position);

    void SetParts(Parts parts) { _parts = parts; }
    // The event is not owned; the game outlives the scene.
    void Initialize(FishingEvent& fishingEvent);
    void UpdateContent();
    void OnClicked();

    bool Shown() const;
    bool QuestActiveShown() const { return _running; }

protected:
    void UpdateValue(const Decimal& value) override;
    void OnDestroy() override;

private:
    void OnIsActiveChanged(bool isActive);
    void Unsubscribe();

    Parts _parts;
    FishingEvent* _fishingEvent = nullptr;  // not owned
    bool _running = false;
    Callback<void(bool)> _activeHandler{Callback<void(bool)>::Bind(this, &FishingEventButton::OnIsActiveChanged)};
    Callback<void()> _contentHandler{Callback<void()>::Bind(this, &FishingEventButton::UpdateContent)};
};

}  // namespace kor
