/*
 * Stores a tutorial's progress, keeps its popup subscriptions paired and reports to the manager.
 * Begin subscribes and Release unsubscribes, with _followingPopups making a repeated call to
 * either harmless. Finish and Quit record completion while Stop does not; Finish and Stop also
 * tell the manager, but Quit leaves that to its caller.
 */
#include "quests/tutorial/Tutorial.h"

#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/WorldMap.h"
#include "presentation/popups/PopupManager.h"
#include "quests/tutorial/TutorialManager.h"

namespace kor {

Tutorial::Tutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                   PopupManager* popupManager, WorldMap* worldMap)
    : _storage(std::move(storage)),
      _tutorialManager(&tutorialManager),
      _islandsManager(islandsManager),
      _popupManager(popupManager),
      _worldMap(worldMap) {}

// Derived parts are already destroyed here, so cleanup in a subclass's Release override does not
// run from this call.
Tutorial::~Tutorial() { Tutorial::Release(); }

bool Tutorial::IsCompleted() const { return _storage.Get<bool>(IsCompletedKey, false); }
void Tutorial::SetIsCompleted(bool completed) { _storage.Set(IsCompletedKey, completed); }
std::int32_t Tutorial::HighestStepReached() const { return _storage.Get<std::int32_t>(HighestStepReachedKey, 0); }
void Tutorial::SetHighestStepReached(std::int32_t step) { _storage.Set(HighestStepReachedKey, step); }

bool Tutorial::IsWorldMapVisible() const { return _worldMap != nullptr && _worldMap->IsVisible(); }

bool Tutorial::CanBegin() const {
    return !IsCompleted() && (_islandsManager == nullptr || !_islandsManager->IsVisiting());
}

void Tutorial::Begin() {
    if (_popupManager == nullptr || _followingPopups) return;
    _popupManager->PopupOpenedEvent += PopupManager::PopupOpenedEventHandler::Bind(this, &Tutorial::HandlePopupOpened);
    _popupManager->PopupClosedEvent += PopupManager::PopupClosedEventHandler::Bind(this, &Tutorial::HandlePopupClosed);
    _followingPopups = true;
}

void Tutorial::Release() {
    if (_popupManager == nullptr || !_followingPopups) return;
    _popupManager->PopupOpenedEvent -= PopupManager::PopupOpenedEventHandler::Bind(this, &Tutorial::HandlePopupOpened);
    _popupManager->PopupClosedEvent -= PopupManager::PopupClosedEventHandler::Bind(this, &Tutorial::HandlePopupClosed);
    _followingPopups = false;
}

void Tutorial::Finish() {
    // Completion is recorded before the manager hears of it, because the manager may at once look
    // for the next tutorial and would otherwise find this one able to begin.
    SetIsCompleted(true);
    Release();
    _tutorialManager->FinishTutorial(*this);
}

void Tutorial::Stop() {
    Release();
    _tutorialManager->StopTutorial();
}

void Tutorial::Quit() {
    if (!CanQuit()) return;
    SetIsCompleted(true);
    Release();
}

void Tutorial::StateChanged(std::int32_t stepNumber) {
    // Listeners hear each change, but only a new highest step is stored and reported. Going 5, 6,
    // 5, 6 raises four events and reports 5 and 6 once each.
    StateChangedEvent.Invoke();
    if (HighestStepReached() < stepNumber) {
        SetHighestStepReached(stepNumber);
        _tutorialManager->StepReached(*this, stepNumber);
    }
}

void Tutorial::FireStateChangedEvent() { StateChangedEvent.Invoke(); }

void Tutorial::OnPopupOpened(const PopupRequestPtr& /*request*/) {}
void Tutorial::OnPopupClosed(const PopupRequestPtr& /*request*/, bool /*instant*/) {}

}  // namespace kor
