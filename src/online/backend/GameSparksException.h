// The error of a backend operation: what the game was doing and what went wrong. Every backend
// error callback receives one.
#pragma once

#include <string>
#include <utility>

namespace kor {

class GameSparksException {
public:
    GameSparksException(std::string action, std::string message) : _action(std::move(action)), _message(std::move(message)) {}

    const std::string& Action() const { return _action; }
    const std::string& Message() const { return _message; }

private:
    std::string _action;
    std::string _message;
};

}  // namespace kor
