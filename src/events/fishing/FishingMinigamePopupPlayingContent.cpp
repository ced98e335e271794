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
    if (rect == nullptr) return;
    rect->SetAnchorMin({from / 100.0f, 0});
    rect->SetAnchorMax({to / 100.0f, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace

void FishingMinigamePopupPlayingContent::Initialize(FishingMinigame& minigame) {
    Deinitialize();
    _minigame = &minigame;
    _minigameAlive = minigame.Lifetime();
    _minigame->StartedEvent += _startedHandler;
    _minigame->FishCaughtEvent += _caughtHandler;
    _minigame->FinishedEvent += _finishedHandler;
    _minigame->Area().AreaMovedEvent += _areaHandler;
    if (_parts.ReelButton != nullptr) _parts.ReelButton->Initialize(minigame);
    ShowTimer(false);
    ShowScored(false);
    HideBanner();
    ShowMarker(false);
    _clips.clear();
    PlaceAreas();
    OnMarkerMoved(_minigame->MarkerPosition());
    _countdown = StartCoroutine(Countdown());
}

void FishingMinigamePopupPlayingContent::Deinitialize() {
    Stop(_countdown);
    Stop(_timer);
    Stop(_scored);
    Stop(_end);
    if (_parts.ReelButton != nullptr) _parts.ReelButton->Deinitialize();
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

void FishingMinigamePopupPlayingContent::Stop(engine::Coroutine& routine) {
    if (routine.IsRunning()) StopCoroutine(routine);
    routine = engine::Coroutine();
}

engine::Routine FishingMinigamePopupPlayingContent::Countdown() {
    ShowBanner();
    for (int second = CountdownSeconds; second >= 1; --second) {
        SetBannerText(Localization::Integer(static_cast<std::int32_t>(second)));
        Play(Clip::FishingCountdown);
        co_yield engine::WaitForSecondsRealtime(CountdownInterval);
    }
    Play(Clip::FishingCountdownFinished);
    SetBannerText(Localization::Key("fishing_countdown_start"));
    co_yield engine::WaitForSecondsRealtime(CountdownInterval);
    HideBanner();
    if (FishingMinigame* minigame = Minigame()) minigame->StartPlaying();
}

void FishingMinigamePopupPlayingContent::OnStarted() {
    Stop(_timer);
    _timer = StartCoroutine(TimerRoutine());
}

engine::Routine FishingMinigamePopupPlayingContent::TimerRoutine() {
    ShowTimer(true);
    ShowMarker(true);
    while (Minigame() != nullptr) {
        const double left = Minigame()->TimeLeft();
        if (left <= 0) {
            ShowMarker(false);
            co_return;
        }
        const int seconds = static_cast<int>(std::ceil(left));
        char text[16];
        std::snprintf(text, sizeof text, "%02d", seconds);
        SetTimerText(text);
        if (seconds < TimerSoundSeconds) Play(Clip::FishingTimer);
        co_yield engine::WaitForSecondsRealtime(1.0f);
    }
}

void FishingMinigamePopupPlayingContent::OnFishCaught(std::int32_t amount) {
    Stop(_scored);
    _scored = StartCoroutine(ScoredRoutine(amount));
    if (amount == 1)
        Play(Clip::FishingCatchOne);
    else if (amount == 0)
        Play(Clip::FishingCatchNone);
    else
        Play(Clip::FishingCatchTwo);
}

engine::Routine FishingMinigamePopupPlayingContent::ScoredRoutine(std::int32_t amount) {
    ILocalizedStringPtr text = Localization::Key(amount == 0 ? "miss" : amount == 1 ? "good_exclamation" : "great");
    _scoredText = text->Translate();
    if (_parts.ScoredText != nullptr) _parts.ScoredText->SetLocalizedString(std::move(text));
    ShowScored(true);
    co_yield engine::WaitForSecondsRealtime(ScoredTextShowDuration);
    ShowScored(false);
}

void FishingMinigamePopupPlayingContent::Update() {
    if (FishingMinigame* minigame = Minigame(); minigame != nullptr && _markerShown) OnMarkerMoved(minigame->MarkerPosition());
}

void FishingMinigamePopupPlayingContent::OnMarkerMoved(float position) {
    Span(_parts.Marker, position, position);
}

void FishingMinigamePopupPlayingContent::PlaceAreas() {
    const FishingMinigame* minigame = Minigame();
    if (minigame == nullptr) return;
    const FishingMinigameArea& area = minigame->Area();
    Span(_parts.GreenArea, area.GreenAreaStartPercentage(), area.GreenAreaEndPercentage());
    Span(_parts.YellowArea, area.YellowAreaStartPercentage(), area.YellowAreaEndPercentage());
}

void FishingMinigamePopupPlayingContent::OnFinished(std::int32_t /*score*/) {
    if (FishingMinigame* minigame = Minigame()) minigame->FinishedEvent -= _finishedHandler;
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
    HideBanner();
    ShowTimer(false);
    MinigameFinishedEvent.Invoke();
}

void FishingMinigamePopupPlayingContent::ShowBanner() {
    _bannerShown = true;
    if (_parts.BannerRoot != nullptr) _parts.BannerRoot->SetActive(true);
    if (_parts.BannerTextRoot != nullptr) _parts.BannerTextRoot->SetActive(true);
}

void FishingMinigamePopupPlayingContent::HideBanner() {
    _bannerShown = false;
    if (_parts.BannerRoot != nullptr) _parts.BannerRoot->SetActive(false);
    if (_parts.BannerTextRoot != nullptr) _parts.BannerTextRoot->SetActive(false);
}

void FishingMinigamePopupPlayingContent::SetBannerText(ILocalizedStringPtr text) {
    _bannerText = text->Translate();
    if (_parts.BannerText != nullptr) _parts.BannerText->SetLocalizedString(std::move(text));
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
    _markerShown = shown;
    if (_parts.Marker != nullptr) _parts.Marker->GetGameObject().SetActive(shown);
}

void FishingMinigamePopupPlayingContent::ShowScored(bool shown) {
    _scoredShown = shown;
    if (_parts.ScoredText != nullptr) _parts.ScoredText->GetGameObject().SetActive(shown);
}

void FishingMinigamePopupPlayingContent::Play(Clip clip) {
    _clips.push_back(clip);
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(clip);
}

}  // namespace kor
