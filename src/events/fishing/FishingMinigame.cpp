/*
 * Runs the play as a coroutine that moves the marker once a frame until the deadline passes. A tap
 * comes from outside the coroutine: CatchFish scores at once and leaves a pause flag and the
 * result behind, which the coroutine picks up on its next step to rest the marker and move the
 * areas. Both the timeout and an outside caller end the play through StopPlaying.
 */
#include "events/fishing/FishingMinigame.h"

#include <utility>

#include "analytics/Analytics.h"
#include "engine/core/Time.h"
#include "foundation/time/Timing.h"

namespace kor {

FishingMinigame::FishingMinigame(RoutineRunner& routineRunner, const Timing& timing,
                                 const FishingMinigameProperties& properties)
    : _routineRunner(&routineRunner),
      _timing(&timing),
      _properties(&properties),
      _area(properties.GreenAreaStartSizePercentage(), properties.YellowAreaStartSizePercentage(),
            properties.AreaPositionPaddingPercentage(), properties.AreaScaleMultiplier()) {}

FishingMinigame::~FishingMinigame() {
    // The routine refers to this object: it must not run on without it.
    if (_gameplayRoutine && _routineRunner->IsRunning(_gameplayRoutine)) _routineRunner->StopCoroutine(_gameplayRoutine);
}

// Goes below zero once the end has passed.
double FishingMinigame::TimeLeft() const { return _endTime - Timing::UtcNow(); }

void FishingMinigame::StartPlaying() {
    Analytics::FishingMinigameStarted();
    // A routine still running is stopped first, or two of them would move the same marker.
    if (_gameplayRoutine && _routineRunner->IsRunning(_gameplayRoutine))
        _routineRunner->StopCoroutine(std::exchange(_gameplayRoutine, RoutineRunner::RoutineId()));
    _gameplayRoutine = _routineRunner->StartCoroutine(GameplayRoutine());
    // The routine's first step has already run here, so listeners find the end time and direction
    // set.
    StartedEvent.Invoke();
}

engine::Routine FishingMinigame::GameplayRoutine() {
    SetCanCatch(true);
    _markerDirection = 1;
    _endTime = Timing::UtcNow() + static_cast<double>(_properties->DurationSeconds());
    // The unscaled clock's frame time is the engine's times its scale, which nothing changes (the
    // clocks refuse it): read once here, not from the save tree on every frame.
    const double unscaledScale = _timing->GetTimeScale(DeltaTimeType::Unscaled);
    while (true) {
        // Tested ahead of the pause, so a rest does not lengthen the play; a rest that outlasts
        // the deadline ends it on the next pass.
        if (_endTime - Timing::UtcNow() <= 0) {
            SetCanCatch(false);
            // Forgotten first, so that StopPlaying does not stop the routine that calls it.
            _gameplayRoutine = RoutineRunner::RoutineId();
            StopPlaying();
            co_return;
        }
        if (_catchPauseActive) {
            co_yield engine::WaitForSecondsRealtime(CatchPauseDuration);
            _catchPauseActive = false;
            // Uses the result kept by CatchFish, as the tap itself happened before the wait.
            _area.MoveArea(_lastCatchResult);
            co_yield engine::NextFrame();
            continue;
        }
        MoveMarker(static_cast<float>(static_cast<double>(engine::Time::UnscaledDeltaTime()) * unscaledScale));
        co_yield engine::NextFrame();
    }
}

// Overshoot is folded back into the bar, so no distance is lost at the ends: 98 plus a step of 5
// gives 103, which becomes 97 moving down; 3 minus 5 gives -2, which becomes 2 moving up. One fold
// is enough for steps of up to 100.
void FishingMinigame::MoveMarker(float deltaTime) {
    _markerPosition += _properties->MarkerPercentagePerSecond() * deltaTime * static_cast<float>(_markerDirection);
    bool bounced = false;
    if (_markerPosition >= 100.0f) {
        _markerPosition = 200.0f - _markerPosition;
        _markerDirection = -1;
        bounced = true;
    } else if (_markerPosition <= 0.0f) {
        _markerPosition = -_markerPosition;
        _markerDirection = 1;
        bounced = true;
    }
    if (bounced) SetCanCatch(true);
    MarkerMovedEvent.Invoke(_markerPosition);
}

void FishingMinigame::CatchFish() {
    _lastCatchResult = 0;
    if (TimeLeft() > 0 && !_isFinished) {
        _lastCatchResult = _area.CatchFish(_markerPosition);
        _score += _lastCatchResult;
    }
    // A tap that comes too late or misses still rests the marker and raises the event, with amount
    // 0. The score is already updated when listeners hear of it.
    _catchPauseActive = true;
    SetCanCatch(false);
    FishCaughtEvent.Invoke(_lastCatchResult);
}

void FishingMinigame::StopPlaying() {
    if (_gameplayRoutine) {
        if (_routineRunner->IsRunning(_gameplayRoutine)) _routineRunner->StopCoroutine(_gameplayRoutine);
        _gameplayRoutine = RoutineRunner::RoutineId();
    }
    SetCanCatch(false);
    // Set before the event, so listeners already see the play as finished.
    _isFinished = true;
    FinishedEvent.Invoke(_score);
}

void FishingMinigame::SetCanCatch(bool canCatch) {
    // Listeners hear changes only; a bounce while catching is already allowed raises nothing.
    if (_canCatch == canCatch) return;
    _canCatch = canCatch;
    CanCatchChangedEvent.Invoke(canCatch);
}

}  // namespace kor
