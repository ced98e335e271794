/*
 * Turns tokens not seen before in the web service's answer into one pending qualification, and
 * that into a chain of two popups. OnPullRequestCompleted sets the qualification, TryRequestRating
 * checks the remaining conditions, RequestRating asks the question, and either answer leads to a
 * second popup whose buttons end in Finish. The qualification lasts until Finish clears it, so a
 * try that comes too early loses nothing. The constructor reads the saved state and Serialize
 * writes it back under the same keys.
 */
#include "store/analytics/RatingRequester.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Settings.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "localization/Localization.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/screens/ScreenView.h"

namespace kor {

namespace {
using PulledHandler = IServerProperties::PullRequestCompletedEventHandler;

// The pieces of a comma-separated text in order; an empty text is one empty piece.
std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        pieces.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return pieces;
        // After a trailing comma start equals the text's length, which substr still accepts: "a,"
        // sets it to 2 and ends with an empty piece.
        start = comma + 1;
    }
}

// The interface kit's icon, when the scene has the kit.
const engine::Sprite* Icon(UISpriteType type) {
    return UISpriteAssetCollection::IsAvailable() ? UISpriteAssetCollection::Instance()->GetSprite(type) : nullptr;
}
}  // namespace

RatingRequester::RatingRequester(StorageDictionary storage, IServerProperties& webService, PopupManager& popupManager,
                                 const GameState& gameState, Clock clock)
    : _storage(std::move(storage)),
      _webService(&webService),
      _popupManager(&popupManager),
      _gameState(&gameState),
      _clock(clock ? std::move(clock) : Clock(&AntiCheatDateTime::UtcNow)) {
    // The saved tokens must be in place before the answer is applied below, or known ones would
    // count as new and qualify the player again.
    if (_storage.Contains(TokensKey)) _tokens = _storage.GetList<std::string>(TokensKey);
    _qualifiedForRating = _storage.Get<bool>(QualifiedKey, false);
    _lastRatingRequest = _storage.GetDateTime(LastRatingKey, DateTime::MinValue);
    _hasReviewed = _storage.Get<bool>(HasReviewedKey, false);
    _webService->PullRequestCompletedEvent += PulledHandler::Bind(this, &RatingRequester::OnPullRequestCompleted);
    // Nobody can listen to QualifiedForRatingChangedEvent during construction, so a qualification
    // won here goes unheard; RatingRequesterView::Initialize covers it with a try of its own.
    OnPullRequestCompleted(_webService->Properties());
}

RatingRequester::~RatingRequester() { Release(); }

void RatingRequester::Release() {
    if (_webService == nullptr) return;
    _webService->PullRequestCompletedEvent -= PulledHandler::Bind(this, &RatingRequester::OnPullRequestCompleted);
    _webService = nullptr;
}

void RatingRequester::OnPullRequestCompleted(const IServerProperties::PropertyMap& properties) {
    const auto found = properties.find(std::string(TokensAnswerKey));
    if (found == properties.end()) return;
    for (std::string& token : SplitAtCommas(found->second)) {
        // With a and b saved, the answer "b,c,c" skips b, adds c and qualifies the player, then
        // finds the second c already listed.
        if (std::find(_tokens.begin(), _tokens.end(), token) != _tokens.end()) continue;
        _tokens.push_back(std::move(token));
        if (!_qualifiedForRating) {
            // The flag goes up before the event, since a listener calling TryRequestRating would
            // otherwise be turned away.
            _qualifiedForRating = true;
            QualifiedForRatingChangedEvent.Invoke();
        }
    }
}

void RatingRequester::TryRequestRating() {
    // The showing flag stays up through both popups, so the first one closing cannot start a
    // second chain. The seven-day wait below applies only after an agreement; a refusal just needs
    // a new token.
    if (_isShowingRatingRequest || !_qualifiedForRating) return;
    // Whole days of the difference: six days and 23 hours are still six.
    if (_hasReviewed && (_clock() - _lastRatingRequest).Days() < DelayAfterRatingDays) return;
    if (_gameState->SecondsPlayedInThisSession() < MinimumSessionLengthSeconds) return;
    if (_gameState->Level() < MinimumLevel) return;
    RequestRating();
}

