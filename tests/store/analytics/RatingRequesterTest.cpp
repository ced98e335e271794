// The rating request on a real game state and popup manager, with a stand-in web service whose
// answers the test sends and an injected trusted clock: which tokens qualify, the seven whole days
// after agreeing, a decline, the minimum level and session length, the three popups and their
// answers, the stored state, and the game scene's view waiting for a quiet moment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/platform/Resources.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "foundation/values/TimeSpan.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "store/analytics/RatingRequester.h"
#include "store/analytics/RatingRequesterView.h"

namespace kor {
namespace {

// Points the resources at the test content and selects the culture named English, because the
// tests compare translated texts. If no culture has that name, the current one stays and no error
// is raised here.
void UseEnglish() {
    engine::Resources::SetContentRoot(KOR5_CONTENT_DIR);
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == "English") Localization::SetCurrentCulture(culture);
}

// The web service as the requester sees it: the last answer and the event of each new one.
class ScriptedWebService final : public IServerProperties {
public:
    const PropertyMap& Properties() const override { return _properties; }
    // The properties are stored before the event is raised, so a listener that reads Properties()
    // during the event sees the new answer. Without a listener the answer simply stands, and a
    // requester built later finds it.
    void Answer(PropertyMap properties) {
        _properties = std::move(properties);
        PullRequestCompletedEvent.Invoke(_properties);
    }
    // Sends the tokens as one comma-separated value, next to a userId entry like the one in the
    // answer without tokens.
    void AnswerTokens(const std::string& tokens) { Answer({{"adjust_tokens", tokens}, {"userId", "42"}}); }

private:
    PropertyMap _properties;
};

// The fixture holds what a requester needs: the web service, the clock value and the event
// counter. They outlive each requester, so a test can replace the requester and keep the rest. The
// save also survives a replacement, while the game state is rebuilt each time.
class RatingRequesterTest : public testing::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        UseEnglish();
    }
    void TearDown() override {
        // The view refers to the requester, so it goes first. The zero-length frame that follows
        // gives a deferred destruction the chance to finish, without adding play time, before the
        // requester is reset.
        if (_view != nullptr) engine::Object::Destroy(_view->GetGameObject());
        Harness().Step(1, 0.0f);
        _requester.reset();
        GameStateTest::TearDown();
    }

    // A new game state of a player at that level, built as at a start.
    GameState& NewGameStateAt(std::int32_t level) {
        // The level has to be in the storage before the state starts, since the state is built
        // from there.
        GameStateStorage().Set(GameState::LevelKey, level);
        return StartGameState();
    }
    // The same dictionary is handed to each requester, so whatever one serializes is loaded by the
    // next.
    static StorageDictionary Storage() { return StorageController::GameRoot().GetStorageDict("RatingRequester"); }

    // A requester of a player at that level who has played `seconds` of this session (the game state
    // counts play time in steps of 11 s: 59 s count 55, 70 s count 66).
    RatingRequester& NewRequester(std::int32_t level, int seconds = 70) {
        // The old requester was built on the game state that the next line replaces, so it is
        // dropped first.
        _requester.reset();
        GameState& state = NewGameStateAt(level);
        // The clock function reads _now at each call, so a test moves the requester's time by
        // assigning that member. The harness's frames advance only the play time and not this
        // clock.
        _requester = std::make_unique<RatingRequester>(Storage(), _web, Popups(), state, [this] { return _now; });
        // The subscription comes after construction, so a qualification that happens inside the
        // constructor is not counted.
        _requester->QualifiedForRatingChangedEvent += Callback<void()>([this] { ++_qualifiedEvents; });
        if (seconds > 0) Harness().Step(seconds, 1.0f);
        return *_requester;
    }

    // The generic popup open now, or null.
    std::shared_ptr<GenericPopupRequest> OpenPopup() const {
        // Popups() is not const, hence the cast. Nothing is changed through it.
        const auto& open = const_cast<RatingRequesterTest*>(this)->Popups().OpenedPopupRequests();
        if (open.empty()) return nullptr;
        return std::dynamic_pointer_cast<GenericPopupRequest>(open.back());
    }
    std::string OpenScreen() const {
        const auto popup = OpenPopup();
        // An empty name means that no popup is open, or that the newest one is not a generic
        // popup.
        return popup ? popup->AnalyticsScreenName() : "";
    }
    // Taps a button of the open popup as the popup view does: it closes, then the action runs.
    void Tap(bool green) {
        const auto popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        // The button is a reference into the popup, and the action is copied out before closing.
        // The action may open the next popup, so it has to run after this one has left the list. A
        // failed ASSERT ends only this helper, not the test that called it.
        const auto& button = green ? popup->GreenButton() : popup->RedButton();
        ASSERT_TRUE(button.has_value());
        const GenericPopupRequest::Action action = button->OnClick();
        Popups().ClosePopup(popup, true);
        if (action) action();
    }
    // Agrees (like, then rate) or declines (like, then no thanks) from the first popup.
    void Answer(bool agree) {
        ASSERT_EQ(OpenScreen(), "rating_request");
        // Green on the first popup leads to the like popup, where green agrees and red declines.
        Tap(true);
        ASSERT_EQ(OpenScreen(), "rating_like");
        Tap(agree);
    }

    // Declared before the requester and therefore destroyed after it, since the requester was
    // built on this service.
    ScriptedWebService _web;
    DateTime _now = DateTime(2025, 3, 1, DateTimeKind::Utc);
    int _qualifiedEvents = 0;
    std::unique_ptr<RatingRequester> _requester;
    // Not owned here: the view belongs to its game object, and TearDown destroys it through that
    // object.
    RatingRequesterView* _view = nullptr;
};

