// A text that is translated when it is shown: every user-visible text is built as one, and the same
// object gives another text after a language switch. Implementers are immutable and shared.
#pragma once

#include <memory>
#include <string>

namespace kor {

class ILocalizedString {
public:
    virtual ~ILocalizedString() = default;

    // The text in the current culture.
    virtual std::string Translate() const = 0;
    // A diagnostic form for logs ("[KeyString=cash]"), never shown to the player.
    virtual std::string ToString() const = 0;
};

using ILocalizedStringPtr = std::shared_ptr<const ILocalizedString>;

}  // namespace kor
