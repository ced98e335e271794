// The special quest popup and the fishing minigame popup over a running fishing event, on the
// harness's frames: what they show and what their buttons do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

#include "FishingTestSupport.h"
#include "events/fishing/FishingMinigamePopup.h"
#include "events/fishing/FishingMinigamePopupReelButton.h"
#include "events/fishing/FishingMinigamePopupRequest.h"
#include "events/fishing/SpecialQuestPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"

namespace kor {
namespace {

using testing::FishingTest;

// Both popups sit on a canvas of their own below a PopupManagerView, and the tests drive them in
// two ways: through Event() and Popups(), as the game would, or by calling their click handlers
// directly. The fixture steps real frames in between, since opening, closing and counting take
// frames to show.
class FishingPopupsTest : public FishingTest {
protected:
    void SetUp() override {
        // The base set-up goes first, because State(), Popups() and Event() used below come from
        // it.
        FishingTest::SetUp();
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        _quest = &SpecialQuestPopup::Create(canvas);
        _quest->SetGameState(&State());
        _minigame = &FishingMinigamePopup::Create(canvas);
        // Both popups are added before the view is initialized with the popup manager, so that it
        // knows them when the first request arrives.
        _view->AddPopup(*_quest);
        _view->AddPopup(*_minigame);
        _view->Initialize(Popups(), nullptr);
        NewEvent();
        // This has to follow NewEvent(), as the popup is handed the event that call makes. The
        // quest popup gets the game state instead, so it is set up before there is an event.
        _minigame->SetFishingEvent(&Event());
    }
    // The scene goes before the game.
    void TearDown() override {
        // Popups still open at the end of a test are closed while the game exists, and one frame
        // lets the closing run before the base class takes the game down.
        Popups().CloseAllPopups(true);
        Harness().Step();
        FishingTest::TearDown();
    }
    void Frames(double seconds) { Harness().RunFor(seconds); }

    // The minigame popup opened for a started quest's minigame, as a spot opens it.
    FishingMinigamePopup& OpenMinigame() {
        // The rod pays the quest's start cost of 1, so the rod balance ends where it was before
        // the call. Without it the quest could not start.
        Earn("FishingRod", 1);
        EXPECT_TRUE(Event().FishingQuest()->StartQuest());
        // The request carries the minigame just started. The popup is open two frames later, still
        // on its start screen: the play itself waits for OnStartClicked().
        Popups().RequestPopup(std::make_shared<FishingMinigamePopupRequest>(Event().StartMinigame()));
        Harness().Step(2);
        return *_minigame;
    }
    // Both accessors go through _minigame, so they may not be used once the scene is destroyed and
    // the pointer is cleared.
    FishingMinigamePopupPlayingContent& Playing() { return *_minigame->GetParts().PlayingContent; }
    FishingMinigamePopupEndContent& End() { return *_minigame->GetParts().EndContent; }

