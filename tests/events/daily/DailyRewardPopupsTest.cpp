// The daily reward's two popups on the frame clock: the streak's row (ticked days, today's highlighted
// day, days to come; a currency without a style; levels as a reward), the way from today's collect
// button to the collect popup, and the collect popup with a watched, a refused and an unanswered
// video and with a reward doubled by the wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DailyRewardsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "events/daily/DailyRewardCollectPopupRequest.h"
#include "events/daily/DailyRewardItem.h"
#include "events/daily/DailyRewardPopup.h"
#include "events/daily/DailyRewardsCollectPopup.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"

namespace kor::testing {
namespace {

using ItemState = DailyRewardItem::ItemState;

const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

// A missing label, or one without a string, reads as empty, so the comparison fails with both
// texts shown instead of the test crashing.
std::string Shown(const LocalizedText* text) {
    return text != nullptr && text->LocalizedString() ? text->LocalizedString()->Translate() : "";
}

// There are two ways in: OpenStreak requests the streak popup with made-up days and no manager,
// while StartOnPopups starts a manager that asks for the popup itself. Tests that collect need the
// second, because the payment goes through the manager.
class DailyRewardPopupsTest : public DailyRewardsTest {
protected:
    void SetUp() override {
        DailyRewardsTest::SetUp();
        // The expected labels are literal English texts such as "Day 3" and "1.5 levels", so the
        // culture is fixed here.
        Localization::SetCurrentCulture(&CultureNamed("English"));
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        _streak = &DailyRewardPopup::Create(canvas);
        _collect = &DailyRewardsCollectPopup::Create(canvas);
        _view->AddPopup(*_streak);
        _view->AddPopup(*_collect);
        _view->Initialize(Popups(), nullptr);
        Harness().Step();
    }
    void TearDown() override {
        // Open popups are cleared before their view is destroyed, and the base fixture is taken
        // down last, the reverse of SetUp. Both popups were created on the view's canvas, so they
        // go with it.
        Popups().ClearAllPopups();
        Harness().Step();
        engine::Object::Destroy(_view->GetGameObject());
        Harness().Step();
        DailyRewardsTest::TearDown();
    }

    // `dayIndex` counts from zero. Today's reward is passed beside the streak because it may
    // differ from the streak's amount for that day.
    void OpenStreak(std::vector<Currency> streak, int dayIndex, Currency today) {
        Popups().RequestPopup(std::make_shared<DailyRewardPopupRequest>(std::move(streak), dayIndex, std::move(today)));
        Harness().Step();
    }
    // The manager's day on the popups: level 3, the popup the manager asked for shown.
    DailyRewardsManager& StartOnPopups() {
        ReachLevel3();
        DailyRewardsManager& manager = StartManager(&Video());
        // Binds the collect popup to the manager just started. A test may start more than one, and
        // the popup must then pay through the latest.
        _collect->Initialize(manager, Timing());
        Harness().Step();
        return manager;
    }
    // At 0.05 seconds a frame, 20 frames are one second, 30 are 1.5 and 60 are 3, which lets the
    // popups' animations run in small steps.
    void Frames(int count, float seconds = 0.05f) {
        for (int i = 0; i < count; ++i) Harness().Step(1, seconds);
    }
    DailyRewardItem& Item(std::size_t i) { return *_streak->Items().at(i).Get(); }
    // Built at the first call and reused after that, so a second start binds the same clock. The
    // method's name hides the class inside the fixture, hence the qualified type.
    kor::Timing& Timing() {
        if (!_timing) _timing = std::make_unique<kor::Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        return *_timing;
    }

