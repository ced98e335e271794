// The backend client of the friends feature: each friends operation is one backend event whose reply
// is checked before it is read (a list with one bad record fails as a whole, nothing partial is
// delivered), and the four friend messages the backend pushes (a request received, accepted or
// declined, a gift received) become events. Every failure is logged through the error filter before
// the error callback runs; exactly one callback runs per operation. Built by the backend server on its
// instance and released with it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "currency/Currencies.h"
#include "foundation/messaging/Event.h"
#include "online/GSData.h"
#include "online/backend/GameSparksJsonSchema.h"
#include "online/friends/FriendData.h"
#include "online/friends/FriendList.h"

namespace kor {

class BackendResponse;
class KorGameSparksInstance;

class GameSparksFriends {
public:
    // The pushed messages' names: ".ScriptMessage_" and the message's "extCode".
    static constexpr std::string_view MessageFriendRequestReceived = ".ScriptMessage_FriendRequestReceived";
    static constexpr std::string_view MessageFriendRequestAccepted = ".ScriptMessage_FriendRequestAccepted";
    static constexpr std::string_view MessageFriendRequestDeclined = ".ScriptMessage_FriendRequestDeclined";
    static constexpr std::string_view MessageFriendGiftReceived = ".ScriptMessage_FriendGiftReceived";

    using ErrorCallback = std::function<void()>;
    using ListCallback = std::function<void(std::unique_ptr<FriendList> list)>;
    using RecordCallback = std::function<void(const FriendData& record)>;

    // The instance is not owned and outlives this client.
    explicit GameSparksFriends(KorGameSparksInstance& instance);
    ~GameSparksFriends();
    GameSparksFriends(const GameSparksFriends&) = delete;
    GameSparksFriends& operator=(const GameSparksFriends&) = delete;

    void GetFriendsList(ListCallback onSuccess, ErrorCallback onError);
    void GetFriendSuggestions(std::int32_t amount, std::int32_t level, ListCallback onSuccess, ErrorCallback onError);
    void SendFriendRequest(const std::string& friendCode, RecordCallback onSuccess, ErrorCallback onError);
    void DeclineFriendRequest(const std::string& friendCode, std::function<void()> onSuccess, ErrorCallback onError);
    // Success receives the cooldown in milliseconds.
    void SendGift(const std::string& userId, const Currencies& currencies, std::function<void(double cooldown)> onSuccess,
                  ErrorCallback onError);
    void ReceiveGift(const std::string& userId, std::function<void(const Currencies& gift)> onSuccess, ErrorCallback onError);

    // Stops hearing the pushed messages; replies still due reach nobody. Calling it again does nothing.
    void Release();

    Event<void(const FriendData& record)> FriendRequestReceivedEvent;
    Event<void(const FriendData& record)> FriendRequestAcceptedEvent;
    Event<void(const std::string& friendCode)> FriendRequestDeclinedEvent;
    Event<void(const FriendData& record)> FriendGiftReceivedEvent;

    // A list reply's records; throws GameSparksException when the list is missing or a record is bad.
    static std::unique_ptr<FriendList> ReadList(const GSData* scriptData, std::string_view listKey,
                                                std::string_view operation);

private:
    void OnScriptMessage(const GSData& message);
    void RequestList(class LogEventRequest& request, std::string_view listKey, std::string_view operation,
                     ListCallback onSuccess, ErrorCallback onError);

    KorGameSparksInstance* _instance;  // not owned
    bool _released = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
