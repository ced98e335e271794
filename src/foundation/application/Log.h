// The game's log for code that does not build on the engine itself (the model's libraries): info,
// warnings and errors go to the engine's log, so its console, the error reporter and the test
// harness see them as they see every other message.
#pragma once

#include <string_view>

namespace kor {

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace kor
