// The backend client of likes: a like or its withdrawal for another player is one backend event whose
// reply carries nothing to read. An error reply reaches the error callback as an exception, not
// logged here (the caller logs it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kor {

class GameSparksException;
class KorGameSparksInstance;
class LogEventRequest;

class GameSparksLikes {
public:
    using ErrorCallback = std::function<void(const GameSparksException& error)>;

    // The instance is not owned and outlives this client.
    explicit GameSparksLikes(KorGameSparksInstance& instance) : _instance(&instance) {}
    ~GameSparksLikes() { *_alive = false; }
    GameSparksLikes(const GameSparksLikes&) = delete;
    GameSparksLikes& operator=(const GameSparksLikes&) = delete;

    void AddLike(const std::string& userId, std::function<void()> onSuccess, ErrorCallback onError);
    void RemoveLike(const std::string& userId, std::function<void()> onSuccess, ErrorCallback onError);

private:
    void Send(LogEventRequest& request, std::string_view errorName, std::function<void()> onSuccess, ErrorCallback onError);

    KorGameSparksInstance* _instance;  // not owned
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
