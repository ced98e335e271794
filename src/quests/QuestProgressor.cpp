/*
 * Restores, stores and moves a quest's count; the start value applies only when storage holds no
 * progress.
 */
#include "quests/QuestProgressor.h"

namespace kor {

QuestProgressor::QuestProgressor(const StorageDictionary& storage, std::int64_t startProgress)
    : _progress(storage.Get<std::int64_t>(ProgressKey, startProgress)) {}

StorageDictionary QuestProgressor::Serialize() const {
    StorageDictionary storage;
    storage.Set(ProgressKey, _progress);
    return storage;
}

void QuestProgressor::SetProgress(std::int64_t progress) {
    if (progress == _progress) return;
    const std::int64_t old = _progress;
    _progress = progress;
    // Fired after the store, so a handler reading Progress() already sees the new value.
    ProgressChangedEvent.Invoke(old, progress);
}

}  // namespace kor
