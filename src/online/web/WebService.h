// Client of the maker's web service: its addresses (the host from the start-up setting
// "WebService.Host" followed by the path "v2/kor5/"), the pull of the player's server properties from
// "userprops.php" (whose answer assigns the user id and friend code, the A/B group and cheater value,
// tunes the server multipliers, overrides configuration values and carries what other features read:
// gifts, sales, the update notice, rating tokens), and the single-purpose "api.php" requests.
// One per model, on the forever root's "WebService" dictionary, so its state (and the last answer)
// survives new games and offline restarts. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Settings.h"
#include "events/wheel/IWheelOfFortuneWebService.h"
#include "foundation/config/IServerProperties.h"
#include "foundation/config/Multipliers.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class Device;
class GameSparksAuthenticator;
class GameState;
class GameStats;
class IslandsManager;

class WebService final : public IServerProperties, public IWheelOfFortuneWebService {
public:
    using PropertyMap = IServerProperties::PropertyMap;

    static constexpr const char* HostSetting = "WebService.Host";
    static constexpr const char* DefaultHost = "http://127.0.0.1:18080/";
    static constexpr const char* ApiPath = "v2/kor5/";
    // The paths of the other platforms' builds; nothing in this build selects them.
    static constexpr const char* IosApiPath = "v2/kor5-ios/";
    static constexpr const char* WindowsApiPath = "v2/kor5-windows/";
    static constexpr const char* OsxApiPath = "v2/kor5-osx/";
    static constexpr const char* AmazonApiPath = "v2/kor5-amazon/";
    static constexpr int DefaultTimeoutSeconds = 5;
    // The "brand" field of the statistics form: the client's engine family.
    static constexpr std::string_view Brand = "kor5-engine";

    // Stored keys (in its sub-dictionary).
    static constexpr std::string_view UserIdKey = "UserId";
    static constexpr std::string_view LastResponseKey = "LastResponse";
    static constexpr std::string_view UseBadgeKey = "UseBadge";
    static constexpr std::string_view MultipliersKey = "Multipliers";
    static constexpr std::string_view ABGroupKey = "abgroup";
    static constexpr std::string_view CheaterValueKey = "cheater_value";
    static constexpr std::string_view OverriddenGamePropertiesKey = "OverriddenGameProperties";
    // Written for the record only: each run starts with token rewards off until its first answer.
    static constexpr std::string_view WheelOfFortuneTokenRewardEnabledKey = "WheelOfFortuneTokenRewardEnabled";

    // Answer keys.
    static constexpr std::string_view UserIdAnswerKey = "userId";
    static constexpr std::string_view UserKeyAnswerKey = "userKey";
    static constexpr std::string_view UseBadgeAnswerKey = "use_badge";
    static constexpr std::string_view ABGroupAnswerKey = "abgroup";
    static constexpr std::string_view CheaterValueAnswerKey = "cheater_value";
    static constexpr std::string_view WheelOfFortuneTokenRewardEnabledAnswerKey = "wheel_of_fortune_token_reward_enabled";
    // Answer keys with this prefix override the configuration key that follows it.
    static constexpr std::string_view PropertyPrefix = "property.";

    static constexpr std::int64_t NoUserId = -1;
    static constexpr std::string_view DefaultABGroup = "notset";
    static constexpr std::int32_t DefaultCheaterFlag = -1;

    // "http://127.0.0.1:18080/v2/kor5/" with the default host.
    static std::string Domain() {
        std::string host = engine::Settings::GetString(HostSetting, DefaultHost);
        if (host.empty()) host = DefaultHost;
        if (host.back() != '/') host += '/';
        return host + ApiPath;
    }
    static std::string UserPropsURL() { return Domain() + "userprops.php"; }
    static std::string APIURL() { return Domain() + "api.php"; }

