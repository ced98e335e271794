// The newsletter sign-up: registers an e-mail address with the maker's web service ("api.php",
// action "register"), one registration at a time. Only the exact answer "SUCCESS" counts; the first
// success of a game adds the configured reward to the server gifts, once (stored as
// "HasClaimedReward" in the game's "NewsletterManager" dictionary, so a new game may claim it
// again). Success and failure each show their message popup.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class NewsletterProperties;
class PopupManager;
class RoutineRunner;
class ServerGifts;
class WebService;

class NewsletterManager {
public:
    static constexpr std::string_view HasClaimedRewardKey = "HasClaimedReward";
    static constexpr std::string_view SuccessAnswer = "SUCCESS";
    static constexpr int TimeoutSeconds = 10;

    // None of the collaborators is owned; all outlive the manager.
    NewsletterManager(StorageDictionary storage, WebService& webService, PopupManager& popupManager,
                      ServerGifts& serverGifts, RoutineRunner& routineRunner, const NewsletterProperties& properties);
    ~NewsletterManager();
    NewsletterManager(const NewsletterManager&) = delete;
    NewsletterManager& operator=(const NewsletterManager&) = delete;

    // Starts the registration; ignored (no callback runs) while one is under way.
    void SubmitEmailAsync(const std::string& email, std::function<void()> onSuccess, std::function<void()> onError);
    bool IsSubmitting() const { return _submitting; }
    bool HasClaimedReward() const { return _hasClaimedReward; }
    void Serialize() const;

private:
    engine::Routine SubmitRoutine(std::string email, std::function<void()> onSuccess, std::function<void()> onError);
    void ShowError();
    void ShowSuccess(const std::string& email);

    StorageDictionary _storage;
    WebService* _webService;                     // not owned
    PopupManager* _popupManager;                 // not owned
    ServerGifts* _serverGifts;                   // not owned
    RoutineRunner* _routineRunner;               // not owned
    const NewsletterProperties* _properties;     // not owned
    bool _hasClaimedReward;
    bool _submitting = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
