/*
 * Binds a button to one quest through two event handlers and redraws everything from the quest
 * whenever either fires. Initialize and Deinitialize pair the subscriptions, and Draw skips any
 * part that is gone.
 */
#include "quests/views/QuestButton.h"

#include "quests/views/QuestSpriteAssetCollection.h"

namespace kor {

void QuestButton::Initialize(Quest& quest) {
    // Drops the previous quest first, so a button given a new quest, or the same one again, is not
    // subscribed twice.
    Deinitialize();
    _quest = &quest;
    _quest->StateChangedEvent += _stateHandler;
    _quest->ProgressChangedEvent += _progressHandler;
    Draw();
}

void QuestButton::Deinitialize() {
    // Makes repeated calls harmless, such as OnDestroy after an explicit Deinitialize.
    if (_quest == nullptr) return;
    _quest->StateChangedEvent -= _stateHandler;
    _quest->ProgressChangedEvent -= _progressHandler;
    _quest = nullptr;
}

void QuestButton::OnStateChanged(Quest& /*quest*/, QuestState /*state*/) { Draw(); }

void QuestButton::OnProgressChanged(std::int64_t /*oldProgress*/, std::int64_t /*newProgress*/) { Draw(); }

void QuestButton::Draw() {
    if (_quest == nullptr) return;
    if (engine::Image* icon = _icon.Get()) icon->SetSprite(QuestSpriteAssetCollection::SmallOf(_quest->SpriteType()));
    if (engine::Image* fill = _progressFill.Get()) fill->SetFillAmount(_quest->ProgressPercent());
    if (engine::GameObject* achieved = _achievedDecoration.Get())
        achieved->SetActive(_quest->State() == QuestState::Achieved);
    if (engine::GameObject* collected = _collectedDecoration.Get())
        collected->SetActive(_quest->State() == QuestState::Completed);
}

}  // namespace kor
