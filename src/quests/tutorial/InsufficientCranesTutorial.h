// Kept for completeness, never made by the tutorial table: once every crane is busy after the
// initial tutorial, the advisor would say so in one text.
#pragma once

#include <cstdint>

#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class CraneManager;

class InsufficientCranesTutorial final : public IslandTutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        InsufficientCranesText = 1,
    };

    // The cranes are not owned (none: the tutorial never begins).
    InsufficientCranesTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                               IslandsManager* islandsManager, PopupManager* popupManager, WorldMap* worldMap,
                               CraneManager* craneManager);

    TutorialType GetTutorialType() const override { return TutorialType::InsufficientCranes; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    void Begin() override;

    TutorialState State() const { return _state; }
    // The text was continued: done from its step, else the text again.
    void TextShown();

private:
    void SetState(TutorialState state);

    CraneManager* _craneManager;  // not owned, may be none
    TutorialState _state = TutorialState::None;
};

}  // namespace kor
