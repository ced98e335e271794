#include "quests/tutorial/FishingEventTutorial.h"

#include "engine/core/Component.h"
#include "presentation/popups/PopupType.h"
#include "quests/tutorial/IFishingEventTutorialSource.h"

namespace kor {

// The minigame's popup lies above the tutorials: its requests are known by the view class they name.
class FishingMinigamePopup;

FishingEventTutorial::FishingEventTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                           IslandsManager* islandsManager, PopupManager* popupManager,
                                           IFishingEventTutorialSource* fishingEvent)
    : Tutorial(std::move(storage), tutorialManager, islandsManager, popupManager), _fishingEvent(fishingEvent) {}

bool FishingEventTutorial::CanBegin() const {
    return Tutorial::CanBegin() && _fishingEvent != nullptr && _fishingEvent->IsActive() &&
           _fishingEvent->HasActiveFishingQuest();
}

void FishingEventTutorial::Begin() {
    Tutorial::Begin();
    _fishingLocation = nullptr;
    _fishingLocationSprite = nullptr;
    SetState(TutorialState::FocusOnLocation);
}

void FishingEventTutorial::SetState(TutorialState state) {
    if (state == _state) return;
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

void FishingEventTutorial::OnIslandChanged(IsometricIsland* isometricIsland) {
    const std::uint32_t focus = ++_focus;
    _fishingLocation = nullptr;
    _fishingLocationSprite = nullptr;
    if (isometricIsland == nullptr || _fishingEvent == nullptr) {
        Stop();
        return;
    }
    SetState(TutorialState::FocusOnLocationAnimation);
    const bool focusing = _fishingEvent->FocusOnRandomLocation(
        *isometricIsland, [this, focus, alive = std::weak_ptr<const bool>(_alive)](engine::Component& location,
                                                                                 const engine::Sprite* sprite) {
            // A later island change, the tutorial's end or its release has made this arrival stale.
            if (alive.expired() || focus != _focus || _state != TutorialState::FocusOnLocationAnimation) return;
            _fishingLocation = &location;
            _fishingLocationSprite = sprite;
            SetState(TutorialState::Dialog);
        });
    // No spot shows on this island: waiting would keep the camera held for nothing.
    if (!focusing) Stop();
}

void FishingEventTutorial::Release() {
    ++_focus;
    Tutorial::Release();
}

void FishingEventTutorial::OnPopupOpened(const PopupRequestPtr& request) {
    Tutorial::OnPopupOpened(request);
    if (request != nullptr && request->PopupType() == PopupType::Of<FishingMinigamePopup>()) Finish();
}

}  // namespace kor
