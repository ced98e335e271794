// One play of the fishing minigame: a marker sweeps a bar from 0 to 100 percent and back while the
// player taps to reel in; a tap in the yellow area catches 2 fish, in the green area 1. After a tap
// the marker rests for a moment, the areas jump (and shrink after a catch), and the next tap is
// allowed once the marker has reached an end of the bar. The play runs on the game's routine runner,
// so it needs no view; its popup and the fishing spot that started it listen to its events.
//
// Created by the fishing event, one object per play; it owns nothing but its areas.
#pragma once

#include <cstdint>
#include <memory>

#include "events/fishing/FishingMinigameArea.h"
#include "events/fishing/FishingMinigameProperties.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"

namespace kor {

class Timing;

class FishingMinigame {
public:
    // The marker's rest after a tap, in real seconds.
    static constexpr float CatchPauseDuration = 0.2f;

    // Nothing is owned; the runner, the clocks and the configuration outlive the play.
    FishingMinigame(RoutineRunner& routineRunner, const Timing& timing, const FishingMinigameProperties& properties);
    ~FishingMinigame();
    FishingMinigame(const FishingMinigame&) = delete;
    FishingMinigame& operator=(const FishingMinigame&) = delete;

    // The play's time has not run out (false before it starts).
    bool IsPlaying() const { return TimeLeft() > 0; }
    // Seconds to the end of the play on the trusted clock.
    double TimeLeft() const;
    bool IsFinished() const { return _isFinished; }
    std::int32_t Score() const { return _score; }
    float MarkerPosition() const { return _markerPosition; }
    std::int32_t MarkerDirection() const { return _markerDirection; }
    const FishingMinigameArea& Area() const { return _area; }
    FishingMinigameArea& Area() { return _area; }
    bool CanCatch() const { return _canCatch; }
    std::int32_t LastCatchResult() const { return _lastCatchResult; }

    // Starts the play's routine anew (its first step runs now). Score, marker and finish stay.
    void StartPlaying();
    // A tap on the reel button: scores by the marker's place while the play runs, then rests the marker.
    void CatchFish();
    // Ends the play: stops the routine and raises FinishedEvent (again on a second call).
    void StopPlaying();
    // Goes with the minigame: a view that may outlive it (a popup still open as the game ends) checks
    // it before touching the minigame.
    std::weak_ptr<const bool> Lifetime() const { return _alive; }

    Event<void()> StartedEvent;
    Event<void(std::int32_t score)> FinishedEvent;
    Event<void(float position)> MarkerMovedEvent;
    Event<void(bool canCatch)> CanCatchChangedEvent;
    Event<void(std::int32_t amount)> FishCaughtEvent;

private:
    engine::Routine GameplayRoutine();
    void MoveMarker(float deltaTime);
    void SetCanCatch(bool canCatch);

    RoutineRunner* _routineRunner;                  // not owned
    const Timing* _timing;                          // not owned
    const FishingMinigameProperties* _properties;   // not owned
    FishingMinigameArea _area;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    bool _isFinished = false;
    std::int32_t _lastCatchResult = 0;
    bool _canCatch = false;
    bool _catchPauseActive = false;
    double _endTime = 0;
    std::int32_t _markerDirection = 0;
    RoutineRunner::RoutineId _gameplayRoutine;
    std::int32_t _score = 0;
    float _markerPosition = 0;
};

}  // namespace kor
