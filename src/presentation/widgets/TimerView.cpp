/*
 * Runs at most one countdown routine per label: UpdateState stops the current routine before it
 * may start another, so two can never write to the label in turn.
 */
#include "presentation/widgets/TimerView.h"

#include "engine/core/GameObject.h"

namespace kor {

void TimerView::StartTimer() {
    _isActive = true;
    UpdateState();
}

void TimerView::StopTimer() {
    _isActive = false;
    UpdateState();
}

void TimerView::OnDisable() { StopRoutine(); }

void TimerView::StopRoutine() {
    if (_timerRoutine.IsRunning()) StopCoroutine(_timerRoutine);
    _timerRoutine = {};
}

void TimerView::UpdateState() {
    StopRoutine();
    if (TimeLeftSeconds() > 0 && GetGameObject().ActiveInHierarchy()) _timerRoutine = StartCoroutine(CountdownRoutine());
}

engine::Routine TimerView::CountdownRoutine() {
    while (TimeLeftSeconds() > 0) {
        UpdateTime(TimeLeftSeconds());
        co_yield engine::WaitForSeconds(1.0f);
    }
    // The loop shows only times above zero, so the final zero is written here.
    UpdateTime(0);
}

}  // namespace kor
