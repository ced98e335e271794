// The fishing event: a timed side activity driven by fishing rods. While the player holds a rod the
// event is active and owns one special quest, the fishing quest, which the player starts by paying
// its start cost in the special quest popup. While the quest runs, fishing spots show on the island
// (more as quest time passes, one used up per play); each spot plays one fishing minigame whose
// score is paid out as fish, and the growth of the fish balance is the quest's progress. When the
// quest is collected or expires, or the rods are gone, the event starts the next quest or stops.
//
// A plain manager built by the game on its "FishingEvent" sub-dictionary; it owns the quest and the
// running minigame. A source of local notifications (the quest-end reminder).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/state/GameState.h"
#include "events/fishing/FishingEventProperties.h"
#include "events/fishing/FishingMinigame.h"
#include "foundation/messaging/Event.h"
#include "foundation/notifications/IHasNotification.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "quests/QuestState.h"
#include "quests/SpecialQuest.h"

namespace kor {

class PopupManager;
class QuestFactory;
class Timing;

class FishingEvent final : public IHasNotification {
public:
    static constexpr std::string_view IsActiveKey = "IsActive";
    static constexpr std::string_view TimesPlayedKey = "TimesPlayed";
    static constexpr std::string_view FishingQuestKey = "FishingQuest";
    static constexpr std::int32_t NotificationMinutesBeforeQuestEnd = 15;
    static constexpr std::string_view NotificationKey = "fishing_quest_end_notification";

    // Nothing is owned but the quest and the minigame; the collaborators outlive the event. A player
    // who holds rods while the stored event is inactive starts it on the next balance change.
    FishingEvent(StorageDictionary storage, const FishingEventProperties& properties, QuestFactory& questFactory,
                 GameState& gameState, PopupManager& popupManager, RoutineRunner& routineRunner, Timing& timing);
    ~FishingEvent() override;
    FishingEvent(const FishingEvent&) = delete;
    FishingEvent& operator=(const FishingEvent&) = delete;

    SpecialQuest* FishingQuest() const { return _fishingQuest.get(); }
    bool IsActive() const { return _isActive; }
    std::int32_t ActiveLocations() const { return _activeLocations; }
    std::int32_t TimesPlayed() const { return _timesPlayed; }
    FishingMinigame* CurrentMinigame() const { return _currentMinigame.get(); }
    const FishingEventProperties& Properties() const { return *_properties; }

    // Whole location intervals of quest time passed (0 without a running quest).
    std::int32_t LocationsActiveOverTime() const;
    // The player holds at least one fishing rod.
    bool CanStartQuest() const;

    // The special quest popup for the fishing quest; nothing without a quest.
    void OpenQuestPopup();
    // The running minigame, or a new one (not playing yet: its popup starts it).
    FishingMinigame& StartMinigame();
    // Ends the current minigame, pays its score as fish, and lets a quest or the event end that the
    // minigame held back.
    void StopMinigame();

    void Serialize();
    // Drops every subscription and the quest's routine; the game ends.
    void Release();
    // Expires with the event: views that may outlive the game check it before they unsubscribe.
    std::weak_ptr<const bool> Lifetime() const { return _alive; }

    std::vector<PlannedNotification> GetNotifications() const override;

    Event<void(bool isActive)> IsActiveChangedEvent;
    Event<void(std::int32_t count)> ActiveLocationsChangedEvent;
    Event<void()> QuestStartedEvent;
    Event<void()> QuestAchievedEvent;
    Event<void()> QuestStoppedEvent;

private:
    void StartQuest();
    void StopQuest();
    void TryStopQuest();
    void StartEvent();
    void StopEvent();
    void TryStartEvent();
    void TryStopEvent();
    void UpdateActiveLocations();
    bool MinigameRunning() const { return _currentMinigame != nullptr; }

    void OnQuestStarted();
    void OnQuestExpired();
    void OnQuestStateChanged(QuestState state);
    void OnMinigameFinished(std::int32_t score);
    void OnSecondsPlayedChanged();
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data);

    StorageDictionary _storage;
    const FishingEventProperties* _properties;  // not owned
    QuestFactory* _questFactory;                // not owned
    GameState* _gameState;                      // not owned
    PopupManager* _popupManager;                // not owned
    RoutineRunner* _routineRunner;              // not owned
    Timing* _timing;                            // not owned
    std::unique_ptr<SpecialQuest> _fishingQuest;
    // The last quest stopped, released and kept alive past the call that stopped it.
    std::unique_ptr<SpecialQuest> _droppedQuest;
    std::unique_ptr<FishingMinigame> _currentMinigame;
    bool _isActive = false;
    std::int32_t _activeLocations = 0;
    std::int32_t _timesPlayed = 0;
    bool _released = false;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);

    Callback<void()> _questStartedHandler{Callback<void()>::Bind(this, &FishingEvent::OnQuestStarted)};
    Callback<void()> _questExpiredHandler{Callback<void()>::Bind(this, &FishingEvent::OnQuestExpired)};
    Callback<void(QuestState)> _questStateHandler{Callback<void(QuestState)>::Bind(this, &FishingEvent::OnQuestStateChanged)};
    Callback<void(std::int32_t)> _minigameFinishedHandler{
        Callback<void(std::int32_t)>::Bind(this, &FishingEvent::OnMinigameFinished)};
    GameState::SecondsPlayedChangedEventHandler _secondsPlayedHandler{
        GameState::SecondsPlayedChangedEventHandler::Bind(this, &FishingEvent::OnSecondsPlayedChanged)};
    GameState::BalanceChangedEventHandler _balanceHandler{
        GameState::BalanceChangedEventHandler::Bind(this, &FishingEvent::OnBalanceChanged)};
};

}  // namespace kor
