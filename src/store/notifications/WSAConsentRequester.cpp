/*
 * Keeps the consent state in device preferences and asks for it through an IConsentDialog.
 * ShowConsentDialog marks the request as made before the dialog opens, while consent is recorded
 * only in the button callback, so a request can be on record without consent. The queries for both
 * read the preferences afresh on each call. Whether the dialog is showing is held in memory alone
 * and starts as false in a new object.
 */
#include "store/notifications/WSAConsentRequester.h"

#include <charconv>

#include "engine/platform/MessageBus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Preferences.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/utilities/KorGameConstants.h"
#include "store/notifications/DesktopConsentDialog.h"

namespace kor {

namespace {

// These are positions in the label list that ShowConsentDialog passes to the dialog, so reordering
// that list means changing them too.
constexpr std::size_t TermsButton = 0;
constexpr std::size_t AcceptButton = 1;

}  // namespace

WSAConsentRequester::WSAConsentRequester() : WSAConsentRequester(std::make_unique<DesktopConsentDialog>()) {}

WSAConsentRequester::WSAConsentRequester(std::unique_ptr<IConsentDialog> dialog) : _dialog(std::move(dialog)) {}

bool WSAConsentRequester::HasRequestedConsent() const {
    return engine::Preferences::HasKey(HasRequestedConsentKey) && engine::Preferences::GetInt(HasRequestedConsentKey) == 1;
}

bool WSAConsentRequester::HasConsent() const {
    return engine::Preferences::HasKey(HasConsentKey) && engine::Preferences::GetInt(HasConsentKey) == 1;
}

std::int64_t WSAConsentRequester::ConsentRequestTimeStamp() const {
    const std::string text = engine::Preferences::GetString(TimeStampKey);
    std::int64_t millis = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), millis);
    // The whole text has to be one number: empty text, "12x" and a value too large for 64 bits all
    // give 0. Checking the end matters for "12x", where parsing succeeds with 12.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return millis;
}

void WSAConsentRequester::ResetConsent() {
    // A stored 0 reads the same as an absent key, because both queries require the value 1.
    engine::Preferences::SetInt(HasConsentKey, 0);
    engine::Preferences::SetInt(HasRequestedConsentKey, 0);
    _isShowingConsentDialog = false;
    engine::Preferences::SetString(TimeStampKey, "0");
    engine::Preferences::Save();
}

void WSAConsentRequester::ShowConsentDialog(const std::string& title, const std::string& message,
                                            const std::string& tosButtonLabel, const std::string& acceptButtonLabel,
                                            const std::string& quitButtonLabel, const std::string& objectName,
                                            const std::string& callbackMethodName) {
    // Saved before the dialog opens, so the request stays on record even if the game ends while
    // the dialog is up.
    engine::Preferences::SetString(TimeStampKey, std::to_string(AntiCheatDateTime::UtcNow().ToUnixTimeMilliseconds()));
    engine::Preferences::SetInt(HasRequestedConsentKey, 1);
    _isShowingConsentDialog = true;
    engine::Preferences::Save();
    // The quit label is not shown: the dialog has only the terms and the accept buttons.
    _dialog->Show(title, message, {tosButtonLabel, acceptButtonLabel}, AcceptButton,
                  [this, title, message, tosButtonLabel, acceptButtonLabel, quitButtonLabel, objectName,
                   callbackMethodName](std::size_t pressed) {
                      // The callback holds copies of the texts, since the caller's strings may be
                      // gone by the time a button is pressed. It also holds this, so the requester
                      // must still exist then.
                      if (pressed == TermsButton) {
                          engine::PlatformServices::OpenURLChecked(KorGameConstants::TermsOfServiceUrl);
                          // Asking again runs the same saves, so the time stamp moves to the
                          // latest showing while the consent preference stays as it was.
                          ShowConsentDialog(title, message, tosButtonLabel, acceptButtonLabel, quitButtonLabel, objectName,
                                            callbackMethodName);
                          return;
                      }
                      engine::Preferences::SetInt(HasConsentKey, 1);
                      _isShowingConsentDialog = false;
                      engine::Preferences::Save();
                      // Sent last, so a receiver that queries the requester finds the consent
                      // stored and the dialog no longer marked as showing.
                      if (!objectName.empty() && !callbackMethodName.empty())
                          engine::MessageBus::Send(objectName, callbackMethodName, std::string(ConsentGivenMessage));
                  });
}

}  // namespace kor
