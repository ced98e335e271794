/*
 * Keeps one save routine at a time: starting replaces a running one, and pausing or quitting stops
 * it before the blocking save, so no timed save follows until a resume.
 */
#include "model/AutoSaver.h"

#include "foundation/storage/StorageController.h"

namespace kor {

void AutoSaver::Initialize() { StartSaveRoutine(); }

void AutoSaver::ApplicationPause(bool paused) {
    if (paused) {
        LeaveGame();
    } else {
        StartSaveRoutine();
    }
}

void AutoSaver::ApplicationQuit() { LeaveGame(); }

engine::Routine AutoSaver::SaveRoutine() {
    while (true) {
        // The wait comes first: with the default interval, the first save falls 60 real seconds
        // after the start.
        co_yield engine::WaitForSecondsRealtime(_saveInterval);
        StorageController::SaveInBackground();
    }
}

void AutoSaver::Update() { StorageController::DeliverFinishedSaves(); }

void AutoSaver::StartSaveRoutine() {
    if (_saveRoutine.IsRunning()) StopCoroutine(_saveRoutine);
    _saveRoutine = StartCoroutine(SaveRoutine());
}

void AutoSaver::LeaveGame() {
    if (_saveRoutine.IsRunning()) StopCoroutine(_saveRoutine);
    _saveRoutine = {};
    // Waits for the worker's saves first, then writes the latest state here.
    StorageController::Save();
}

}  // namespace kor
