// The game's side of the backend client: what the client reads of the device and the account it
// signs in, and the queue that brings the client's callbacks, made on its own threads, onto the
// main thread. The queue is the only object the client's threads share with the game.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kor {

class KorGameSparksPlatform {
public:
    using Action = std::function<void()>;

    KorGameSparksPlatform() = default;
    KorGameSparksPlatform(const KorGameSparksPlatform&) = delete;
    KorGameSparksPlatform& operator=(const KorGameSparksPlatform&) = delete;

    // Any thread: the action runs on the main thread during the next pump.
    void ExecuteOnMainThread(Action action);
    // Main thread, once a frame: runs the actions queued before the call, in queue order. The lock
    // is held only while the pending actions are moved, so the client's threads never wait for game
    // code; an action queued by a running action waits for the next pump.
    void UpdateFromMainThread();

    // The backend id of the player the client has signed in (empty while nobody is), and the
    // session's token; both written by the client.
    const std::string& UserId() const { return _userId; }
    void SetUserId(std::string userId) { _userId = std::move(userId); }
    const std::string& AuthToken() const { return _authToken; }
    void SetAuthToken(std::string token) { _authToken = std::move(token); }

private:
    std::mutex _pendingLock;
    std::vector<Action> _pendingActions;  // guarded by _pendingLock
    std::vector<Action> _currentActions;  // main thread only; reused from frame to frame
    std::string _userId;
    std::string _authToken;
};

}  // namespace kor