    // These pointers own nothing. The objects belong to the scene, and a test that destroys the
    // scene sets them back to null.
    PopupManagerView* _view = nullptr;
    SpecialQuestPopup* _quest = nullptr;
    FishingMinigamePopup* _minigame = nullptr;
};

TEST_F(FishingPopupsTest, TheQuestPopupOffersAWaitingQuestForItsStartCost) {
    Earn("FishingRod", 1);
    // Earning a rod and spending it again leaves a balance of 0 with the event active, so the
    // popup can be seen offering a quest the player cannot pay for.
    State().SpendCurrencies(Currencies("FishingRod", Decimal(1)), CurrenciesSpentReason::SpecialQuest);
    ASSERT_TRUE(Event().IsActive());
    Event().OpenQuestPopup();
    Harness().Step(2);
    ASSERT_TRUE(_quest->IsOpen());
    EXPECT_EQ(_quest->AnalyticsScreenName(), "special_quest_fishing");
    EXPECT_FALSE(_quest->StartInteractable());
    EXPECT_TRUE(_quest->InactiveGroupShown());
    EXPECT_EQ(_quest->FishingRodsText(), "0");
    EXPECT_EQ(_quest->CostText(), "1");
    // A waiting quest shows its full 1800 seconds. The expected text is built with the same
    // localization call, so the test does not depend on how a time span is written.
    EXPECT_EQ(_quest->TimerText(), Localization::TimeSpan(TimeSpan::FromSeconds(1800), true)->Translate());
    Popups().CloseAllPopups(true);
    Harness().Step();

    // From the balance of 0 this makes 2 rods, and starting takes 1, which leaves the 1 checked at
    // the end. The 30 frames after the click give the popup time to close.
    Earn("FishingRod", 2);
    Event().OpenQuestPopup();
    Harness().Step(2);
    EXPECT_TRUE(_quest->StartInteractable());
    EXPECT_EQ(_quest->FishingRodsText(), "2");
    _quest->OnStartClicked();
    Harness().Step(30);
    EXPECT_FALSE(_quest->IsOpen());
    EXPECT_TRUE(Event().FishingQuest()->IsActive());
    EXPECT_EQ(Balance("FishingRod"), Decimal(1));
}

// The start price is part of the start button, as the kit's price buttons show one: the rod's icon
// and the amount inside the button, before its label in the reading direction (from the right in
// Farsi), and each text inside its box.
TEST_F(FishingPopupsTest, TheStartPriceSitsOnTheStartButtonIconFirstInEitherReadingDirection) {
    Earn("FishingRod", 2);
    struct Bounds {
        float left, right, bottom, top;
        float Middle() const { return (left + right) / 2; }
    };
    auto bounds = [](const engine::GameObject& object) {
        engine::Vector3 c[4];
        // Corner 0 is the bottom left and corner 2 the top right, so these two are enough for a
        // box that is not rotated.
        object.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return Bounds{c[0].x, c[2].x, c[0].y, c[2].y};
    };
    // The first object of that name under the parent, at any depth.
    std::function<const engine::Transform*(const engine::Transform&, std::string_view)> below =
        [&below](const engine::Transform& parent, std::string_view name) -> const engine::Transform* {
        // The search goes depth first and compares a child before its descendants, so siblings
        // further on are reached after the whole branch before them. It is a std::function because
        // a lambda cannot name itself while its type is still being deduced.
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            const engine::Transform& child = parent.GetChild(i);
            if (child.GetGameObject().Name() == name) return &child;
            if (const engine::Transform* deeper = below(child, name)) return deeper;
        }
        return nullptr;
    };
    auto named = [&below](const engine::GameObject& parent, const char* name) -> const engine::GameObject& {
        const engine::Transform* child = below(parent.GetTransform(), name);
        // An ASSERT cannot be used in a lambda that returns a value. A missing name is recorded as
        // a failure, and the parent is returned so that the measuring goes on without a null
        // pointer.
        EXPECT_NE(child, nullptr) << name;
        return child != nullptr ? child->GetGameObject() : parent;
    };
    for (const char* language : {"English", "Farsi"}) {
        SCOPED_TRACE(language);
        // The language is switched while the popup is closed, so that it opens and lays itself out
        // in the new one.
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == language) Localization::SetCurrentCulture(culture);
        Event().OpenQuestPopup();
        Harness().Step(3);
        ASSERT_TRUE(_quest->IsOpen());
        const engine::GameObject& button = named(_quest->GetGameObject(), "StartButton");
        const Bounds face = bounds(button);
        const Bounds icon = bounds(named(button, "CostIcon"));
        const Bounds cost = bounds(named(button, "Cost"));
        const Bounds label = bounds(named(button, "Label"));
        for (const Bounds& part : {icon, cost}) {
            EXPECT_GE(part.left, face.left - 0.5f);
            EXPECT_LE(part.right, face.right + 0.5f);
            EXPECT_GE(part.bottom, face.bottom - 0.5f);
            EXPECT_LE(part.top, face.top + 0.5f);
        }
        const bool fromTheRight = std::string(language) == "Farsi";
        // The order is compared as a truth value, so one line covers both languages: in English
        // the icon is left of the amount and the amount left of the label, in Farsi both
        // comparisons turn false.
        EXPECT_EQ(icon.Middle() < cost.Middle(), !fromTheRight);
        EXPECT_EQ(cost.Middle() < label.Middle(), !fromTheRight);
        for (const char* name : {"Cost", "Label"}) {
            // The lookup returns const objects, but laying out the text changes it. The layout is
            // forced so that the measured size belongs to the text as it is now.
            auto* text = const_cast<engine::Text*>(named(button, name).GetComponent<engine::Text>());
            ASSERT_NE(text, nullptr);
            text->ForceLayout();
            const engine::Rect box = text->GetGameObject().GetComponent<engine::RectTransform>()->GetRect();
            EXPECT_LE(text->TextBlockSize().x, box.width + 1) << name << " \"" << text->GetText() << "\"";
        }
        // The popup has to be closed before the next round, which changes the language and opens
        // it again.
        Popups().CloseAllPopups(true);
        Harness().Step();
    }
    // The current culture is shared by the whole process, and other tests here compare English
    // texts, so it is put back.
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
}