TEST_F(RatingRequesterTest, NewTokensQualifyOnceAndKnownTokensChangeNothing) {
    RatingRequester& requester = NewRequester(5);
    EXPECT_FALSE(requester.QualifiedForRating());
    _web.AnswerTokens("spring,summer");
    EXPECT_TRUE(requester.QualifiedForRating());
    EXPECT_EQ(_qualifiedEvents, 1);  // two new tokens, one qualification
    EXPECT_EQ(requester.Tokens(), (std::vector<std::string>{"spring", "summer"}));

    requester.TryRequestRating();
    // Declining clears the qualification. Without that, the checks below could not tell a new
    // qualification from the old one.
    Answer(false);
    EXPECT_FALSE(requester.QualifiedForRating());

    _web.AnswerTokens("summer,spring");
    EXPECT_FALSE(requester.QualifiedForRating());
    EXPECT_EQ(_qualifiedEvents, 1);
    _web.Answer({{"userId", "42"}});  // no tokens at all
    EXPECT_FALSE(requester.QualifiedForRating());

    // Only "autumn" is new. It is appended to the known tokens, and "spring" stays known although
    // this answer no longer names it.
    _web.AnswerTokens("summer,autumn");
    EXPECT_TRUE(requester.QualifiedForRating());
    EXPECT_EQ(_qualifiedEvents, 2);
    EXPECT_EQ(requester.Tokens(), (std::vector<std::string>{"spring", "summer", "autumn"}));
}

TEST_F(RatingRequesterTest, AnEmptyTokenIsAddedOnceAndQualifiesOnce) {
    RatingRequester& requester = NewRequester(5);
    _web.AnswerTokens("");
    EXPECT_TRUE(requester.QualifiedForRating());
    EXPECT_EQ(requester.Tokens(), (std::vector<std::string>{""}));
    // The request has to be answered first, so that a second qualification by the same token would
    // be visible.
    requester.TryRequestRating();
    Answer(false);
    _web.AnswerTokens("");
    EXPECT_FALSE(requester.QualifiedForRating());
    EXPECT_EQ(requester.Tokens().size(), 1u);
    EXPECT_EQ(_qualifiedEvents, 1);
}

