/*
 * Takes a typed code through one web request and turns the plain-text answer into either an error
 * popup or a gift. OnRedeemClicked locks the input and sends; OnAnswer unlocks it, sorts the
 * answer with ErrorOf and, for a reward, hands it to the server gifts before closing the menu. The
 * pending request doubles as the busy flag: while it is set no second code can be sent, and
 * OnDestroy uses it to tell whether a spinner is still owed a release.
 */
#include "online/social/BWPGiftsContentView.h"

#include <memory>
#include <utility>

#include "analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "events/rewards/Reward.h"
#include "events/rewards/ServerGifts.h"
#include "foundation/config/TextTrim.h"
#include "foundation/utilities/KorGameConstants.h"
#include "localization/Localization.h"
#include "online/social/BWPMenuPopup.h"
#include "online/web/WebService.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/SpinnerManager.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/TextField.h"

namespace kor {

// Matches the trimmed answer exactly, case included. Anything not listed, an empty answer among
// them, yields nullopt and goes on to be parsed as a reward, so a new error word from the service
// needs a line here to get its own message.
std::optional<BWPGiftsContentView::AnswerError> BWPGiftsContentView::ErrorOf(std::string_view answer) {
    if (answer == "FRIENDCODE_ALREADY_USED") return AnswerError{"social_code_already_used_friendcode"};
    if (answer == "FRIENDCODE_LIMIT_REACHED") return AnswerError{"social_code_maximum_reached"};
    if (answer == "GIFTCODE_ALREADY_USED") return AnswerError{"social_code_already_used_giftcode"};
    if (answer == "GIFTCODE_EXPIRED") return AnswerError{"social_code_expired"};
    // The player sees the same text as for an unknown code; the flag only adds a warning to the
    // log.
    if (answer == "DB_IP == empty") return AnswerError{"social_code_unknown", true};
    if (answer == "UNKNOWN_CODE") return AnswerError{"social_code_unknown"};
    return std::nullopt;
}

BWPGiftsContentView& BWPGiftsContentView::Create(engine::GameObject& contentArea) {
    engine::GameObject& root = kit::Element::Create("GiftsContent", contentArea, {0, 0}, {1, 1}).GetGameObject();
    auto& view = root.AddComponent<BWPGiftsContentView>();
    const engine::Handle<BWPGiftsContentView> handle(&view);
    kit::Label::Localized("Text", root, {0.08f, 0.62f}, {0.92f, 0.85f}, 28).SetLocalizedString(Localization::Key("social_code_text"));
    engine::InputField& field =
        kit::TextField::Create("GiftCodeField", root, {0.2f, 0.42f}, {0.8f, 0.56f}, "social_code_placeholder", false);
    const kit::Button redeem = kit::Button::Create(
        "RedeemButton", root, {0.5f, 0.26f}, {300, 72}, kit::Palette::Green,
        [handle] {
            if (BWPGiftsContentView* tab = handle.Get()) tab->OnRedeemClicked();
        },
        {.fontSize = 28, .key = "social_code_redeem"});
    // No close button is passed, because the menu is not known yet; Initialize fills it in.
    view.SetParts(&field, redeem.Control, nullptr);
    const kit::Button facebook = kit::Button::Create(
        "FacebookButton", root, {0.3f, 0.08f}, {300, 64}, kit::Palette::Blue,
        [handle] {
            if (BWPGiftsContentView* tab = handle.Get()) tab->OnFacebookClicked();
        },
        {.fontSize = 24, .key = "social_facebook_page"});
    const kit::Button twitter = kit::Button::Create(
        "TwitterButton", root, {0.7f, 0.08f}, {300, 64}, kit::Palette::Blue,
        [handle] {
            if (BWPGiftsContentView* tab = handle.Get()) tab->OnTwitterClicked();
        },
        {.fontSize = 24, .key = "social_twitter_page"});
    view._facebookButton = facebook.Object;
    view._twitterButton = twitter.Object;
    // Must follow the two button assignments above, since it also shows or hides those buttons
    // according to their addresses.
    view.SetPageAddresses(std::string(KorGameConstants::FacebookUrl), std::string(KorGameConstants::TwitterUrl));
    return view;
}

void BWPGiftsContentView::SetParts(engine::InputField* codeInputField, InteractableButton* redeemButton,
                                   InteractableButton* closeButton) {
    _codeInputField = codeInputField;
    _redeemButton = redeemButton;
    _closeButton = closeButton;
}

void BWPGiftsContentView::SetPageAddresses(std::string facebookUrl, std::string twitterUrl) {
    _facebookUrl = std::move(facebookUrl);
    _twitterUrl = std::move(twitterUrl);
    // No dead button: a page this build has no address for is not offered.
    if (engine::GameObject* button = _facebookButton.Get())
        button->SetActive(engine::PlatformServices::IsOpenableURL(_facebookUrl));
    if (engine::GameObject* button = _twitterButton.Get())
        button->SetActive(engine::PlatformServices::IsOpenableURL(_twitterUrl));
}

void BWPGiftsContentView::Initialize(BWPMenuPopup& popup, Model* model) {
    BWPMenuContentView::Initialize(popup, model);
    // A close button set through SetParts wins; the menu's own control is used only when there is
    // none.
    if (_closeButton.Get() == nullptr) _closeButton = popup.CloseControl();
}

void BWPGiftsContentView::OnFacebookClicked() { engine::PlatformServices::OpenURLChecked(_facebookUrl); }

void BWPGiftsContentView::OnTwitterClicked() { engine::PlatformServices::OpenURLChecked(_twitterUrl); }

ILocalizedStringPtr BWPGiftsContentView::HeaderText() const { return Localization::Key(BWPMenuPopup::HeaderKey(Tab())); }

void BWPGiftsContentView::OnRedeemClicked() {
    const engine::InputField* field = _codeInputField.Get();
    BWPMenuPopup* popup = Popup();
    WebService* webService = GetWebService();
    // A request still under way ends the call here, so repeated taps send the code once.
    if (field == nullptr || popup == nullptr || webService == nullptr || _request != nullptr) return;
    // Spaces around a pasted code are dropped, so " ABC " is sent as "ABC" and a field of blanks
    // sends nothing.
    const std::string code(TrimWhiteSpace(field->GetText()));
    if (code.empty()) return;
    engine::HttpClient* client = webService->HttpClient();
    if (client == nullptr) return;
    // Locked only after the last early return: from here on, the unlocking is left to OnAnswer or
    // OnDestroy, and a return in between would leave the spinner up.
    SetInputEnabled(false);
    _request = client->Send(webService->RedeemCode(code));
    // The answer may come after the tab is gone; the handle then gives null and the answer is
    // dropped.
    const engine::Handle<BWPGiftsContentView> self(this);
    _request->OnCompleted([self](engine::AsyncOperation& operation) {
        if (BWPGiftsContentView* tab = self.Get()) tab->OnAnswer(static_cast<const engine::HttpRequest&>(operation));
    });
}

// The argument refers to the object that _request owns. Moving that ownership into a local keeps
// it readable to the end of this method while IsRedeeming already reports false.
void BWPGiftsContentView::OnAnswer(const engine::HttpRequest& request) {
    // Released first: whatever the answer, input comes back.
    const engine::HttpRequestPtr held = std::exchange(_request, nullptr);
    SetInputEnabled(true);
    // Failed requests are sorted out before the text is read, so an error page is not mistaken for
    // a reward.
    if (request.IsNetworkError() || request.IsHttpError()) {
        engine::Log::Warning("Redeem code error: " + request.Error());
        ShowError("social_code_error");
        return;
    }
    const std::string answer(TrimWhiteSpace(request.Text()));
    if (const std::optional<AnswerError> error = ErrorOf(answer)) {
        if (error->DatabaseDown) engine::Log::Warning("The gift code database does not work yet");
        ShowError(error->Key);
        return;
    }
    ServerGifts* gifts = Popup() != nullptr ? Popup()->GetServices().serverGifts : nullptr;
    if (gifts == nullptr) return;
    const Reward reward = gifts->ParseReward(answer);
    // Text that is neither a known error nor a reward ends here: it is logged, no popup is shown,
    // and the menu stays open with its input restored.
    if (reward.IsEmpty()) {
        engine::Log::Error("Result did not have a reward: '" + answer + "'");
        return;
    }
    Analytics::LogEvent("giftcode_redeemed");
    // The gift is added first so that the delivery call on the next line finds it among the
    // undelivered ones.
    gifts->AddGift(reward);
    gifts->ReceiveUndeliveredGifts(true);
    // Closed through the queue, not the view alone: the queue would keep the menu as open, and the
    // gift's popup waiting behind it would never show.
    BWPMenuPopup* menu = Popup();
    // Both are looked up again after the delivery, and the menu stays open if either is missing or
    // the menu has no request.
    PopupManager* popups = GetPopupManager();
    if (menu == nullptr || popups == nullptr || !menu->Request()) return;
    const PopupRequestPtr menuRequest = menu->Request();  // kept alive through the queue's handlers
    popups->ClosePopup(menuRequest, false);
}

// Calls must come in pairs, since each false pushes a spinner request under this tab's address and
// each true pops one. The parts are optional: a missing field or button is passed over.
void BWPGiftsContentView::SetInputEnabled(bool enabled) {
    if (enabled)
        SpinnerManager::PopSpinnerRequest(this);
    else
        SpinnerManager::PushSpinnerRequest(this);
    if (engine::InputField* field = _codeInputField.Get()) field->SetInteractable(enabled);
    if (InteractableButton* button = _redeemButton.Get()) button->SetInteractable(enabled);
    if (InteractableButton* button = _closeButton.Get()) button->SetInteractable(enabled);
}

// Does nothing without a popup manager, so the error then goes unseen by the player.
void BWPGiftsContentView::ShowError(const std::string& key) {
    PopupManager* popups = GetPopupManager();
    if (popups == nullptr) return;
    auto popup = std::make_shared<GenericPopupRequest>("gift_error", false);
    popup->SetTexts(Localization::Key("error"), Localization::Key(key), nullptr).SetGreenOkButton();
    popups->RequestPopup(popup);
}

void BWPGiftsContentView::OnDestroy() {
    // A request still set means the lock was never lifted, so its spinner is released here.
    // OnAnswer clears _request before it unlocks, which keeps the spinner from being popped twice.
    if (_request != nullptr) SpinnerManager::PopSpinnerRequest(this);
    _request = nullptr;
}

}  // namespace kor
