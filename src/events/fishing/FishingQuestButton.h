// The heads-up display's button of the running fishing quest: the quest's picture and progress (as
// every quest button), the time to its end, and a short attention bump played three times whenever
// it is shown anew. A tap opens the fishing quest popup.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/DateTimeTimerView.h"
#include "quests/views/QuestButton.h"

namespace kor {

class FishingEvent;

class FishingQuestButton final : public QuestButton {
public:
    static constexpr std::int32_t TotalTweenerPlays = 3;

    // Scene side (not owned; either may be null).
    void SetTimer(DateTimeTimerView* timer) { _timer = timer; }
    void SetAttentionTweener(tweening::Tweener* tweener);

    // The event is not owned; it outlives the button or sees it deinitialised first.
    void Initialize(FishingEvent& fishingEvent);
    void Deinitialize() override;
    void OnClicked() override;

    std::int32_t TweenerPlays() const { return _plays; }
    bool TimerRunning() const { return _timerRunning; }

protected:
    void OnDestroy() override;

private:
    void OnQuestAchieved();
    void OnTweenerFinished(tweening::Tweener& tweener);

    FishingEvent* _fishingEvent = nullptr;  // not owned
    engine::Handle<DateTimeTimerView> _timer;
    engine::Handle<tweening::Tweener> _tweener;
    std::int32_t _plays = 0;
    bool _timerRunning = false;
    Callback<void()> _achievedHandler{Callback<void()>::Bind(this, &FishingQuestButton::OnQuestAchieved)};
    tweening::Tweener::FinishedPlayingEventHandler _tweenerHandler{
        tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &FishingQuestButton::OnTweenerFinished)};
};

}  // namespace kor