TEST_F(RatingRequesterTest, TheAnswerStandingAtConstructionIsAppliedAtOnce) {
    _web.AnswerTokens("first");
    // With 0 seconds played a request would be too early, yet the player qualifies: play time
    // limits the asking, not the qualifying.
    RatingRequester& requester = NewRequester(5, 0);
    EXPECT_TRUE(requester.QualifiedForRating());
}

TEST_F(RatingRequesterTest, APlayerWhoAgreedIsAskedAgainOnlyAfterSevenWholeDays) {
    RatingRequester& requester = NewRequester(5);
    _web.AnswerTokens("one");
    requester.TryRequestRating();
    Answer(true);
    EXPECT_TRUE(requester.HasReviewed());
    EXPECT_EQ(requester.LastRatingRequest(), _now);
    EXPECT_FALSE(requester.IsShowingRatingRequest());
    const DateTime agreed = _now;

    // The new token qualifies the player again, so only the time since agreeing can hold the
    // request back.
    _web.AnswerTokens("one,two");
    ASSERT_TRUE(requester.QualifiedForRating());
    struct Case {
        TimeSpan after;
        bool asked;
    };
    // The times count from the moment of agreeing and do not add up. The border is exact: 604799 s
    // is too early and 604800 s is enough. The row that asks has to be last, because it leaves its
    // popup open.
    for (const Case& c : {Case{TimeSpan::FromDays(1), false}, Case{TimeSpan::FromDays(7) - TimeSpan::FromSeconds(1), false},
                          Case{TimeSpan::FromDays(7), true}}) {
        SCOPED_TRACE(std::to_string(c.after.TotalSeconds()) + " s after agreeing");
        _now = agreed + c.after;
        requester.TryRequestRating();
        EXPECT_EQ(OpenScreen(), c.asked ? "rating_request" : "");
    }
}

TEST_F(RatingRequesterTest, APlayerWhoDeclinedIsAskedAgainAtTheNextNewToken) {
    RatingRequester& requester = NewRequester(5);
    _web.AnswerTokens("one");
    requester.TryRequestRating();
    // The dislike path: "not really", then either button declines.
    Tap(false);
    ASSERT_EQ(OpenScreen(), "rating_dislike");
    Tap(true);
    EXPECT_FALSE(requester.HasReviewed());
    EXPECT_FALSE(requester.QualifiedForRating());

    // Five minutes are enough here: a decline does not count as a review, so the seven days do not
    // apply and the new token alone decides.
    _now = _now + TimeSpan::FromMinutes(5);
    _web.AnswerTokens("two");
    requester.TryRequestRating();
    EXPECT_EQ(OpenScreen(), "rating_request");
    EXPECT_TRUE(requester.IsShowingRatingRequest());
}

TEST_F(RatingRequesterTest, NoRequestBelowLevelThreeOrInTheFirstFiftyNineSecondsOfASession) {
    struct Case {
        const char* name;
        std::int32_t level;
        int seconds;
        bool asked;
    };
    // Play time counts in steps of 11 s, so the second row has 55 s and the third 66 s. The first
    // row has the time but not the level, and the second has the level but not the time.
    for (const Case& c : {Case{"level 2", 2, 70, false}, Case{"59 s played", 3, 59, false},
                          Case{"70 s played at level 3", 3, 70, true}}) {
        SCOPED_TRACE(c.name);
        // The requester's popups and tokens outlast one round, so both are cleared before the next
        // requester is built and loads the save.
        Popups().CloseAllPopups(true);
        Storage().Remove(RatingRequester::TokensKey);
        RatingRequester& requester = NewRequester(c.level, c.seconds);
        _web.AnswerTokens(std::string("token-") + c.name);
        // The player qualifies in each row, which shows that level and play time are checked only
        // when a request is attempted.
        ASSERT_TRUE(requester.QualifiedForRating());
        requester.TryRequestRating();
        EXPECT_EQ(OpenScreen(), c.asked ? "rating_request" : "");
        EXPECT_EQ(requester.IsShowingRatingRequest(), c.asked);
    }
}

