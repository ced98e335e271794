// The consent request of a platform without a consent service of its own: the state lives in three
// device preferences ("WSA_ConsentRequestTimeStamp" as the decimal text of milliseconds since 1970,
// "WSA_HasConsent" and "WSA_HasRequestedConsent" as 1 or absent) and the request is the native
// message dialog with the terms and accept buttons (accept is the default; the terms button opens
// the terms page and asks again). Nothing in the game creates one.
#pragma once

#include <memory>
#include <string_view>

#include "store/notifications/IConsentDialog.h"
#include "store/notifications/IConsentRequester.h"

namespace kor {

class WSAConsentRequester final : public IConsentRequester {
public:
    static constexpr std::string_view TimeStampKey = "WSA_ConsentRequestTimeStamp";
    static constexpr std::string_view HasConsentKey = "WSA_HasConsent";
    static constexpr std::string_view HasRequestedConsentKey = "WSA_HasRequestedConsent";
    static constexpr std::string_view ConsentGivenMessage = "Consent Given";

    // On the desktop's stand-in dialog.
    WSAConsentRequester();
    explicit WSAConsentRequester(std::unique_ptr<IConsentDialog> dialog);

    bool IsLocatedInEU() const override { return true; }
    bool HasRequestedConsent() const override;
    bool HasConsent() const override;
    std::int64_t ConsentRequestTimeStamp() const override;
    bool IsShowingConsentDialog() const override { return _isShowingConsentDialog; }
    void ResetConsent() override;
    void ShowConsentDialog(const std::string& title, const std::string& message, const std::string& tosButtonLabel,
                           const std::string& acceptButtonLabel, const std::string& quitButtonLabel,
                           const std::string& objectName, const std::string& callbackMethodName) override;

    IConsentDialog& Dialog() { return *_dialog; }

private:
    std::unique_ptr<IConsentDialog> _dialog;
    bool _isShowingConsentDialog = false;
};

}  // namespace kor
