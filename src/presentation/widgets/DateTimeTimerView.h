// A countdown label to a UTC moment on the trusted clock: it shows the time left in its two largest
// units (the second hidden when zero; empty at zero), once a second. Its object shows exactly while
// the timer is meant to run.
#pragma once

#include "engine/core/Handle.h"
#include "foundation/values/DateTime.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/TimerView.h"

namespace kor {

class DateTimeTimerView final : public TimerView {
public:
    void SetTimerLabel(LocalizedText* label) { _timerLabel = label; }

    void StartTimer(DateTime endDateTime);
    using TimerView::StartTimer;
    // The end becomes the earliest moment, and the timer stops.
    void StopTimer() override;

    // The end minus the trusted now, negative once passed.
    float TimeLeftSeconds() const override;

protected:
    void UpdateState() override;
    void UpdateTime(float timeSpan) override;

private:
    engine::Handle<LocalizedText> _timerLabel;
    DateTime _endDateTime = DateTime::MinValue;
};

}  // namespace kor
