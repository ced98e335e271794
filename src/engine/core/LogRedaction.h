// What never reaches a log line: the secrets registered by name (a login token, a user id, a
// channel account name or signature) and long Base64 runs, which are save texts. The engine's log
// applies it to every message before the console and the log handlers see it, so no log level,
// switch or mask can let them through.
// Safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class LogRedaction {
public:
    // What stands in a log line in place of a secret.
    static constexpr std::string_view Mask = "***";
    // Shorter values are not masked (a one-digit field would mask every such digit of every line).
    static constexpr std::size_t MinimumSecretLength = 3;
    // A run of this many Base64 characters or more is masked as a save text; a run made only of
    // short "/"-separated pieces is a file path, and one without a digit a name in the code: both
    // are kept.
    static constexpr std::size_t MinimumBase64Run = 64;

    // Registers the secret under a name ("login.token"), replacing the name's earlier value; an
    // empty value drops the name.
    static void SetSecret(std::string_view name, std::string value);
    static void ClearSecrets();

    // The message with every registered secret and every save text masked.
    static std::string Apply(std::string_view message);
    // Whether Apply would change the message (without building the masked text).
    static bool Redacts(std::string_view message);
};

}  // namespace engine
