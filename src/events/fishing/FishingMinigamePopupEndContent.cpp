/*
 * Runs the end screen as one coroutine that waits in real seconds, while Update moves two counters
 * by unscaled delta time, so the pauses and the counting keep the same pace whatever the game's
 * time scale. Initialize clears the last run, sets the starting numbers and starts that coroutine.
 * It adds the rows, drives the counters and reveals the closing text and control, then starts a
 * second coroutine that animates random rows. Both work on _rows, so Deinitialize stops them
 * before it destroys the rows.
 */
#include "events/fishing/FishingMinigamePopupEndContent.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/ui/LayoutElement.h"
#include "localization/Localization.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

// Setting a value also cancels a count in progress, which Animate and Step have to undo by writing
// running after the call.
void FishingMinigamePopupEndContent::Counter::Set(std::int64_t v) {
    value = v;
    running = false;
    if (text != nullptr) text->SetText(Localization::Integer(v)->Translate());
}

void FishingMinigamePopupEndContent::Counter::Animate(std::int64_t start, std::int64_t end, float seconds) {
    Set(start);
    from = start;
    to = end;
    duration = seconds;
    elapsed = 0;
    // A count of zero seconds jumps straight to the end value; this also keeps Step from dividing
    // by a zero duration.
    running = seconds > 0;
    if (!running) Set(end);
}

void FishingMinigamePopupEndContent::Counter::Step(float dt) {
    if (!running) return;
    elapsed += dt;
    const float t = std::min(1.0f, elapsed / duration);
    // The cast truncates toward zero, so half is added in the direction of travel to round to the
    // nearest. Counting 10 down to 0 at t = 0.25 gives -2.5 - 0.5 = -3, so 7 is shown.
    const auto now = from + static_cast<std::int64_t>(static_cast<float>(to - from) * t + (to >= from ? 0.5f : -0.5f));
    const bool done = t >= 1.0f;
    // The last step shows the exact target, free of float rounding.
    Set(done ? to : now);
    running = !done;
}

void FishingMinigamePopupEndContent::Initialize(std::int32_t score, std::int64_t progress, std::int64_t goal) {
    Deinitialize();
    _caught.text = _parts.CaughtCounter;
    _progress.text = _parts.ProgressCounter;
    _clips.clear();
    if (_parts.GoalText != nullptr) _parts.GoalText->SetLocalizedString(Localization::Integer(goal));
    // Deinitialize leaves the counters alone, so these Set calls also stop a count left from the
    // previous run.
    _progress.Set(progress);
    _caught.Set(0);
    _animation = StartCoroutine(EndAnimation(score, progress, goal));
}

engine::Routine FishingMinigamePopupEndContent::EndAnimation(std::int32_t score, std::int64_t progress,
                                                             std::int64_t goal) {
    ShowContinue(false);
    ShowRemaining(false);
    const std::int32_t shown = std::min(score, MaxFish);
    const std::int32_t columns = std::max(1, _parts.Columns);
    // Rounds the rows up: 8 fish in 7 columns make (8 + 6) / 7 = 2 rows, 128 high with cells of
    // 64. No fish gives height 0.
    _gridHeight = _parts.CellHeight * static_cast<float>((shown + columns - 1) / columns);
    if (_parts.FishParent != nullptr)
        if (auto* layout = _parts.FishParent->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(_gridHeight);
    for (std::int32_t i = 0; i < shown; ++i) {
        if (_parts.FishParent != nullptr && _parts.Rows) {
            FishResultItem& row = _parts.Rows(*_parts.FishParent);
            row.Initialize();
            _rows.push_back(&row);
        }
        // The count lasts as long as the wait below, and the next pass starts from i + 1 exactly,
        // so a late frame does not add up.
        _caught.Animate(i, i + 1, ShowFishDelay);
        Play(Clip::FishingSplat);
        co_yield engine::WaitForSecondsRealtime(ShowFishDelay);
    }
    if (score > MaxFish) {
        const std::int32_t excess = score - MaxFish;
        // The rest is counted at the same pace per fish: a score of 40 leaves 12, counted in 0.72
        // seconds.
        const float seconds = static_cast<float>(excess) * ShowFishDelay;
        if (!_rows.empty()) _rows.back()->ShowExcessText(excess, seconds);
        _caught.Animate(MaxFish, score, seconds);
        co_yield engine::WaitForSecondsRealtime(seconds);
    }
    co_yield engine::WaitForSecondsRealtime(1.0f);
    _caught.Animate(score, 0, 1.0f);
    // Progress stops at the goal though the caught counter still empties: 8 plus 5 toward 10 gives
    // 10, and nothing remains to be shown.
    const std::int64_t newProgress = std::min(progress + score, goal);
    _progress.Animate(progress, newProgress, 1.0f);
    co_yield engine::WaitForSecondsRealtime(1.0f);
    // The wait and the counters advance separately, so the final values are set here in case the
    // last step has not run yet.
    _caught.Set(0);
    _progress.Set(newProgress);
    const std::int64_t remaining = goal - newProgress;
    if (remaining > 0) {
        ILocalizedStringPtr text =
            Localization::Format(Localization::Key("fishing_progress_remaining"), {Localization::Integer(remaining)});
        _remainingText = text->Translate();
        if (_parts.RemainingText != nullptr) _parts.RemainingText->SetLocalizedString(std::move(text));
        ShowRemaining(true);
    }
    ShowContinue(true);
    _randomFish = StartCoroutine(RandomFish());
}

engine::Routine FishingMinigamePopupEndContent::RandomFish() {
    while (!_rows.empty()) {
        co_yield engine::WaitForSecondsRealtime(engine::Random::Range(1.0f, 3.0f));
        // The rows may have been cleared during the wait, and an empty list has no index to pick.
        if (_rows.empty()) co_return;
        _rows[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_rows.size())))]->PlaySpriteAnimation();
    }
}

void FishingMinigamePopupEndContent::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    _caught.Step(dt);
    _progress.Step(dt);
}

void FishingMinigamePopupEndContent::Deinitialize() {
    if (_randomFish.IsRunning()) StopCoroutine(_randomFish);
    if (_animation.IsRunning()) StopCoroutine(_animation);
    _randomFish = engine::Coroutine();
    _animation = engine::Coroutine();
    for (FishResultItem* row : _rows) engine::Object::Destroy(row->GetGameObject());
    _rows.clear();
}

void FishingMinigamePopupEndContent::SetActive(bool active) { GetGameObject().SetActive(active); }

void FishingMinigamePopupEndContent::ShowRemaining(bool shown) {
    _remainingShown = shown;
    if (_parts.RemainingText != nullptr) _parts.RemainingText->GetGameObject().SetActive(shown);
}

void FishingMinigamePopupEndContent::ShowContinue(bool shown) {
    _continueShown = shown;
    if (_parts.ContinueControl != nullptr) _parts.ContinueControl->SetActive(shown);
}

void FishingMinigamePopupEndContent::Play(Clip clip) {
    _clips.push_back(clip);
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip);
}

}  // namespace kor