TEST_F(FishingPopupsTest, TheQuestPopupCountsARunningQuestDownAndClosesAtItsExpiry) {
    Earn("FishingRod", 1);
    ASSERT_TRUE(Event().FishingQuest()->StartQuest());
    Frames(10);
    Event().OpenQuestPopup();
    Harness().Step(2);
    EXPECT_FALSE(_quest->InactiveGroupShown());
    // Read at most a second ago.
    const auto recent = [this] {
        // The label is not refreshed on every frame, so it may lag behind the quest's own clock.
        // With 1789 seconds left, the text for 1789 and the text for 1790 both pass.
        const TimeSpan left = Event().FishingQuest()->TimeLeft();
        const std::string text = _quest->TimerText();
        return text == Localization::TimeSpan(left, true)->Translate() ||
               text == Localization::TimeSpan(left + TimeSpan::FromSeconds(1), true)->Translate();
    };
    const std::string first = _quest->TimerText();
    EXPECT_TRUE(recent()) << first;
    // Slightly more than a second makes sure that the shown second has changed, wherever in the
    // second the first reading fell.
    Frames(1.05);
    EXPECT_NE(_quest->TimerText(), first);
    EXPECT_TRUE(recent()) << _quest->TimerText();
    // Ten seconds and more of the quest's 1800 are gone already, so this runs past its expiry with
    // the popup open.
    Play(1800);
    Harness().Step(30);
    EXPECT_FALSE(_quest->IsOpen());
}

