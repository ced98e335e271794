// Writes the save file every SaveInterval real seconds while its scene runs, and at once whenever the
// application is left (paused or quit). Initialised by the welcome and game scenes' bootstrappers,
// which forward the pause and quit notifications to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace kor {

class AutoSaver final : public engine::Component {
public:
    static constexpr float DefaultSaveInterval = 60.0f;

    float SaveInterval() const { return _saveInterval; }
    // A scene may choose another interval (before Initialize).
    void SetSaveInterval(float seconds) { _saveInterval = seconds; }

    // Starts the save routine (a running one is stopped first, so at most one runs).
    void Initialize();
    // Paused: leaves the game (stops the routine and saves). Resumed: the routine starts again, so the
    // next save comes one full interval after the return.
    void ApplicationPause(bool paused);
    void ApplicationQuit();

    bool IsSaving() const { return _saveRoutine.IsRunning(); }

private:
    engine::Routine SaveRoutine();
    void StartSaveRoutine();
    void LeaveGame();

    float _saveInterval = DefaultSaveInterval;
    engine::Coroutine _saveRoutine;
};

}  // namespace kor