    // `storage` is the forever root's "WebService" dictionary. The device, the client and the
    // authenticator are not owned and must outlive the web service; without a client every pull fails
    // at once; without an authenticator the form carries no backend fields (as when signed out).
    WebService(StorageDictionary storage, Device& device, engine::HttpClient* httpClient,
               const GameSparksAuthenticator* authenticator = nullptr);
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Whether the last pull was answered; false before the first one of this run.
    bool LastSyncSuccess() const { return _lastSyncSuccess; }
    const std::string& LastPullResponseError() const { return _lastPullResponseError; }
    // The user id the web service assigned; -1 before one (or after an answer without one).
    std::int64_t UserId() const override { return _userId; }
    // Whether planned notifications carry a badge count.
    bool UseBadge() const { return _useBadge; }
    const std::string& ABGroup() const { return _abGroup; }
    std::int32_t CheaterFlag() const { return _cheaterFlag; }
    // The one object every reader of the server factors shares.
    kor::Multipliers& Multipliers() { return *_multipliers; }
    const kor::Multipliers& Multipliers() const override { return *_multipliers; }
    // Whether the wheel of fortune may hold token rewards: false until an answer of this run is
    // handled, then the answer's "wheel_of_fortune_token_reward_enabled" (true without the key).
    bool WheelOfFortuneTokenRewardEnabled() const override { return _wheelOfFortuneTokenRewardEnabled; }
    // Full configuration key -> value, from the last answered pull (or the stored one).
    const PropertyMap& OverriddenGameProperties() const { return _overriddenGameProperties; }
    // Every key and value of the last answer (of this run, or the stored one until then), raised with
    // PullRequestCompletedEvent once the answer is applied.
    const PropertyMap& Properties() const override { return _properties; }

    // One pull with an empty form; ends when answered, failed, or after timeoutSeconds on the frame clock.
    engine::Routine SyncWithServer(int timeoutSeconds);
    // The pull of a running game, with the statistics form.
    engine::Routine SyncWithServerExtended(const GameState& gameState, const GameStats& gameStats,
                                           const IslandsManager& islandsManager, int timeoutSeconds);

    static engine::HttpForm GenerateRequestParameters() { return engine::HttpForm(); }
    // The 59 statistics fields, in their fixed order, every number in the invariant format.
    engine::HttpForm GenerateExtendedRequestParameters(const GameState& gameState, const GameStats& gameStats,
                                                       const IslandsManager& islandsManager) const;

    // key=value lines (split at line feeds, trimmed, lines without '=' skipped, a repeated key's
    // last value wins with a warning).
    static PropertyMap ParsePropertyFileFormat(std::string_view text);
    // Applies an answer (see the .cpp for the order) and raises PullRequestCompletedEvent.
    void HandlePullResponse(std::string_view text);
    void HandlePullResponseError(std::string error);

    // Unsent form POSTs to APIURL whose first field is "action"; the caller sends and releases them.
    engine::HttpRequestPtr RedeemCode(std::string_view code) const;
    // Where the requests above are sent (not owned; none offline).
    engine::HttpClient* HttpClient() const { return _httpClient; }
    engine::HttpRequestPtr RegisterNewsLetter(std::string_view email) const;
    engine::HttpRequestPtr PurchaseIntent(std::string_view item) const;
    engine::HttpRequestPtr PricePoints() const;
    // Sends one of those on the web service's client; without a client it ends at once, aborted.
    void Send(const engine::HttpRequestPtr& request) const;

    void Serialize() const;

private:
    engine::Routine PullRequestRoutine(engine::HttpForm form, int timeoutSeconds);

    StorageDictionary _storage;
    Device* _device;                                // not owned
    engine::HttpClient* _httpClient;                // not owned
    const GameSparksAuthenticator* _authenticator;  // not owned; may be null
    std::unique_ptr<kor::Multipliers> _multipliers;
    PropertyMap _overriddenGameProperties;
    PropertyMap _properties;
    std::string _lastResponse;
    std::int64_t _userId;
    bool _useBadge;
    std::string _abGroup;
    std::int32_t _cheaterFlag;
    bool _lastSyncSuccess = false;
    bool _wheelOfFortuneTokenRewardEnabled = false;
    std::string _lastPullResponseError;
    // Pulls are numbered as they are sent; an answer of a pull older than the last one handled is
    // dropped, so a slow answer never undoes a newer one.
    std::uint64_t _pullsSent = 0;
    std::uint64_t _lastHandledPull = 0;
};

}  // namespace kor
