// Writes the save file every SaveInterval real seconds while its scene runs, and at once whenever the
// application is left (paused or quit). Initialised by the welcome and game scenes' bootstrappers,
// which forward the pause and quit notifications to it. The periodic save is written by the storage's
// worker thread (only the encoding costs the frame) and announced in a later frame, once it is on disk;
// the save on leaving waits for the worker, so the latest state is on disk before the process may end.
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

    // Announces the background saves that reached the disk since the last frame.
    void Update() override;

private:
    engine::Routine SaveRoutine();
    void StartSaveRoutine();
    void LeaveGame();

    float _saveInterval = DefaultSaveInterval;
    engine::Coroutine _saveRoutine;
};

}  // namespace kor
