// The minigame popup's playing content: the countdown banner ("3", "2", "1", then the start), the bar
// with the green and yellow areas and the sweeping marker, the reel button, the seconds left and the
// score of each tap; when the play is over a "time's up" banner, then MinigameFinishedEvent.
// Each part comes and goes with its own animation when the view gives one: the banner grows in (its
// text shows once it stands) and shrinks away, each new banner text and score pops, a catch makes
// its area (or, for a miss, the bar) flash and the marker jump, the timer pops in and out, and the
// whole screen fades at the end, which waits for these to finish.
//
// A component of the popup's view; the minigame is the fishing event's and outlives the content's
// use of it (the popup deinitialises the content before it stops the minigame).
#pragma once

#include <memory>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/messaging/Event.h"
#include "localization/LocalizedText.h"
#include "presentation/audio/Clip.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class FishingMinigame;
class FishingMinigamePopupReelButton;

class FishingMinigamePopupPlayingContent : public engine::Component {
public:
    static constexpr int CountdownSeconds = 3;
    static constexpr float CountdownInterval = 0.6f;
    static constexpr float ScoredTextShowDuration = 0.8f;
    static constexpr float TimeUpBannerShowDuration = 1.5f;
    static constexpr int TimerSoundSeconds = 3;

    // Scene side (not owned; children of the content). Any may be null.
    struct Parts {
        engine::RectTransform* GreenArea = nullptr;
        engine::RectTransform* YellowArea = nullptr;
        engine::RectTransform* Marker = nullptr;
        FishingMinigamePopupReelButton* ReelButton = nullptr;
        LocalizedText* ScoredText = nullptr;
        engine::GameObject* TimerRoot = nullptr;
        engine::Text* TimerText = nullptr;
        engine::GameObject* BannerRoot = nullptr;
        engine::GameObject* BannerTextRoot = nullptr;
        LocalizedText* BannerText = nullptr;
        // The animations (components of the parts above); none of them is required.
        tweening::Tweener* BannerTweener = nullptr;
        tweening::Tweener* BannerTextTweener = nullptr;
        tweening::Tweener* TimerTweener = nullptr;
        tweening::Tweener* ScoredTextTweener = nullptr;
        tweening::Tweener* GreenAreaTweener = nullptr;
        tweening::Tweener* YellowAreaTweener = nullptr;
        tweening::Tweener* MissTweener = nullptr;
        tweening::Tweener* MarkerTweener = nullptr;
        tweening::Tweener* CloseTweener = nullptr;
    };

    FishingMinigamePopupPlayingContent() { SetReceivesFrameCalls(true); }

    // Also hears the banner and timer animations end: played backwards, they hide their parts.
    void SetParts(Parts parts);
    // Follows the minigame and starts the countdown (the content must be shown).
    void Initialize(FishingMinigame& minigame);
    void Deinitialize();
    void SetActive(bool active);

    // The play and its end banner are over.
    Event<void()> MinigameFinishedEvent;

    // What the content shows and asked to hear, for the scene and for tests.
    const std::string& BannerTextShown() const { return _bannerText; }
    bool BannerShown() const { return _bannerShown; }
    const std::string& TimerTextShown() const { return _timerText; }
    bool TimerShown() const { return _timerShown; }
    const std::string& ScoredTextShown() const { return _scoredText; }
    bool ScoredShown() const { return _scoredShown; }
    bool MarkerShown() const { return _markerShown; }
    const std::vector<Clip>& ClipsRequested() const { return _clips; }

protected:
    // The marker follows the minigame's every frame. It is read here rather than heard through the
    // minigame's MarkerMovedEvent: a call of an event with handlers copies their list, and a play
    // moves the marker on every frame.
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown();
    engine::Routine TimerRoutine();
    engine::Routine ScoredRoutine(std::int32_t amount);
    engine::Routine EndAnimation();
    void ShowBanner();
    // Hidden at once, or (animated) once the banner has shrunk away.
    void HideBanner(bool animated);
    void HideTimer(bool animated);
    bool AnyEndAnimationPlaying() const;
    void OnBannerFinished(tweening::Tweener& tweener);
    void OnTimerFinished(tweening::Tweener& tweener);
    static void Restart(tweening::Tweener* tweener);
    void ListenToTweeners(bool listen);
    void SetBannerText(ILocalizedStringPtr text);
    void ShowTimer(bool shown);
    void SetTimerText(std::string text);
    void ShowMarker(bool shown);
    void ShowScored(bool shown);
    void PlaceAreas();
    void Play(Clip clip);
    void Stop(engine::Coroutine& routine);

    void OnStarted();
    void OnFishCaught(std::int32_t amount);
    void OnMarkerMoved(float position);
    void OnFinished(std::int32_t score);

    Parts _parts;
    // The two animations listened to, as handles: at the scene's end they may go before the content.
    engine::Handle<tweening::Tweener> _bannerTweener;
    engine::Handle<tweening::Tweener> _timerTweener;
    // The minigame shown, while it lives (the game may be released before the scene at its end).
    FishingMinigame* Minigame() const { return _minigameAlive.expired() ? nullptr : _minigame; }

    FishingMinigame* _minigame = nullptr;  // not owned
    std::weak_ptr<const bool> _minigameAlive;
    engine::Coroutine _countdown;
    engine::Coroutine _timer;
    engine::Coroutine _scored;
    engine::Coroutine _end;
    std::string _bannerText;
    bool _bannerShown = false;
    std::string _timerText;
    bool _timerShown = false;
    std::string _scoredText;
    bool _scoredShown = false;
    bool _markerShown = false;
    std::vector<Clip> _clips;

    Callback<void()> _startedHandler{Callback<void()>::Bind(this, &FishingMinigamePopupPlayingContent::OnStarted)};
    Callback<void(std::int32_t)> _caughtHandler{
        Callback<void(std::int32_t)>::Bind(this, &FishingMinigamePopupPlayingContent::OnFishCaught)};
    Callback<void(std::int32_t)> _finishedHandler{
        Callback<void(std::int32_t)>::Bind(this, &FishingMinigamePopupPlayingContent::OnFinished)};
    tweening::Tweener::FinishedPlayingEventHandler _bannerFinishedHandler{
        tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &FishingMinigamePopupPlayingContent::OnBannerFinished)};
    tweening::Tweener::FinishedPlayingEventHandler _timerFinishedHandler{
        tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &FishingMinigamePopupPlayingContent::OnTimerFinished)};
    Callback<void()> _areaHandler{Callback<void()>::Bind(this, &FishingMinigamePopupPlayingContent::PlaceAreas)};
};

}  // namespace kor