TEST_F(RatingRequesterTest, ThePopupsAreNotDismissableAndCarryTheirTexts) {
    RatingRequester& requester = NewRequester(5);
    _web.AnswerTokens("one");
    requester.TryRequestRating();
    auto first = OpenPopup();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->Dismissable());
    EXPECT_EQ(first->Title()->Translate(), "Your feedback matters");
    EXPECT_NE(first->Body()->Translate().find("Palmvale 5"), std::string::npos);
    EXPECT_EQ(first->GreenButton()->Text()->Translate(), "Yes!");
    // A second attempt while the request shows asks nothing more.
    requester.TryRequestRating();
    EXPECT_EQ(Popups().OpenedPopupRequests().size(), 1u);
    Tap(false);
    auto dislike = OpenPopup();
    ASSERT_NE(dislike, nullptr);
    EXPECT_FALSE(dislike->Dismissable());
    EXPECT_NE(dislike->Body()->Translate().find(RatingRequester::DefaultFeedbackEmail), std::string::npos);
}

TEST_F(RatingRequesterTest, TheStateIsKeptWithTheSave) {
    RatingRequester& requester = NewRequester(5);
    _web.AnswerTokens("one,two");
    requester.TryRequestRating();
    Answer(true);
    // This token arrives after agreeing, so the save holds a review and an open qualification at
    // the same time, and loading must restore both.
    _web.AnswerTokens("three");
    requester.Serialize();
    _requester.reset();

    // The requester applies the standing answer when it is built. Emptying it ensures that the
    // tokens checked below come from the save and not from the service.
    _web.Answer({});
    RatingRequester& loaded = NewRequester(5, 0);
    EXPECT_EQ(loaded.Tokens(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(loaded.QualifiedForRating());
    EXPECT_TRUE(loaded.HasReviewed());
    // _now has not moved since the player agreed, so it still equals the stored time.
    EXPECT_EQ(loaded.LastRatingRequest(), _now);
    EXPECT_FALSE(loaded.IsShowingRatingRequest());
}

TEST_F(RatingRequesterTest, QualificationWhileAPopupIsOpenShowsTheRequestWhenItCloses) {
    RatingRequester& requester = NewRequester(5);
    _view = &engine::GameObject::Create("RatingRequesterView").AddComponent<RatingRequesterView>();
    // The view is initialized before the player qualifies, so it has to notice the qualification,
    // hold back while the other popup is open, and try again when that one closes.
    _view->Initialize(requester, Popups(), nullptr);
    auto other = std::make_shared<GenericPopupRequest>("other", false);
    Popups().RequestPopup(other);

    _web.AnswerTokens("one");
    ASSERT_TRUE(requester.QualifiedForRating());
    EXPECT_EQ(OpenScreen(), "other");
    EXPECT_FALSE(requester.IsShowingRatingRequest());

    // No frame runs between the closing and the check, so the request has to open in response to
    // the closing itself.
    Popups().ClosePopup(other, true);
    EXPECT_EQ(OpenScreen(), "rating_request");
}

TEST_F(RatingRequesterTest, TheViewAsksAtOnceWhenTheSceneStartsOnAQuietMoment) {
    _web.AnswerTokens("one");
    RatingRequester& requester = NewRequester(5);
    _view = &engine::GameObject::Create("RatingRequesterView").AddComponent<RatingRequesterView>();
    // The player already qualifies, has played 70 s and has no popup open, so no later event will
    // prompt the view. Initialize itself has to make the attempt.
    _view->Initialize(requester, Popups(), nullptr);
    EXPECT_EQ(OpenScreen(), "rating_request");
}

}  // namespace
}  // namespace kor
