/*
 * Binds the heads-up button to one fishing event at a time and runs its end timer and attention
 * bump. Initialize subscribes to the event and starts both; the tweener's finished event then
 * drives the repeats, and the quest's achievement stops the timer.
 */
#include "events/fishing/FishingQuestButton.h"

#include "events/fishing/FishingEvent.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

void FishingQuestButton::SetAttentionTweener(tweening::Tweener* tweener) {
    // The replaced tweener must lose the handler, or its finishes would still count as plays of
    // the new one.
    if (tweening::Tweener* old = _tweener.Get()) old->FinishedPlaying -= _tweenerHandler;
    _tweener = engine::Handle<tweening::Tweener>(tweener);
    if (tweener != nullptr) tweener->FinishedPlaying += _tweenerHandler;
}

void FishingQuestButton::Initialize(FishingEvent& fishingEvent) {
    // Drops an earlier event's subscription even when the new event has no quest, which leaves the
    // button unbound.
    Deinitialize();
    SpecialQuest* quest = fishingEvent.FishingQuest();
    if (quest == nullptr) return;
    // The base's initialisation deinitialises first: the event is kept after it.
    QuestButton::Initialize(quest->Quest());
    _fishingEvent = &fishingEvent;
    _fishingEvent->QuestAchievedEvent += _achievedHandler;
    if (AntiCheatDateTime::UtcNow() < quest->EndTime()) {
        if (DateTimeTimerView* timer = _timer.Get()) timer->StartTimer(quest->EndTime());
        _timerRunning = true;
    }
    _plays = 0;
    if (tweening::Tweener* tweener = _tweener.Get()) {
        tweener->StopAndReset(false);
        tweener->Play();
    }
}

void FishingQuestButton::OnTweenerFinished(tweening::Tweener& tweener) {
    ++_plays;
    // Initialize starts the first play; finishes 1 and 2 start another, and finish 3 fails 3 < 3
    // and ends the run.
    if (_plays < TotalTweenerPlays) tweener.Play();
}

void FishingQuestButton::OnQuestAchieved() {
    if (DateTimeTimerView* timer = _timer.Get()) timer->StopTimer();
    _timerRunning = false;
}

void FishingQuestButton::OnClicked() {
    if (_fishingEvent != nullptr) _fishingEvent->OpenQuestPopup();
}

void FishingQuestButton::Deinitialize() {
    // Needs the pointer, so it comes before the reset; a repeated call finds null and skips it.
    if (_fishingEvent != nullptr) _fishingEvent->QuestAchievedEvent -= _achievedHandler;
    _fishingEvent = nullptr;
    QuestButton::Deinitialize();
}

void FishingQuestButton::OnDestroy() {
    if (tweening::Tweener* tweener = _tweener.Get()) tweener->FinishedPlaying -= _tweenerHandler;
    QuestButton::OnDestroy();
}

}  // namespace kor
