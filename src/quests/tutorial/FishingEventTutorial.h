// While the fishing event runs with its quest active, the camera flies to one of the island's shown
// fishing spots and the advisor invites the player to tap it; the minigame popup being requested
// completes the tutorial. Without an island, or on an island that shows no spot, it stops (and its
// view gives the island's camera back) until the next quest start finds a spot.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "quests/tutorial/Tutorial.h"

namespace engine {
class Component;
class Sprite;
}  // namespace engine

namespace kor {

class IFishingEventTutorialSource;
class IsometricIsland;

class FishingEventTutorial final : public Tutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        FocusOnLocation = 1,
        FocusOnLocationAnimation = 2,
        Dialog = 3,
    };

    // The fishing event is not owned (none: the tutorial never begins).
    FishingEventTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                         PopupManager* popupManager, IFishingEventTutorialSource* fishingEvent);

    TutorialType GetTutorialType() const override { return TutorialType::FishingEvent; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    void Begin() override;
    void Release() override;
    void OnPopupOpened(const PopupRequestPtr& request) override;

    TutorialState State() const { return _state; }
    // The spot the camera came to (a component of its object), while it lives; and its picture.
    engine::Component* FishingLocation() const { return _fishingLocation.Get(); }
    const engine::Sprite* FishingLocationSprite() const { return _fishingLocationSprite; }

    // Called by the view as it sets itself up and on every island change: focuses a spot of the new
    // island, or stops when there is none to focus.
    void OnIslandChanged(IsometricIsland* isometricIsland);

private:
    // A write of the current step changes nothing.
    void SetState(TutorialState state);

    IFishingEventTutorialSource* _fishingEvent;  // not owned, may be none
    TutorialState _state = TutorialState::None;
    engine::Handle<engine::Component> _fishingLocation;
    const engine::Sprite* _fishingLocationSprite = nullptr;  // not owned: the spot's picture
    // Counts the focus requests: the arrival of an earlier one (on an island left since) is dropped.
    std::uint32_t _focus = 0;
    // Expires with the tutorial: an arrival after it checks this first.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace kor
