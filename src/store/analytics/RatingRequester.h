// Asks the player, through three short popups, whether they like the game, and asks those who do to
// rate it. The maker's web service decides when: each new token of its answer key "adjust_tokens"
// qualifies the player once. The request itself waits for level 3, a minute of play in this session
// and, after the player agreed to rate, seven whole days; the game scene's RatingRequesterView picks
// the quiet moment (no popup, no world map).
//
// Main thread only. Lives with its game and is part of its save.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/state/GameState.h"
#include "foundation/config/IServerProperties.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

class GenericPopupRequest;

class RatingRequester {
public:
    static constexpr std::int32_t MinimumLevel = 3;
    static constexpr std::int32_t MinimumSessionLengthSeconds = 60;
    static constexpr std::int32_t DelayAfterRatingDays = 7;
    // The address the dislike popup names; a start-up setting.
    static constexpr const char* FeedbackEmailSetting = "Rating.FeedbackEmail";
    static constexpr const char* DefaultFeedbackEmail = "feedback@palmvale.example";
    static constexpr std::string_view GameTitle = "Palmvale 5";

    static constexpr std::string_view TokensAnswerKey = "adjust_tokens";
    static constexpr std::string_view TokensKey = "tokens";
    static constexpr std::string_view QualifiedKey = "qualified";
    static constexpr std::string_view LastRatingKey = "lastRating";
    static constexpr std::string_view HasReviewedKey = "hasReviewed";

    // The trusted UTC now.
    using Clock = std::function<DateTime()>;

    // `storage` is the game root's "RatingRequester". The web service, the popup manager and the game
    // state are not owned and outlive the requester. Applies the web service's current answer at once.
    RatingRequester(StorageDictionary storage, IServerProperties& webService, PopupManager& popupManager,
                    const GameState& gameState, Clock clock = {});
    ~RatingRequester();
    RatingRequester(const RatingRequester&) = delete;
    RatingRequester& operator=(const RatingRequester&) = delete;

    // Stops listening to the web service (also done on destruction).
    void Release();
    // Shows the request when the player qualifies and every condition holds.
    void TryRequestRating();
    // Shows the first popup.
    void RequestRating();
    void Serialize() const;

    bool QualifiedForRating() const { return _qualifiedForRating; }
    bool HasReviewed() const { return _hasReviewed; }
    bool IsShowingRatingRequest() const { return _isShowingRatingRequest; }
    DateTime LastRatingRequest() const { return _lastRatingRequest; }
    const std::vector<std::string>& Tokens() const { return _tokens; }

    Event<void()> QualifiedForRatingChangedEvent;

private:
    void OnPullRequestCompleted(const IServerProperties::PropertyMap& properties);
    void ShowLikePopup();
    void ShowDislikePopup();
    // The player's answer: agreed to rate, or declined.
    void Finish(bool agreed);
    std::shared_ptr<GenericPopupRequest> NewPopup(std::string_view screenName) const;

    StorageDictionary _storage;
    IServerProperties* _webService;  // not owned; null once released
    PopupManager* _popupManager;     // not owned
    const GameState* _gameState;     // not owned
    Clock _clock;
    std::vector<std::string> _tokens;
    bool _qualifiedForRating = false;
    DateTime _lastRatingRequest;
    bool _hasReviewed = false;
    bool _isShowingRatingRequest = false;
};

}  // namespace kor
