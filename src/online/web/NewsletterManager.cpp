/*
 * Runs the newsletter sign-up as a coroutine. SubmitEmailAsync sets _submitting and gives
 * SubmitRoutine to the runner; the routine sends the request, polls it once a frame and reports
 * through a callback and a popup. The flag is released before either callback runs, so a callback
 * may submit again. The claimed flag changes in memory only, until Serialize writes it to the
 * dictionary.
 */
#include "online/web/NewsletterManager.h"

#include <memory>
#include <utility>

#include "analytics/Analytics.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "events/rewards/ServerGifts.h"
#include "foundation/routines/RoutineRunner.h"
#include "localization/Localization.h"
#include "online/NewsletterProperties.h"
#include "online/web/WebService.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

NewsletterManager::NewsletterManager(StorageDictionary storage, WebService& webService, PopupManager& popupManager,
                                     ServerGifts& serverGifts, RoutineRunner& routineRunner,
                                     const NewsletterProperties& properties)
    : _storage(std::move(storage)),
      _webService(&webService),
      _popupManager(&popupManager),
      _serverGifts(&serverGifts),
      _routineRunner(&routineRunner),
      _properties(&properties),
      _hasClaimedReward(_storage.Get(HasClaimedRewardKey, false)) {}

NewsletterManager::~NewsletterManager() = default;

void NewsletterManager::Serialize() const { _storage.Set(HasClaimedRewardKey, _hasClaimedReward); }

void NewsletterManager::SubmitEmailAsync(const std::string& email, std::function<void()> onSuccess,
                                         std::function<void()> onError) {
    if (_submitting) return;
    _submitting = true;
    _routineRunner->StartCoroutine(SubmitRoutine(email, std::move(onSuccess), std::move(onError)));
}

// The address and the callbacks are taken by value, since a coroutine would keep only a reference
// to the caller's string, which may be gone when it resumes.
engine::Routine NewsletterManager::SubmitRoutine(std::string email, std::function<void()> onSuccess,
                                                 std::function<void()> onError) {
    // The manager may be destroyed during the wait. This weak reference expires with it, and no
    // member may be used after the wait until it has been checked.
    const std::weak_ptr<bool> alive = _alive;
    engine::HttpRequestPtr request = _webService->RegisterNewsLetter(email);
    request->SetTimeout(std::chrono::seconds(TimeoutSeconds));
    _webService->Send(request);
    // The limit also holds on the frame clock, whatever the transfer does.
    const double deadline = engine::Time::RealtimeSinceStartup() + TimeoutSeconds;
    while (!request->IsDone() && engine::Time::RealtimeSinceStartup() < deadline) co_yield engine::NextFrame();
    if (!request->IsDone()) request->Abort();
    if (alive.expired()) co_return;
    // A failed transfer has no answer, and an answer with anything beside the word is no success.
    const std::string answer = request->Result() == engine::HttpResult::Success ? request->Text() : std::string();
    // The comparison is exact and untrimmed: "SUCCESS" followed by a line feed ends up here, as
    // does the empty text of a failed transfer.
    if (answer != SuccessAnswer) {
        engine::Log::Error("Newsletter registration failed: '" + answer + "'");
        _submitting = false;
        if (onError) onError();
        ShowError();
        co_return;
    }
    // A later sign-up, perhaps with another address, still succeeds and shows its popup but adds
    // no second gift.
    if (!_hasClaimedReward) {
        _serverGifts->AddGift(_properties->SubscribeReward());
        _hasClaimedReward = true;
    }
    _submitting = false;
    if (onSuccess) onSuccess();
    ShowSuccess(email);
    Analytics::LogEvent("newsletter_subscription");
}

void NewsletterManager::ShowError() {
    auto request = std::make_shared<GenericPopupRequest>("newsletter_error", false);
    request->SetTexts(Localization::Key("oops_something_went_wrong"), Localization::Key("BWP_ERROR"), nullptr)
        .SetGreenOkButton();
    _popupManager->RequestPopup(request);
}

void NewsletterManager::ShowSuccess(const std::string& email) {
    auto request = std::make_shared<GenericPopupRequest>("newsletter_success", true);
    // The button captures this pointer instead of the manager, because the popup may still be open
    // when the manager is gone.
    ServerGifts* gifts = _serverGifts;
    request
        ->SetTexts(Localization::Key("thank_you"),
                   Localization::Format(Localization::Key("register_success_confirmation"), {Localization::Literal(email)}),
                   nullptr)
        .SetDismissable(false)
        .SetGreenOkButton([gifts] { gifts->ReceiveUndeliveredGifts(false); });
    _popupManager->RequestPopup(request);
}

}  // namespace kor