std::shared_ptr<GenericPopupRequest> RatingRequester::NewPopup(std::string_view screenName) const {
    // Shown at once, and answered: none of the three can be dismissed.
    auto request = std::make_shared<GenericPopupRequest>(std::string(screenName), false);
    // A popup closed without an answer would never reach Finish, and the showing flag would block
    // later requests.
    request->SetDismissable(false);
    return request;
}

// Checks no condition itself; TryRequestRating does that. The buttons capture this, so the
// requester must still exist when one is pressed.
void RatingRequester::RequestRating() {
    _isShowingRatingRequest = true;
    auto request = NewPopup(ScreenView::ScreenPopupRatingRequest);
    request
        ->SetTexts(Localization::Key("rating_appreciate_your_feedback"),
                   Localization::Format(Localization::Key("rating_do_like_playing"),
                                        {Localization::Literal(std::string(GameTitle))}),
                   nullptr)
        .SetGreenButton(Localization::Key("rating_yes"), nullptr, [this] { ShowLikePopup(); })
        .SetRedButton(Localization::Key("rating_not_really"), nullptr, [this] { ShowDislikePopup(); });
    if (const engine::Sprite* icon = Icon(UISpriteType::GameIcon)) request->SetIcon(icon);
    _popupManager->RequestPopup(request);
}

void RatingRequester::ShowLikePopup() {
    auto request = NewPopup(ScreenView::ScreenPopupRatingLike);
    request->SetTexts(Localization::Key("thank_you"), Localization::Key("rating_rate_game_description"), nullptr)
        .SetGreenButton(Localization::Key("rating_yeah_sure"), nullptr, [this] { Finish(true); })
        .SetRedButton(Localization::Key("no_thanks"), nullptr, [this] { Finish(false); });
    if (const engine::Sprite* icon = Icon(UISpriteType::FiveStarIcon)) request->SetIcon(icon);
    _popupManager->RequestPopup(request);
}

void RatingRequester::ShowDislikePopup() {
    const std::string address = engine::Settings::GetString(FeedbackEmailSetting, DefaultFeedbackEmail);
    auto request = NewPopup(ScreenView::ScreenPopupRatingDislike);
    request
        ->SetTexts(Localization::Key("rating_sorry_to_hear"),
                   Localization::Format(Localization::Key("rating_feedback_at"), {Localization::Literal(address)}),
                   nullptr)
        .SetGreenButton(Localization::Key("rating_will_do"), nullptr, [this] { Finish(false); })
        .SetRedButton(Localization::Key("no_thanks"), nullptr, [this] { Finish(false); });
    if (const engine::Sprite* icon = Icon(UISpriteType::GameIcon)) request->SetIcon(icon);
    _popupManager->RequestPopup(request);
}

void RatingRequester::Finish(bool agreed) {
    // Agreeing opens no store page in this build: there is none to open.
    _isShowingRatingRequest = false;
    _qualifiedForRating = false;
    // The time is stored after a refusal too, but it delays a request only while _hasReviewed is
    // true. Agreeing on Monday at 10:00 holds back a token that arrives on Thursday until the next
    // Monday at 10:00.
    _lastRatingRequest = _clock();
    _hasReviewed = agreed;
}

// The showing flag is not saved. A game saved between the popups keeps its qualification, so the
// player can be asked again from the first popup after loading.
void RatingRequester::Serialize() const {
    _storage.Set(TokensKey, _tokens);
    _storage.Set(QualifiedKey, _qualifiedForRating);
    _storage.Set(LastRatingKey, _lastRatingRequest);
    _storage.Set(HasReviewedKey, _hasReviewed);
}

}  // namespace kor