TEST_F(FishingPopupsTest, APlayCountsDownTicksAtTwoAndOneAndEndsOnTheEndScreen) {
    FishingMinigamePopup& popup = OpenMinigame();
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.StartShown());
    EXPECT_FALSE(popup.PlayingShown());
    popup.OnStartClicked();
    EXPECT_TRUE(popup.PlayingShown());
    EXPECT_EQ(Playing().BannerTextShown(), "3");
    // The banner grows in first; its text shows once it stands.
    engine::Transform* banner = Playing().GetGameObject().GetTransform().Find("Banner");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->Find("BannerTextRoot"), nullptr);
    engine::GameObject* bannerText = &banner->Find("BannerTextRoot")->GetGameObject();
    EXPECT_FALSE(bannerText->ActiveSelf());
    Frames(0.3);
    EXPECT_TRUE(bannerText->ActiveSelf());
    Frames(0.31);
    // The time since the click is now 0.61 s. It is 1.81 s at "Start!" and 2.42 s when the play
    // runs, each just past a multiple of 0.6 s: the first, the third and the fourth.
    EXPECT_EQ(Playing().BannerTextShown(), "2");
    Frames(1.2);
    EXPECT_EQ(Playing().BannerTextShown(), "Start!");
    EXPECT_FALSE(Event().CurrentMinigame()->IsPlaying());
    Frames(0.61);
    ASSERT_TRUE(Event().CurrentMinigame()->IsPlaying());
    // The play starts as the banner shrinks away.
    EXPECT_TRUE(Playing().BannerShown());
    Frames(0.3);
    EXPECT_FALSE(Playing().BannerShown());
    EXPECT_TRUE(Playing().MarkerShown());
    // The seconds shown, and the tick heard with each, to the end.
    std::vector<std::string> shown;
    std::vector<std::size_t> ticksAt;
    // Counts the timer clips requested so far, so the numbers kept beside the texts are running
    // totals.
    const auto ticks = [this] {
        const auto& clips = Playing().ClipsRequested();
        return static_cast<std::size_t>(std::count(clips.begin(), clips.end(), Clip::FishingTimer));
    };
    while (Event().CurrentMinigame()->IsPlaying()) {
        // A text is stored when it differs from the last one, together with the ticks heard by
        // then. The loop ends with the play, so "00" never gets into the list.
        if (shown.empty() || shown.back() != Playing().TimerTextShown()) {
            shown.push_back(Playing().TimerTextShown());
            ticksAt.push_back(ticks());
        }
        Harness().Step();
    }
    // The checks below index from the end, and with fewer than three entries the unsigned
    // subtraction would wrap around.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "15");
    EXPECT_EQ(shown[shown.size() - 3], "03");
    EXPECT_EQ(shown[shown.size() - 2], "02");
    EXPECT_EQ(shown.back(), "01");
    // The totals 0, 1 and 2 at "03", "02" and "01" put one tick on each of the last two seconds.
    // The count after the end is still 2, so "00" is silent.
    EXPECT_EQ(ticksAt[shown.size() - 3], 0u);
    EXPECT_EQ(ticksAt[shown.size() - 2], 1u);
    EXPECT_EQ(ticksAt.back(), 2u);
    Harness().Step();
    EXPECT_EQ(Playing().BannerTextShown(), "Time's up!");
    EXPECT_EQ(Playing().TimerTextShown(), "00");
    EXPECT_EQ(ticks(), 2u);
    // The end screen waits until the banner, the timer and the playing screen have gone.
    Frames(1.6);
    EXPECT_FALSE(popup.EndShown());
    EXPECT_TRUE(Playing().TimerShown());
    Frames(0.3);
    EXPECT_TRUE(popup.EndShown());
    EXPECT_FALSE(Playing().BannerShown());
    // Three seconds let the end screen finish its counting. Nothing was caught in this play, so
    // the quest's goal is still ahead and the remaining text is shown.
    Frames(3);
    EXPECT_TRUE(End().ContinueShown());
    EXPECT_TRUE(End().RemainingShown());
}

// The game is released before its scene when it quits: a minigame popup open then, mid-play, lets go
// of the minigame that went with the event without touching it, on the frames that follow as when
// the scene is destroyed (a quit in the middle of a play crashed here).
TEST_F(FishingPopupsTest, AMinigamePopupOutlivingTheGameLetsGoOfItsMinigameUntouched) {
    FishingMinigamePopup& popup = OpenMinigame();
    popup.OnStartClicked();
    // A second and a half into the play the banner is gone and the timer is running, which is the
    // state the release has to interrupt.
    Frames(FishingMinigamePopupPlayingContent::CountdownSeconds + 1.5);
    ASSERT_NE(Event().CurrentMinigame(), nullptr);
    ASSERT_TRUE(Event().CurrentMinigame()->IsPlaying());
    ASSERT_TRUE(Playing().TimerShown());
    const std::string timer = Playing().TimerTextShown();
    ReleaseEvent();
    // The wait is longer than a second, so a timer still counting would have changed its text.
    Frames(1.5);  // the timer and the marker follow nothing now
    EXPECT_EQ(Playing().TimerTextShown(), timer) << "the timer stops with the minigame gone";
    // The view sits on the canvas that holds both popups, so they are destroyed with it. The
    // pointers are cleared afterwards because TearDown still runs.
    engine::Object::Destroy(_view->GetGameObject());
    Harness().Step();
    _view = nullptr;
    _quest = nullptr;
    _minigame = nullptr;
}

