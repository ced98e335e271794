// The special quest popup: one special quest (the fishing quest) with its row (description, progress,
// reward and collect button), the fishing rods the player holds, the start cost and the start
// button while the quest waits, and a timer: the full duration before the start, the time left after.
// It closes once the quest has started or when it expires.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/Popup.h"
#include "presentation/widgets/InteractableButton.h"
#include "quests/views/QuestItem.h"

namespace kor {

class GameState;
class SpecialQuest;

class SpecialQuestPopup final : public Popup {
public:
    // Scene side (not owned; any may be null).
    struct Parts {
        LocalizedText* Title = nullptr;
        engine::Image* Icon = nullptr;
        QuestItem* Row = nullptr;
        LocalizedText* LocalizedTitle = nullptr;
        LocalizedText* Timer = nullptr;
        LocalizedText* FishingRods = nullptr;
        LocalizedText* Cost = nullptr;
        InteractableButton* StartButton = nullptr;
        engine::GameObject* InactiveGroup = nullptr;
    };

    SpecialQuestPopup() { SetReceivesFrameCalls(true); }

    // Builds the popup under the popup canvas.
    static SpecialQuestPopup& Create(engine::GameObject& popupCanvas);

    void SetParts(Parts parts) { _parts = parts; }
    // The game's state (not owned; the game outlives the scene).
    void SetGameState(GameState* gameState) { _gameState = gameState; }

    std::string AnalyticsScreenName() const override { return _analyticsScreenName; }
    void Open(PopupRequestPtr request) override;
    void OnStartClicked();

    // What the popup shows, for the scene and for tests.
    const std::string& TimerText() const { return _timerText; }
    const std::string& FishingRodsText() const { return _rodsText; }
    const std::string& CostText() const { return _costText; }
    bool StartInteractable() const { return _startInteractable; }
    bool InactiveGroupShown() const { return _inactiveShown; }
    SpecialQuest* Quest() const { return _quest; }

protected:
    void Update() override;
    void Closed() override;
    void OnDestroy() override;

private:
    void StartTimer();
    void ShowTimeLeft();
    void ShowInactiveGroup(bool shown);
    void OnQuestStarted();
    void OnQuestExpired();
    void Unsubscribe();

    Parts _parts;
    GameState* _gameState = nullptr;  // not owned
    SpecialQuest* _quest = nullptr;   // the request's; forgotten on close
    std::string _analyticsScreenName = "special_quest_";
    bool _timerRunning = false;
    double _timerElapsed = 0;
    std::string _timerText;
    std::string _rodsText;
    std::string _costText;
    bool _startInteractable = false;
    bool _inactiveShown = false;
    Callback<void()> _startedHandler{Callback<void()>::Bind(this, &SpecialQuestPopup::OnQuestStarted)};
    Callback<void()> _expiredHandler{Callback<void()>::Bind(this, &SpecialQuestPopup::OnQuestExpired)};
};

}  // namespace kor
