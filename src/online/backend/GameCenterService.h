// The game's access to the Game Center service. This platform has none, so it is a fixed stand-in:
// always signed in as "abc" with the device's identifier, and its signature request never answers,
// so a Game Center sign-in never gets past asking for it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace kor {

using SignatureVerificationCallback =
    std::function<void(const std::string& publicKeyUrl, const std::string& signature, const std::string& salt,
                       std::uint64_t timestamp)>;

class GameCenterService {
public:
    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const std::string& error)>;

    // `deviceId`: the installation's identifier, answered as the player id.
    explicit GameCenterService(std::string deviceId = {}) : _deviceId(std::move(deviceId)) {}

    void Authenticate(Action onSuccess, ErrorAction onError) {
        _queue.emplace_back(std::move(onSuccess), std::move(onError));
        FireAuthenticatedSucceededEvents();
    }
    void FireAuthenticatedSucceededEvents() {
        while (!_queue.empty()) {
            Action success = std::move(_queue.front().first);
            _queue.pop_front();
            if (success) success();
        }
    }
    void FireAuthenticatedErrorEvents(const std::string& text) {
        while (!_queue.empty()) {
            ErrorAction error = std::move(_queue.front().second);
            _queue.pop_front();
            if (error) error(text);
        }
    }
    void DoAuthenticated(const Action& action, const ErrorAction& /*onError*/) {
        if (action) action();
    }
    bool GetIsAuthenticated() const { return true; }
    std::string GetDisplayName() const { return "abc"; }
    const std::string& GetPlayerId() const { return _deviceId; }
    // Never answers: there is no Game Center to sign the request.
    void GetSignatureVerification(const SignatureVerificationCallback& /*onSuccess*/, const ErrorAction& /*onError*/) {}

private:
    std::string _deviceId;
    std::deque<std::pair<Action, ErrorAction>> _queue;
};

}  // namespace kor