TEST_F(FishingPopupsTest, TheReelButtonCatchesOnTouchOnlyWhileCatchingIsAllowed) {
    FishingMinigamePopup& popup = OpenMinigame();
    popup.OnStartClicked();
    FishingMinigamePopupReelButton& reel = *Playing().GetGameObject().GetComponentInChildren<FishingMinigamePopupReelButton>();
    EXPECT_TRUE(reel.Greyed());
    std::vector<std::int32_t> caught;
    Event().CurrentMinigame()->FishCaughtEvent += [&caught](std::int32_t fish) { caught.push_back(fish); };
    // During the countdown catching is not allowed yet, so the press must not reach the minigame
    // at all: not even a catch of 0 is reported.
    reel.Press();
    EXPECT_TRUE(caught.empty());
    Frames(2.5);
    ASSERT_FALSE(reel.Greyed());
    reel.Press();
    // The number of reports is checked and not their value, since the marker's place decides what
    // a tap catches. The tap turns catching off until the marker next bounces, so the second press
    // adds nothing.
    EXPECT_EQ(caught.size(), 1u);
    EXPECT_TRUE(reel.Greyed());
    reel.Press();
    EXPECT_EQ(caught.size(), 1u);
    EXPECT_TRUE(Playing().ScoredShown());
}

// The playing screen reads from the right in Farsi: the reel button stands left of the bar and the
// marker runs along the bar from its right end, as the bar's fill does.
TEST_F(FishingPopupsTest, ThePlayingScreenIsMirroredInFarsi) {
    for (const char* language : {"English", "Farsi"}) {
        SCOPED_TRACE(language);
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == language) Localization::SetCurrentCulture(culture);
        FishingMinigamePopup& popup = OpenMinigame();
        popup.OnStartClicked();
        Frames(FishingMinigamePopupPlayingContent::CountdownSeconds + 0.7);
        ASSERT_TRUE(Event().CurrentMinigame()->IsPlaying());
        Harness().Step();
        // Returns the left and right edges. The middle is worked out from them where it is needed.
        const auto middleX = [](const engine::GameObject& object) {
            engine::Vector3 c[4];
            object.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
            return std::pair(c[0].x, c[2].x);
        };
        const auto [barLeft, barRight] = middleX(Playing().GetGameObject().GetTransform().Find("Bar")->GetGameObject());
        const auto [reelLeft, reelRight] = middleX(
            Playing().GetGameObject().GetComponentInChildren<FishingMinigamePopupReelButton>()->GetGameObject());
        const auto [markerLeft, markerRight] = middleX(Playing().GetGameObject().GetTransform().Find("Bar")->Find("Marker")->GetGameObject());
        // The marker's middle as a fraction of the bar, from 0 at the left edge to 1 at the right.
        // At a marker position of 30 percent it should be near 0.3 in English and near 0.7 in
        // Farsi.
        const float along = ((markerLeft + markerRight) / 2 - barLeft) / (barRight - barLeft);
        const float position = Event().CurrentMinigame()->MarkerPosition() / 100.0f;  // percent of the bar
        const bool rightToLeft = std::string(language) == "Farsi";
        EXPECT_EQ((reelLeft + reelRight) / 2 < (barLeft + barRight) / 2, rightToLeft);
        EXPECT_NEAR(along, rightToLeft ? 1 - position : position, 0.05f) << position;  // a frame's move apart
        Popups().CloseAllPopups(true);
        Harness().Step();
    }
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
}

TEST_F(FishingPopupsTest, ClosingAfterAPlayPaysOnceAndClosingOnTheStartPaysNothingAndCountsNoPlay) {
    FishingMinigamePopup& popup = OpenMinigame();
    // Closing on the start screen drops the minigame but leaves the quest running, so the second
    // minigame below needs neither a new quest nor another rod.
    popup.OnCloseClicked();
    Harness().Step(30);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(Event().TimesPlayed(), 0);
    EXPECT_EQ(Balance("Fish"), Decimal(0));
    EXPECT_EQ(Event().CurrentMinigame(), nullptr);

    Popups().RequestPopup(std::make_shared<FishingMinigamePopupRequest>(Event().StartMinigame()));
    Harness().Step(2);
    popup.OnStartClicked();
    FishingMinigame& game = *Event().CurrentMinigame();
    while (!game.IsFinished()) {
        // The area is asked first what a tap at this position would catch, and the tap is made
        // when that is more than nothing. This keeps misses from using up the tap a bounce allows,
        // and gives the score above 0 the test needs.
        if (game.CanCatch() && game.Area().CatchFish(game.MarkerPosition()) > 0) game.CatchFish();
        Harness().Step();
    }
    const std::int32_t score = game.Score();
    ASSERT_GT(score, 0);
    Frames(8);
    ASSERT_TRUE(End().ContinueShown());
    // The quest began at 0, so the progress shown equals the score. The fish themselves are
    // checked after the popup has closed.
    EXPECT_EQ(End().ProgressShown(), score);
    popup.OnCloseClicked();
    Harness().Step(30);
    EXPECT_EQ(Balance("Fish"), Decimal(score));
    EXPECT_EQ(Event().TimesPlayed(), 1);
    EXPECT_EQ(Event().FishingQuest()->Quest().Progress(), score);
}

