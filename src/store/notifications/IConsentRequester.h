// Asks the player for consent to data processing and remembers the answer.
#pragma once

#include <cstdint>
#include <string>

namespace kor {

class IConsentRequester {
public:
    virtual ~IConsentRequester() = default;

    virtual bool IsLocatedInEU() const = 0;
    virtual bool HasRequestedConsent() const = 0;
    virtual bool HasConsent() const = 0;
    // Milliseconds since 1970-01-01 00:00 UTC of the last request; 0 when none.
    virtual std::int64_t ConsentRequestTimeStamp() const = 0;
    virtual bool IsShowingConsentDialog() const = 0;
    virtual void ResetConsent() = 0;
    // Asks; once the player accepts, the scene object `objectName` hears `callbackMethodName` with
    // "Consent Given" (when both are given).
    virtual void ShowConsentDialog(const std::string& title, const std::string& message, const std::string& tosButtonLabel,
                                   const std::string& acceptButtonLabel, const std::string& quitButtonLabel,
                                   const std::string& objectName, const std::string& callbackMethodName) = 0;
};

}  // namespace kor
