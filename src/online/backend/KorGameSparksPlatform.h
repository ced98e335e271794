// The game's side of the backend client: what the client reads of the device, the game's account at
// the service and the player it signs in, and the queue that brings the client's callbacks, made on
// its own threads, onto the main thread. The queue is the only object the client's threads share
// with the game.
//
// The API key and secret are settings ("Backend.ApiKey", "Backend.ApiSecret"), never in the code,
// and nothing here logs them. DeviceId is this installation's persistent identifier, set before any
// device sign-in, so that two installations never share a device account.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "online/GSData.h"

namespace kor {

class KorGameSparksPlatform {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view ApiKeySetting = "Backend.ApiKey";
    static constexpr std::string_view ApiSecretSetting = "Backend.ApiSecret";
    static constexpr std::string_view ApiCredential = "device";
    static constexpr std::string_view ApiStage = "live";
    static constexpr int DefaultTimeoutSeconds = 30;
    static constexpr std::string_view SdkVersion = "kor5-backend 1.0";

    // Reads the device's values, the key and secret from the settings and the installation's
    // identifier (made on first use in the persistent data folder).
    KorGameSparksPlatform();
    // The same with values of the caller's (tests): no setting or file is read.
    KorGameSparksPlatform(std::string deviceId, std::string apiKey, std::string apiSecret);
    KorGameSparksPlatform(const KorGameSparksPlatform&) = delete;
    KorGameSparksPlatform& operator=(const KorGameSparksPlatform&) = delete;

    // Any thread: the action runs on the main thread during the next pump.
    void ExecuteOnMainThread(Action action);
    // Main thread, once a frame: runs the actions queued before the call, in queue order. The lock
    // is held only while the pending actions are moved, so the client's threads never wait for game
    // code; an action queued by a running action waits for the next pump. A throwing action is logged
    // and the rest still run.
    void UpdateFromMainThread();

    const std::string& DeviceOS() const { return _deviceOS; }
    const std::string& Platform() const { return _platformName; }
    std::string_view SDK() const { return SdkVersion; }
    const std::string& DeviceType() const { return _deviceType; }
    const std::string& PersistentDataPath() const { return _persistentDataPath; }
    const GSData& DeviceStats() const { return _deviceStats; }
    bool ExtraDebug() const { return false; }
    const std::string& ApiKey() const { return _apiKey; }
    const std::string& ApiSecret() const { return _apiSecret; }
    int RequestTimeoutSeconds() const { return DefaultTimeoutSeconds; }
    const std::string& DeviceId() const { return _deviceId; }
    void SetDeviceId(std::string deviceId) { _deviceId = std::move(deviceId); }
    // Discards the client's debug messages: they may hold replies.
    void DebugMsg(std::string_view /*message*/) const {}
    // HMAC-SHA256 of the text with the secret, as hexadecimal digits.
    static std::string MakeHmac(std::string_view text, std::string_view secret);

    // The backend id of the player the client has signed in (empty while nobody is), and the
    // session's token; both written by the client.
    const std::string& UserId() const { return _userId; }
    void SetUserId(std::string userId) { _userId = std::move(userId); }
    const std::string& AuthToken() const { return _authToken; }
    void SetAuthToken(std::string token) { _authToken = std::move(token); }

private:
    void FillDeviceValues();

    std::mutex _pendingLock;
    std::vector<Action> _pendingActions;  // guarded by _pendingLock
    std::vector<Action> _currentActions;  // main thread only; reused from frame to frame
    std::string _deviceOS;
    std::string _platformName;
    std::string _deviceType;
    std::string _persistentDataPath;
    GSData _deviceStats;
    std::string _apiKey;
    std::string _apiSecret;
    std::string _deviceId;
    std::string _userId;
    std::string _authToken;
};

}  // namespace kor
