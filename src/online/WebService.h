// Client of the maker's web service: its address (the host from the start-up setting
// "WebService.Host" followed by the path "v2/kor5/"), and the pull of the player's server properties
// from "userprops.php", whose answer tunes the server multipliers and overrides configuration values.
// One per model, on the forever root's "WebService" dictionary, so its state survives new games.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/core/Routine.h"
#include "engine/platform/Settings.h"
#include "events/wheel/IWheelOfFortuneWebService.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/IServerProperties.h"
#include "foundation/config/Multipliers.h"

namespace kor {

class Device;
class Game;

class WebService final : public IServerProperties, public IWheelOfFortuneWebService {
public:
    using PropertyMap = IServerProperties::PropertyMap;

    static constexpr const char* HostSetting = "WebService.Host";
    static constexpr const char* DefaultHost = "http://127.0.0.1:18080/";
    static constexpr const char* ApiPath = "v2/kor5/";
    static constexpr int DefaultTimeoutSeconds = 5;

    static constexpr std::string_view MultipliersKey = "Multipliers";
    static constexpr std::string_view OverriddenGamePropertiesKey = "OverriddenGameProperties";
    // Written for the record only: each run starts with token rewards off until its first answer.
    static constexpr std::string_view WheelOfFortuneTokenRewardEnabledKey = "WheelOfFortuneTokenRewardEnabled";
    static constexpr std::string_view WheelOfFortuneTokenRewardEnabledAnswerKey = "wheel_of_fortune_token_reward_enabled";
    // Answer keys with this prefix override the configuration key that follows it.
    static constexpr std::string_view PropertyPrefix = "property.";

    // "http://127.0.0.1:18080/v2/kor5/" with the default host.
    static std::string Domain() {
        std::string host = engine::Settings::GetString(HostSetting, DefaultHost);
        if (host.empty()) host = DefaultHost;
        if (host.back() != '/') host += '/';
        return host + ApiPath;
    }
    static std::string UserPropsURL() { return Domain() + "userprops.php"; }

    // `storage` is the forever root's "WebService" dictionary. The device and the client are not
    // owned and must outlive the web service; without a client every pull fails at once.
    WebService(StorageDictionary storage, const Device& device, engine::HttpClient* httpClient);
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Whether the last pull was answered; false before the first one.
    bool LastSyncSuccess() const { return _lastSyncSuccess; }
    const std::string& LastPullResponseError() const { return _lastPullResponseError; }
    // The one object every reader of the server factors shares.
    kor::Multipliers& Multipliers() { return *_multipliers; }
    const kor::Multipliers& Multipliers() const override { return *_multipliers; }
    // Whether the wheel of fortune may hold token rewards: false until an answer of this run is
    // handled, then the answer's "wheel_of_fortune_token_reward_enabled" (true without the key).
    bool WheelOfFortuneTokenRewardEnabled() const override { return _wheelOfFortuneTokenRewardEnabled; }
    // Full configuration key -> value, from the last answered pull (or the stored one).
    const PropertyMap& OverriddenGameProperties() const { return _overriddenGameProperties; }
    // Every key and value of the last answer of this run (empty before one), raised with
    // PullRequestCompletedEvent once the answer is applied.
    const PropertyMap& Properties() const override { return _properties; }

    // One pull with an empty form; ends when answered, failed, or after timeoutSeconds of real time.
    engine::Routine SyncWithServer(int timeoutSeconds);
    // The pull of a running game. The statistics form is not sent yet: the pull is the plain one.
    engine::Routine SyncWithServerExtended(const Game& game, int timeoutSeconds);

    // key=value lines (split at line feeds, trimmed, lines without '=' skipped, a repeated key's
    // last value wins with a warning).
    static PropertyMap ParsePropertyFileFormat(std::string_view text);
    // Applies an answer: the wheel's token switch and the multipliers take their keys, the "property."
    // keys become the overrides.
    void HandlePullResponse(std::string_view text);
    void HandlePullResponseError(std::string error);

    void Serialize() const;

private:
    engine::Routine PullRequestRoutine(engine::HttpForm form, int timeoutSeconds);

    StorageDictionary _storage;
    const Device* _device;             // not owned
    engine::HttpClient* _httpClient;  // not owned
    std::unique_ptr<kor::Multipliers> _multipliers;
    PropertyMap _overriddenGameProperties;
    PropertyMap _properties;
    bool _lastSyncSuccess = false;
    bool _wheelOfFortuneTokenRewardEnabled = false;
    std::string _lastPullResponseError;
};

}  // namespace kor