    PopupManagerView* _view = nullptr;
    DailyRewardPopup* _streak = nullptr;
    DailyRewardsCollectPopup* _collect = nullptr;
    std::unique_ptr<kor::Timing> _timing;
};

std::vector<Currency> SevenDays() {
    std::vector<Currency> days;
    for (int i = 1; i <= 7; ++i) days.emplace_back("Cash", Decimal(i * 100));
    return days;
}

TEST_F(DailyRewardPopupsTest, OnDayIndexTwoOfSevenTwoDaysAreTickedTheThirdIsTodayAndFourWait) {
    // The streak holds 300 for this day while today's reward is 600, so the label checked at the
    // end tells which of the two is shown.
    OpenStreak(SevenDays(), 2, Currency("Cash", Decimal(600)));
    ASSERT_TRUE(_streak->IsOpen());
    ASSERT_EQ(_streak->Items().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const DailyRewardItem& item = Item(i);
        const ItemState expected = i < 2 ? ItemState::Collected : i == 2 ? ItemState::Active : ItemState::Inactive;
        EXPECT_EQ(item.State(), expected);
        EXPECT_EQ(item.DayIndex(), static_cast<int>(i));
        EXPECT_EQ(Shown(item.DayLabel()), "Day " + std::to_string(i + 1));
        EXPECT_EQ(item.Checkmark()->ActiveSelf(), expected == ItemState::Collected);
        EXPECT_EQ(item.TodayBanner()->ActiveSelf(), expected == ItemState::Active);
        // The collect button shows on every day still to collect; only today's can be pressed.
        EXPECT_EQ(item.CollectButton()->GetGameObject().ActiveSelf(), expected != ItemState::Collected);
        EXPECT_EQ(item.CollectButton()->Interactable(), expected == ItemState::Active);
        EXPECT_EQ(item.BackgroundButton()->Interactable(), expected == ItemState::Active);
        EXPECT_EQ(item.IsGlowing(), expected == ItemState::Active);
    }
    // Today shows the reward as stored (doubled here), the others the streak's amounts.
    EXPECT_EQ(Shown(Item(2).AmountLabel()), "600");
    EXPECT_EQ(Shown(Item(1).AmountLabel()), "200");
    EXPECT_EQ(Shown(Item(6).AmountLabel()), "700");
}

TEST_F(DailyRewardPopupsTest, ADayInACurrencyWithoutAStyleIsLeftOutWithAnErrorAndLevelsShowAsLevels) {
    std::vector<std::string> errors;
    // The callback writes to a local list by reference, so it has to be removed before that list
    // goes away; this happens right after the popup has opened.
    const int id = engine::Log::AddLogReceived([&errors](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) errors.push_back(text);
    });
    // Crane, at index 1, has no style and gets no item, so four days make a row of three. The
    // items keep their index in the streak, 0, 2 and 3, and today's index of 2 is matched against
    // that: the second item is the active one and reads "Day 3".
    OpenStreak({Currency("Cash", Decimal(10)), Currency("Crane", Decimal(1)), Currency("LevelUp", Decimal::Parse("1.5")),
                Currency("GoldKey", Decimal(2))},
               2, Currency("LevelUp", Decimal::Parse("1.5")));
    engine::Log::RemoveLogReceived(id);
    EXPECT_EQ(errors, std::vector<std::string>{"Could not find item style for the given currencies: Crane"});
    ASSERT_EQ(_streak->Items().size(), 3u);
    EXPECT_EQ(Item(0).DayIndex(), 0);
    EXPECT_EQ(Item(1).DayIndex(), 2);
    EXPECT_EQ(Item(2).DayIndex(), 3);
    EXPECT_EQ(Item(1).State(), ItemState::Active);
    EXPECT_EQ(Shown(Item(1).AmountLabel()), "1.5 levels");
    EXPECT_EQ(Shown(Item(1).DayLabel()), "Day 3");
    EXPECT_EQ(Shown(Item(2).AmountLabel()), "2");
    // Experience's style for levels; a whole number of levels has no decimal.
    EXPECT_EQ(DailyRewardPopup::AppearanceOf(Currency("LevelUp", Decimal(2)))->StyleName, "XP");
    EXPECT_EQ(DailyRewardPopup::AppearanceOf(Currency("LevelUp", Decimal(2)))->Amount->Translate(), "2 levels");
}

TEST_F(DailyRewardPopupsTest, TodaysCollectButtonClosesTheStreakAndOpensTheCollectPopupOfferingTheVideo) {
    // Set before the start, because it decides when the streak opens: with a video ready the popup
    // is there right after the start, without one it is still closed and comes later.
    Video().Ready = true;
    DailyRewardsManager& manager = StartOnPopups();
    ASSERT_TRUE(_streak->IsOpen());
    ASSERT_EQ(_streak->Items().size(), 7u);
    // A day to come does nothing.
    Item(3).OnCollectClicked();
    Frames(20);
    EXPECT_TRUE(_streak->IsOpen());
    // In a fresh game today is the first day of the streak, so the first item is the one that can
    // be collected.
    Item(0).OnCollectClicked();
    Frames(30);
    EXPECT_FALSE(_streak->IsOpen());
    ASSERT_TRUE(_collect->IsOpen());
    EXPECT_EQ(_collect->TodaysReward(), manager.StoredRewards().back());
    EXPECT_TRUE(_collect->IsVideoOffered());
    EXPECT_FALSE(_collect->IsDoubledBadgeShown());
    ASSERT_NE(_collect->ActiveFlutteringSystem(), nullptr);
    EXPECT_TRUE(_collect->ActiveFlutteringSystem()->IsPlaying());
}

TEST_F(DailyRewardPopupsTest, AWatchedVideoRollsTheAmountToTheDoubleAndCollectingPaysItOnceAndCloses) {
    Video().Ready = true;
    DailyRewardsManager& manager = StartOnPopups();
    Item(0).OnCollectClicked();
    Frames(30);
    ASSERT_TRUE(_collect->IsOpen());
    // In its default mode the fake video ends within this call: with no frame in between, the
    // popup is usable again and the reward has gone from 10 to 20. The rolling number and the
    // badge take time, hence the frames before they are checked.
    _collect->OnWatchVideoClicked();
    EXPECT_EQ(Video().Shows, 1);
    EXPECT_TRUE(_collect->Interactable());
    EXPECT_FALSE(_collect->IsVideoOffered());
    EXPECT_EQ(_collect->TodaysReward(), Currency("Cash", Decimal(20)));
    Frames(60);
    EXPECT_FALSE(_collect->IsDoublingAnimationRunning());
    EXPECT_TRUE(_collect->IsDoubledBadgeShown());

    const Decimal before = State().Balance().GetValue("Cash");
    _collect->OnCollectClicked();
    // A second press while the popup is closing. The first one has locked it, so the balance grows
    // by 20 and not by 40.
    _collect->OnCollectClicked();
    EXPECT_FALSE(_collect->Interactable());
    Frames(60);
    EXPECT_FALSE(_collect->IsOpen());
    EXPECT_EQ(State().Balance().GetValue("Cash"), before + Decimal(20));
    EXPECT_TRUE(manager.HasCollected());
}

TEST_F(DailyRewardPopupsTest, ARewardDoubledByTheWaitShowsDoubledInTheRowAndOffersNoVideo) {
    StartOnPopups();  // no video ready
    EXPECT_FALSE(_streak->IsOpen());
    // Steps of a whole second, as the wait is long. The reward is doubled before the streak opens,
    // so the row already shows 20 and the collect popup offers no video to double it again.
    Frames(131, 1.0f);
    ASSERT_TRUE(_streak->IsOpen());
    EXPECT_EQ(Shown(Item(0).AmountLabel()), "20");
    Item(0).OnCollectClicked();
    Frames(30);
    ASSERT_TRUE(_collect->IsOpen());
    EXPECT_FALSE(_collect->IsVideoOffered());
    EXPECT_EQ(_collect->TodaysReward(), Currency("Cash", Decimal(20)));
}

// A video that cannot start and one the placement ends as failed after waiting: either way the popup
// is usable again with the amount as it was, and collecting pays it.
TEST_F(DailyRewardPopupsTest, AVideoRefusedOrUnansweredLeavesTheCollectPopupUsable) {
    for (const auto mode : {FakeVideoPlacement::Mode::Refuse, FakeVideoPlacement::Mode::Hold}) {
        SCOPED_TRACE(mode == FakeVideoPlacement::Mode::Refuse ? "refused" : "unanswered");
        Video().Ready = true;
        Video().ShowMode = mode;
        // Moves the clock on by a day, so that the second round has a new reward to collect after
        // the first round took its own.
        Pass(86400);
        DailyRewardsManager& manager = StartOnPopups();
        ASSERT_TRUE(_streak->IsOpen());
        // Goes through the popup instead of an item, which works whichever day of the row is
        // today's.
        _streak->OpenCollectPopup();
        Frames(30);
        ASSERT_TRUE(_collect->IsOpen());
        const Currency today = _collect->TodaysReward();
        _collect->OnWatchVideoClicked();
        // A refusal is settled within the click, so this branch is for the held video: for ten
        // frames it stays unanswered, and End(false) then reports it as failed. From there both
        // modes must reach the same state.
        if (mode == FakeVideoPlacement::Mode::Hold) {
            EXPECT_TRUE(manager.IsBusy());
            EXPECT_FALSE(_collect->Interactable());
            Frames(10);
            Video().End(false);
        }
        EXPECT_FALSE(manager.IsBusy());
        EXPECT_TRUE(_collect->Interactable());
        EXPECT_FALSE(_collect->IsVideoOffered());
        EXPECT_FALSE(_collect->IsDoubledBadgeShown());
        EXPECT_EQ(_collect->TodaysReward(), today);
        // Read just before collecting and in today's own currency, so the difference is this one
        // payment at the amount from before the video.
        const Decimal before = State().Balance().GetValue(today.Name());
        _collect->OnCollectClicked();
        Frames(60);
        EXPECT_FALSE(_collect->IsOpen());
        EXPECT_EQ(State().Balance().GetValue(today.Name()), before + today.Value());
    }
}

}  // namespace
}  // namespace kor::testing
