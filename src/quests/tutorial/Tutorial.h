// One tutorial: a small state machine over steps that the tutorial manager runs while it is active.
// Its view shows the dialog and pointer for the step it is in and re-evaluates on StateChangedEvent.
// Completion and the highest step reached live in the tutorial's own sub-dictionary and are written
// the moment they change; the current step is kept in memory only, so an interrupted tutorial begins
// again from its first step after a restart.
#pragma once

#include <cstdint>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "presentation/popups/PopupRequest.h"
#include "quests/tutorial/TutorialType.h"

namespace kor {

class IslandsManager;
class PopupManager;
class TutorialManager;
class WorldMap;

class Tutorial {
public:
    static constexpr std::string_view IsCompletedKey = "IsCompleted";
    static constexpr std::string_view HighestStepReachedKey = "HighestStepReached";

    using StateChangedEventHandler = Callback<void()>;

    // The manager, islands manager, popup manager and world map are not owned; all but the manager
    // may be none (a subsystem not built), which reads as "not visiting", "no popups to follow" and
    // "the world map hidden".
    Tutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
             PopupManager* popupManager, WorldMap* worldMap = nullptr);
    virtual ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    bool IsCompleted() const;
    void SetIsCompleted(bool completed);
    std::int32_t HighestStepReached() const;
    void SetHighestStepReached(std::int32_t step);

    // Raised on every step change and by FireStateChangedEvent.
    Event<void()> StateChangedEvent;

    virtual TutorialType GetTutorialType() const = 0;
    // Not completed and not on another player's island; subclasses add their own conditions.
    virtual bool CanBegin() const;
    virtual bool CanQuit() const = 0;
    // The tutorial became active: follow the popups. Overrides call this first, then set their step.
    virtual void Begin();
    // Done: completed, released, and the manager told.
    virtual void Finish();
    // Drops the subscriptions; overrides drop their own and call this.
    virtual void Release();
    virtual void OnPopupOpened(const PopupRequestPtr& request);
    virtual void OnPopupClosed(const PopupRequestPtr& request, bool instant);

    // Completes and releases the tutorial if it can be quit; otherwise nothing.
    void Quit();
    // The target went away: released, the manager told; it stays incomplete and may begin later.
    void Stop();
    // Called by a concrete tutorial after it stored a new step.
    void StateChanged(std::int32_t stepNumber);
    // The step stays; the view re-evaluates (its target was replaced).
    void FireStateChangedEvent();

protected:
    const StorageDictionary& Storage() const { return _storage; }
    TutorialManager& Manager() const { return *_tutorialManager; }
    IslandsManager* Islands() const { return _islandsManager; }
    PopupManager* Popups() const { return _popupManager; }
    WorldMap* GetWorldMap() const { return _worldMap; }
    bool IsWorldMapVisible() const;

private:
    void HandlePopupOpened(const PopupRequestPtr& request) { OnPopupOpened(request); }
    void HandlePopupClosed(const PopupRequestPtr& request, bool instant) { OnPopupClosed(request, instant); }

    StorageDictionary _storage;
    TutorialManager* _tutorialManager;  // not owned
    IslandsManager* _islandsManager;    // not owned, may be none
    PopupManager* _popupManager;        // not owned, may be none
    WorldMap* _worldMap;                // not owned, may be none
    bool _followingPopups = false;
};

}  // namespace kor
