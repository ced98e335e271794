/*
 * Shows one play from countdown to closing fade, driven by the minigame's events and four
 * coroutines. Initialize subscribes and starts the countdown, which ends by calling StartPlaying;
 * StartedEvent then runs the timer, FishCaughtEvent shows each tap's score, and FinishedEvent
 * starts the end animation, which raises MinigameFinishedEvent last. Each coroutine has its own
 * slot, stopped before it is filled again. Banner and timer hide in two steps: the animation plays
 * backwards, and its finished handler then switches the part off. The minigame may go away between
 * steps, so it is fetched through Minigame() and checked for null.
 */
#include "events/fishing/FishingMinigamePopupPlayingContent.h"

#include <cmath>
#include <cstdio>

#include "events/fishing/FishingMinigame.h"
#include "events/fishing/FishingMinigamePopupReelButton.h"
#include "localization/Localization.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

namespace {

// Spans the bar from `from` to `to` percent, full height.
void Span(engine::RectTransform* rect, float from, float to) {
    // The anchors alone set the place, as size and offset are zeroed: 30 to 45 percent gives
    // anchors 0.3 and 0.45, whatever the bar's width in pixels.
    if (rect == nullptr) return;
    rect->SetAnchorMin({from / 100.0f, 0});
    rect->SetAnchorMax({to / 100.0f, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace

void FishingMinigamePopupPlayingContent::SetParts(Parts parts) {
    // The old tweeners must be left while the handles still point to them; after the handles
    // change they could no longer be reached.
    ListenToTweeners(false);
    _parts = parts;
    _bannerTweener = engine::Handle<tweening::Tweener>(_parts.BannerTweener);
    _timerTweener = engine::Handle<tweening::Tweener>(_parts.TimerTweener);
    ListenToTweeners(true);
}

// Adds or removes both finished handlers. A tweener that is missing or already destroyed gives a
// null handle and is skipped.
void FishingMinigamePopupPlayingContent::ListenToTweeners(bool listen) {
    if (tweening::Tweener* banner = _bannerTweener.Get()) {
        if (listen)
            banner->FinishedPlaying += _bannerFinishedHandler;
        else
            banner->FinishedPlaying -= _bannerFinishedHandler;
    }
    if (tweening::Tweener* timer = _timerTweener.Get()) {
        if (listen)
            timer->FinishedPlaying += _timerFinishedHandler;
        else
            timer->FinishedPlaying -= _timerFinishedHandler;
    }
}

void FishingMinigamePopupPlayingContent::OnDestroy() {
    Deinitialize();
    ListenToTweeners(false);
}

void FishingMinigamePopupPlayingContent::Restart(tweening::Tweener* tweener) {
    if (tweener == nullptr) return;
    // Stopped and reset first, so an animation caught halfway, as by two quick taps, starts over
    // from its beginning.
    tweener->StopIfPlaying();
    tweener->Reset(false);
    tweener->Play();
}

void FishingMinigamePopupPlayingContent::Initialize(FishingMinigame& minigame) {
    // Drops the previous play first, so initialising twice does not leave a handler subscribed
    // twice.
    Deinitialize();
    _minigame = &minigame;
    _minigameAlive = minigame.Lifetime();
    _minigame->StartedEvent += _startedHandler;
    _minigame->FishCaughtEvent += _caughtHandler;
    _minigame->FinishedEvent += _finishedHandler;
    _minigame->Area().AreaMovedEvent += _areaHandler;
    if (_parts.ReelButton != nullptr) _parts.ReelButton->Initialize(minigame);
    // Everything left over from an earlier play is hidden at once, without its closing animation.
    HideTimer(false);
    ShowScored(false);
    HideBanner(false);
    ShowMarker(false);
    // A screen faded out by the last play's end comes back.
    if (_parts.CloseTweener != nullptr) _parts.CloseTweener->StopAndReset(false);
    _clips.clear();
    // The areas already have their place, and AreaMovedEvent tells only of later moves, so the
    // first layout is done by hand. The marker gets its start position the same way, since Update
    // skips it while hidden.
    PlaceAreas();
    OnMarkerMoved(_minigame->MarkerPosition());
    _countdown = StartCoroutine(Countdown());
}

void FishingMinigamePopupPlayingContent::Deinitialize() {
    // All routines stop before the minigame is let go, so none of them resumes for a play that is
    // over.
    Stop(_countdown);
    Stop(_timer);
    Stop(_scored);
    Stop(_end);
    if (_parts.ReelButton != nullptr) _parts.ReelButton->Deinitialize();
    // Fetched before the fields are cleared, as Minigame() reads both of them. If the minigame is
    // already gone there is nothing to unsubscribe from.
    FishingMinigame* minigame = Minigame();
    _minigame = nullptr;
    _minigameAlive.reset();
    if (minigame == nullptr) return;
    minigame->StartedEvent -= _startedHandler;
    minigame->FishCaughtEvent -= _caughtHandler;
    minigame->FinishedEvent -= _finishedHandler;
    minigame->Area().AreaMovedEvent -= _areaHandler;
}

void FishingMinigamePopupPlayingContent::SetActive(bool active) { GetGameObject().SetActive(active); }

// Also accepts a slot that was never started or has finished, and leaves it empty.
void FishingMinigamePopupPlayingContent::Stop(engine::Coroutine& routine) {
    if (routine.IsRunning()) StopCoroutine(routine);
    routine = engine::Coroutine();
}

engine::Routine FishingMinigamePopupPlayingContent::Countdown() {
    ShowBanner();
    // Shows 3, 2 and 1 for 0.6 seconds each, then the start text for another 0.6, so play begins
    // about 2.4 seconds after the countdown does. The waits use real time, so the game's time
    // scale does not stretch them.
    for (int second = CountdownSeconds; second >= 1; --second) {
        SetBannerText(Localization::Integer(static_cast<std::int32_t>(second)));
        Play(Clip::FishingCountdown);
        co_yield engine::WaitForSecondsRealtime(CountdownInterval);
    }
    Play(Clip::FishingCountdownFinished);
    SetBannerText(Localization::Key("fishing_countdown_start"));
    co_yield engine::WaitForSecondsRealtime(CountdownInterval);
    HideBanner(true);
    // Called while the banner is still shrinking; the play does not wait for that animation.
    if (FishingMinigame* minigame = Minigame()) minigame->StartPlaying();
}

void FishingMinigamePopupPlayingContent::OnStarted() {
    Stop(_timer);
    _timer = StartCoroutine(TimerRoutine());
}

engine::Routine FishingMinigamePopupPlayingContent::TimerRoutine() {
    ShowTimer(true);
    Restart(_parts.TimerTweener);
    ShowMarker(true);
    // Checked again after every one-second wait, because the minigame may have been released
    // meanwhile.
    while (Minigame() != nullptr) {
        const double left = Minigame()->TimeLeft();
        // Ends only the display. The end animation is started by the minigame's FinishedEvent, not
        // from here.
        if (left <= 0) {
            ShowMarker(false);
            co_return;
        }
        // Rounded up, so 9.2 seconds left reads "10" and 0.3 reads "01"; "00" appears only when
        // EndAnimation sets it.
        const int seconds = static_cast<int>(std::ceil(left));
        char text[16];
        std::snprintf(text, sizeof text, "%02d", seconds);
        SetTimerText(text);
        // Strictly below 3, so the sound comes at 2 and 1 but not at 3.
        if (seconds < TimerSoundSeconds) Play(Clip::FishingTimer);
        co_yield engine::WaitForSecondsRealtime(1.0f);
    }
}

void FishingMinigamePopupPlayingContent::OnFishCaught(std::int32_t amount) {
    // A score still showing is cut off first; otherwise its routine would hide the new text before
    // its 0.8 seconds are up.
    Stop(_scored);
    _scored = StartCoroutine(ScoredRoutine(amount));
    Restart(_parts.MarkerTweener);
    // 1 is a catch in the green area and 0 a miss; any other amount is treated as the yellow area.
    if (amount == 1) {
        Play(Clip::FishingCatchOne);
        Restart(_parts.GreenAreaTweener);
    } else if (amount == 0) {
        Play(Clip::FishingCatchNone);
        Restart(_parts.MissTweener);
    } else {
        Play(Clip::FishingCatchTwo);
        Restart(_parts.YellowAreaTweener);
    }
}

engine::Routine FishingMinigamePopupPlayingContent::ScoredRoutine(std::int32_t amount) {
    ILocalizedStringPtr text = Localization::Key(amount == 0 ? "miss" : amount == 1 ? "good_exclamation" : "great");
    // The plain string is taken before the pointer is moved into the text component; afterwards
    // text would be empty.
    _scoredText = text->Translate();
    if (_parts.ScoredText != nullptr) _parts.ScoredText->SetLocalizedString(std::move(text));
    ShowScored(true);
    Restart(_parts.ScoredTextTweener);
    co_yield engine::WaitForSecondsRealtime(ScoredTextShowDuration);
    ShowScored(false);
}

void FishingMinigamePopupPlayingContent::Update() {
    // A hidden marker is left where it is, so nothing is laid out during the countdown or the end
    // banner.
    if (FishingMinigame* minigame = Minigame(); minigame != nullptr && _markerShown) OnMarkerMoved(minigame->MarkerPosition());
}

void FishingMinigamePopupPlayingContent::OnMarkerMoved(float position) {
    // Both edges are the same percent, so the rect shrinks to a line at the marker's position.
    Span(_parts.Marker, position, position);
}

// Runs from Initialize and on each AreaMovedEvent, reading the bounds afresh each time.
void FishingMinigamePopupPlayingContent::PlaceAreas() {
    const FishingMinigame* minigame = Minigame();
    if (minigame == nullptr) return;
    const FishingMinigameArea& area = minigame->Area();
    Span(_parts.GreenArea, area.GreenAreaStartPercentage(), area.GreenAreaEndPercentage());
    Span(_parts.YellowArea, area.YellowAreaStartPercentage(), area.YellowAreaEndPercentage());
}

void FishingMinigamePopupPlayingContent::OnFinished(std::int32_t /*score*/) {
    // Unsubscribed at the first finish, so a second one could not start the end animation over.
    if (FishingMinigame* minigame = Minigame()) minigame->FinishedEvent -= _finishedHandler;
    // The timer routine must not wake up later and write over the "00". As this can stop it before
    // it hides the marker, EndAnimation hides it too.
    Stop(_timer);
    Stop(_end);
    _end = StartCoroutine(EndAnimation());
}

engine::Routine FishingMinigamePopupPlayingContent::EndAnimation() {
    ShowMarker(false);
    SetTimerText("00");
    Play(Clip::FishingTimesUp);
    ShowBanner();
    SetBannerText(Localization::Key("fishing_times_up"));
    co_yield engine::WaitForSecondsRealtime(TimeUpBannerShowDuration);
    HideBanner(true);
    HideTimer(true);
    if (_parts.CloseTweener != nullptr) {
        _parts.CloseTweener->StopIfPlaying();
        _parts.CloseTweener->Reset(false);
        _parts.CloseTweener->Play();
    }
    while (AnyEndAnimationPlaying()) co_yield nullptr;
    // Comes last because the popup answers by switching this content off and showing the end
    // content. Without any animations it follows directly after the 1.5 seconds of the banner.
    MinigameFinishedEvent.Invoke();
}

// Only the banner, timer and closing fade hold up the end; a score or area animation still running
// does not.
bool FishingMinigamePopupPlayingContent::AnyEndAnimationPlaying() const {
    for (const tweening::Tweener* tweener : {_parts.BannerTweener, _parts.TimerTweener, _parts.CloseTweener})
        if (tweener != nullptr && tweener->IsPlaying()) return true;
    return false;
}

void FishingMinigamePopupPlayingContent::ShowBanner() {
    _bannerShown = true;
    if (_parts.BannerRoot != nullptr) _parts.BannerRoot->SetActive(true);
    tweening::Tweener* tweener = _bannerTweener.Get();
    // Without an animation the text stands with the banner; with one, once the banner has grown.
    if (_parts.BannerTextRoot != nullptr) _parts.BannerTextRoot->SetActive(tweener == nullptr);
    // When this animation ends, OnBannerFinished shows the text.
    Restart(tweener);
}

void FishingMinigamePopupPlayingContent::HideBanner(bool animated) {
    tweening::Tweener* tweener = _bannerTweener.Get();
    // Only a banner that is showing shrinks away; without an animation, or when already hidden, it
    // is switched off directly below.
    if (animated && tweener != nullptr && _bannerShown) {
        tweener->StopIfPlaying();
        tweener->Reset(true);
        tweener->PlayReverse();
        // _bannerShown stays true while the banner shrinks. OnBannerFinished then calls back with
        // animated false, which clears it.
        return;
    }
    if (tweener != nullptr) tweener->StopIfPlaying();
    _bannerShown = false;
    if (_parts.BannerRoot != nullptr) _parts.BannerRoot->SetActive(false);
    if (_parts.BannerTextRoot != nullptr) _parts.BannerTextRoot->SetActive(false);
}

void FishingMinigamePopupPlayingContent::OnBannerFinished(tweening::Tweener& tweener) {
    // The same handler hears both directions: backwards means the banner has shrunk and can go,
    // forwards that it has grown and can take its text.
    if (tweener.IsPlaybackReversed()) {
        HideBanner(false);
    } else if (_parts.BannerTextRoot != nullptr) {
        _parts.BannerTextRoot->SetActive(true);
        // The pop started by SetBannerText may have run while the text was still hidden, so it is
        // played again now.
        Restart(_parts.BannerTextTweener);
    }
}

void FishingMinigamePopupPlayingContent::HideTimer(bool animated) {
    tweening::Tweener* tweener = _timerTweener.Get();
    // Works like HideBanner: the timer counts as shown until the backwards animation ends and
    // OnTimerFinished switches it off.
    if (animated && tweener != nullptr && _timerShown) {
        tweener->StopIfPlaying();
        tweener->Reset(true);
        tweener->PlayReverse();
        return;
    }
    if (tweener != nullptr) tweener->StopIfPlaying();
    ShowTimer(false);
}

void FishingMinigamePopupPlayingContent::OnTimerFinished(tweening::Tweener& tweener) {
    if (tweener.IsPlaybackReversed()) ShowTimer(false);
}

void FishingMinigamePopupPlayingContent::SetBannerText(ILocalizedStringPtr text) {
    // Translated before the move below, which empties the pointer. The string is kept even when
    // the view has no text component.
    _bannerText = text->Translate();
    if (_parts.BannerText != nullptr) _parts.BannerText->SetLocalizedString(std::move(text));
    Restart(_parts.BannerTextTweener);
}

void FishingMinigamePopupPlayingContent::ShowTimer(bool shown) {
    _timerShown = shown;
    if (_parts.TimerRoot != nullptr) _parts.TimerRoot->SetActive(shown);
}

void FishingMinigamePopupPlayingContent::SetTimerText(std::string text) {
    _timerText = std::move(text);
    if (_parts.TimerText != nullptr) _parts.TimerText->SetText(_timerText);
}

void FishingMinigamePopupPlayingContent::ShowMarker(bool shown) {
    // Update reads this flag, so showing the marker also makes it follow the minigame again.
    _markerShown = shown;
    if (_parts.Marker != nullptr) _parts.Marker->GetGameObject().SetActive(shown);
}

void FishingMinigamePopupPlayingContent::ShowScored(bool shown) {
    _scoredShown = shown;
    if (_parts.ScoredText != nullptr) _parts.ScoredText->GetGameObject().SetActive(shown);
}

void FishingMinigamePopupPlayingContent::Play(Clip clip) {
    // Recorded before the audio check, so ClipsRequested lists the clip even when no audio manager
    // is available.
    _clips.push_back(clip);
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip);
}

}  // namespace kor