struct EndCase {
    std::int32_t score;
    // The progress before the catch. finalProgress is the one after it, held at the goal.
    std::int64_t progress;
    std::int64_t goal;
    std::size_t rows;
    std::int32_t excess;  // on the last row; -1: none shown
    std::int64_t finalProgress;
    const char* remaining;  // none: hidden
};

TEST_F(FishingPopupsTest, TheEndScreenCountsTheCatchIntoTheQuest) {
    const EndCase cases[] = {
        {0, 40, 100, 0, -1, 40, "60 more fish to go"},
        {35, 0, 100, 28, 7, 35, "65 more fish to go"},
        {10, 95, 100, 10, -1, 100, nullptr},
    };
    OpenMinigame();
    FishingMinigamePopupEndContent& end = End();
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.score);
        // The popup is still on its start screen, so the end content is switched on by hand and
        // fed its numbers directly, without a play.
        end.SetActive(true);
        end.Initialize(c.score, c.progress, c.goal);
        EXPECT_EQ(end.ProgressShown(), c.progress);
        EXPECT_FALSE(end.ContinueShown());
        // Each fish waits its 0.06 s on whole frames of 1/60 s.
        Frames(4.0 / 60 * std::min(c.score, 28) + 0.05);
        // A wait of 0.06 s is 3.6 frames, which rounds up to 4. For 28 rows that makes 112 frames,
        // or about 1.87 s, and the extra 0.05 s covers the last one.
        EXPECT_EQ(end.FishRowCount(), c.rows);
        // Seven fish stand side by side and each line is 64 high. Adding 6 before the integer
        // division rounds up: 28 fish take 4 lines or 256, 10 take 2 lines or 128, and none take
        // 0.
        EXPECT_EQ(end.GridHeight(), 64.0f * static_cast<float>((c.rows + 6) / 7));
        if (c.excess >= 0) {
            ASSERT_FALSE(end.FishRows().empty());
            EXPECT_TRUE(end.FishRows().back()->ExcessShown());
            // The excess is counted up on the last row after the grid is full, here for 7 * 0.06 +
            // 0.05 = 0.47 s.
            Frames(0.06 * c.excess + 0.05);
            EXPECT_EQ(end.FishRows().back()->ExcessValue(), c.excess);
            EXPECT_EQ(end.CaughtShown(), c.score);
        } else {
            for (const FishResultItem* row : end.FishRows()) EXPECT_FALSE(row->ExcessShown());
            EXPECT_EQ(end.CaughtShown(), c.score);
        }
        Frames(2.2);
        // The caught number runs down to 0 even when the goal cuts the progress short: in the last
        // case all 10 leave the counter while the progress rises by 5.
        EXPECT_EQ(end.CaughtShown(), 0);
        EXPECT_EQ(end.ProgressShown(), c.finalProgress);
        EXPECT_TRUE(end.ContinueShown());
        EXPECT_EQ(end.RemainingShown(), c.remaining != nullptr);
        if (c.remaining != nullptr) {
            EXPECT_EQ(end.RemainingTextShown(), c.remaining);
        }
        // The same content is used for the next case, so its rows must be gone before it is
        // initialized again.
        end.Deinitialize();
        EXPECT_EQ(end.FishRowCount(), 0u);
    }
}

}  // namespace
}  // namespace kor
