// The consent facade the game would call; it asks nothing on this platform (both operations do
// nothing), and nothing in the game calls it.
#pragma once

#include <string>

namespace kor {

class ConsentRequester {
public:
    ConsentRequester() = delete;

    static void ResetConsent() {}
    static void ShowConsentDialog(const std::string& /*title*/, const std::string& /*message*/,
                                  const std::string& /*tosButtonLabel*/, const std::string& /*acceptButtonLabel*/,
                                  const std::string& /*quitButtonLabel*/, const std::string& /*objectName*/,
                                  const std::string& /*callbackMethodName*/) {}
};

}  // namespace kor
