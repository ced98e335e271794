/*
 * Feeds the base timer with the seconds left until a stored end moment and writes them to the
 * label; starting and stopping stay with the base.
 */
#include "presentation/widgets/DateTimeTimerView.h"

#include "engine/core/GameObject.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/TimeSpan.h"
#include "localization/Localization.h"

namespace kor {

void DateTimeTimerView::StartTimer(DateTime endDateTime) {
    // Stored before the base starts, so a time read during the start already uses the new end.
    _endDateTime = endDateTime;
    TimerView::StartTimer();
}

void DateTimeTimerView::StopTimer() {
    _endDateTime = DateTime::MinValue;
    TimerView::StopTimer();
}

float DateTimeTimerView::TimeLeftSeconds() const {
    return static_cast<float>((_endDateTime - AntiCheatDateTime::UtcNow()).TotalSeconds());
}

void DateTimeTimerView::UpdateState() {
    GetGameObject().SetActive(_isActive);
    TimerView::UpdateState();
}

void DateTimeTimerView::UpdateTime(float timeSpan) {
    // Without a label the time is dropped silently.
    if (LocalizedText* label = _timerLabel.Get())
        label->SetLocalizedString(Localization::TimeSpan(TimeSpan::FromSeconds(timeSpan), true));
}

}  // namespace kor
