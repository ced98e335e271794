/*
 * Turns each operation into a backend request whose reply handlers end in the caller's success or
 * error callback, and pushed script messages into the four events. The handlers capture copies of
 * what they need and no pointer to the client, only a weak pointer to _alive; once the client is
 * destroyed it has expired and they run nothing. Failed requests and replies that cannot be read
 * go through Fail. Pushed messages take a separate path through OnScriptMessage, which is
 * subscribed from construction until Release.
 */
#include "online/friends/GameSparksFriends.h"

#include "online/backend/BackendResponse.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksUtils.h"
#include "online/backend/KorGameSparksInstance.h"
#include "online/friends/RequestDeclineFriendRequest.h"
#include "online/friends/RequestFriendsGiveGift.h"
#include "online/friends/RequestFriendsReceiveGift.h"
#include "online/friends/RequestGetFriendSuggestions.h"
#include "online/friends/RequestGetFriendsList.h"
#include "online/friends/RequestSendFriendRequest.h"

namespace kor {

namespace {

// Built on first use and then shared. It is what lets SendGift dereference the cooldown without a
// check of its own.
const GameSparksJsonSchema& GiveGiftSchema() {
    static const GameSparksJsonSchema schema = GameSparksJsonSchema().Field<double>("Cooldown");
    return schema;
}

const GameSparksJsonSchema& ReceiveGiftSchema() {
    static const GameSparksJsonSchema schema = GameSparksJsonSchema().Field<GSData>("Currencies");
    return schema;
}

void Fail(const GameSparksException& error, const GameSparksFriends::ErrorCallback& onError) {
    GameSparksUtils::LogGameSparksError(error);
    if (onError) onError();
}

using MessageHandler = Callback<void(const GSData& message)>;

}  // namespace

GameSparksFriends::GameSparksFriends(KorGameSparksInstance& instance) : _instance(&instance) {
    _instance->ScriptMessageReceived.Add(MessageHandler::Bind(this, &GameSparksFriends::OnScriptMessage));
}

GameSparksFriends::~GameSparksFriends() { Release(); }

// Has to run while the instance still exists; the destructor calls it for a client not released
// before. The handler is built from the same object and method as in the constructor, so that it
// matches the one added there.
void GameSparksFriends::Release() {
    if (_released) return;
    _released = true;
    *_alive = false;
    _instance->ScriptMessageReceived.Remove(MessageHandler::Bind(this, &GameSparksFriends::OnScriptMessage));
}

std::unique_ptr<FriendList> GameSparksFriends::ReadList(const GSData* scriptData, std::string_view listKey,
                                                        std::string_view operation) {
    // A reply without script data counts as one without the list. For the key "FriendsList" the
    // error text reads "{FriendsList: missing or not a list of objects}".
    const std::optional<std::vector<const GSData*>> items =
        scriptData != nullptr ? scriptData->GetGSDataList(listKey) : std::nullopt;
    if (!items) {
        throw GameSparksException(operation, "{" + std::string(listKey) + ": missing or not a list of objects}",
                                  GSError::SchemaValidationError);
    }
    // The records are all built before the list is, so a record whose constructor throws ends the
    // method while no list exists yet.
    std::vector<FriendData> records;
    records.reserve(items->size());
    for (const GSData* item : *items) records.emplace_back(item);
    return std::make_unique<FriendList>(records);
}

void GameSparksFriends::RequestList(LogEventRequest& request, std::string_view listKey, std::string_view operation,
                                    ListCallback onSuccess, ErrorCallback onError) {
    std::weak_ptr<bool> alive = _alive;
    // The views may point to text that is gone when the reply comes, so the handlers keep strings
    // of their own.
    const std::string key(listKey);
    const std::string name(operation);
    request.Send(
        [alive, key, name, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired()) return;
            std::unique_ptr<FriendList> list;
            try {
                list = ReadList(reply.ScriptData(), key, name);
            } catch (const GameSparksException& error) {
                Fail(error, onError);
                return;
            }
            // Called outside the try block, so an exception thrown by the caller's code is not
            // taken for a bad reply and does not set off onError as well.
            if (onSuccess) onSuccess(std::move(list));
        },
        [alive, name, onError](const BackendResponse& reply) {
            if (!alive.expired()) Fail(GameSparksException(name, reply), onError);
        });
}

void GameSparksFriends::GetFriendsList(ListCallback onSuccess, ErrorCallback onError) {
    RequestGetFriendsList request(*_instance);
    RequestList(request, "FriendsList", "GetFriendsList", std::move(onSuccess), std::move(onError));
}

void GameSparksFriends::GetFriendSuggestions(std::int32_t amount, std::int32_t level, ListCallback onSuccess,
                                             ErrorCallback onError) {
    RequestGetFriendSuggestions request(*_instance, amount, level);
    RequestList(request, "FriendSuggestions", "GetFriendSuggestions", std::move(onSuccess), std::move(onError));
}

void GameSparksFriends::SendFriendRequest(const std::string& friendCode, RecordCallback onSuccess, ErrorCallback onError) {
    RequestSendFriendRequest request(*_instance, friendCode);
    std::weak_ptr<bool> alive = _alive;
    request.Send(
        [alive, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired()) return;
            const GSData* script = reply.ScriptData();
            try {
                // The record lives only until this block ends, so a callback that wants to keep it
                // has to copy it.
                const FriendData record(script != nullptr ? script->GetGSData("FriendData") : nullptr);
                if (onSuccess) onSuccess(record);
            } catch (const GameSparksException& error) {
                Fail(error, onError);
            }
        },
        [alive, onError](const BackendResponse& reply) {
            if (!alive.expired()) Fail(GameSparksException("SendFriendRequest", reply), onError);
        });
}

// The reply's content is not looked at: its arrival at the success handler is the whole answer.
void GameSparksFriends::DeclineFriendRequest(const std::string& friendCode, std::function<void()> onSuccess,
                                             ErrorCallback onError) {
    RequestDeclineFriendRequest request(*_instance, friendCode);
    std::weak_ptr<bool> alive = _alive;
    request.Send(
        [alive, onSuccess](const BackendResponse&) {
            if (!alive.expired() && onSuccess) onSuccess();
        },
        [alive, onError](const BackendResponse& reply) {
            if (!alive.expired()) Fail(GameSparksException("DeclineFriendRequest", reply), onError);
        });
}

void GameSparksFriends::SendGift(const std::string& userId, const Currencies& currencies,
                                 std::function<void(double cooldown)> onSuccess, ErrorCallback onError) {
    RequestFriendsGiveGift request(*_instance, userId, currencies);
    std::weak_ptr<bool> alive = _alive;
    request.Send(
        [alive, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired()) return;
            const GSData* script = reply.ScriptData();
            // Validate gives an empty text for a good reply. This check has to stay ahead of the
            // success call, which dereferences the script data and its Cooldown field.
            if (const std::string invalid = GiveGiftSchema().Validate(script); !invalid.empty()) {
                Fail(GameSparksException("SendGift validation", invalid, GSError::SchemaValidationError), onError);
                return;
            }
            if (onSuccess) onSuccess(*script->GetDouble("Cooldown"));
        },
        [alive, onError](const BackendResponse& reply) {
            if (!alive.expired()) Fail(GameSparksException("SendGift", reply), onError);
        });
}

void GameSparksFriends::ReceiveGift(const std::string& userId, std::function<void(const Currencies& gift)> onSuccess,
                                    ErrorCallback onError) {
    RequestFriendsReceiveGift request(*_instance, userId);
    std::weak_ptr<bool> alive = _alive;
    request.Send(
        [alive, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired()) return;
            const GSData* script = reply.ScriptData();
            if (const std::string invalid = ReceiveGiftSchema().Validate(script); !invalid.empty()) {
                Fail(GameSparksException("ReceiveGift validation", invalid, GSError::SchemaValidationError), onError);
                return;
            }
            Currencies gift;
            // The schema covers only the presence and type of the Currencies field; an exception
            // from parsing what is inside becomes a failure here, so no half-read gift is
            // delivered.
            try {
                gift = Currencies::Parse(*script->GetGSData("Currencies"));
            } catch (const GameSparksException& error) {
                Fail(error, onError);
                return;
            }
            if (onSuccess) onSuccess(gift);
        },
        [alive, onError](const BackendResponse& reply) {
            if (!alive.expired()) Fail(GameSparksException("ReceiveGift", reply), onError);
        });
}

// The extCode "FriendGiftReceived" becomes ".ScriptMessage_FriendGiftReceived" and is compared in
// that form. A message without an extCode leaves the bare prefix, which matches none of the four
// names.
void GameSparksFriends::OnScriptMessage(const GSData& message) {
    const std::string name = ".ScriptMessage_" + message.GetString("extCode").value_or(std::string());
    const bool known = name == MessageFriendRequestReceived || name == MessageFriendRequestAccepted ||
                       name == MessageFriendRequestDeclined || name == MessageFriendGiftReceived;
    // Messages with other names are dropped before their data is read; otherwise one whose data is
    // no friend record could be logged as an error.
    if (!known) return;
    // An optional lets the record be built inside the try block and the events be raised outside
    // it, so an exception from a listener is not logged as a bad message.
    std::optional<FriendData> record;
    try {
        record.emplace(message.GetGSData("data"));
    } catch (const GameSparksException& error) {
        GameSparksUtils::LogGameSparksError(error);
        return;
    }
    if (name == MessageFriendRequestReceived)
        FriendRequestReceivedEvent.Invoke(*record);
    else if (name == MessageFriendRequestAccepted)
        FriendRequestAcceptedEvent.Invoke(*record);
    else if (name == MessageFriendRequestDeclined)
        FriendRequestDeclinedEvent.Invoke(record->FriendCode());
    else
        FriendGiftReceivedEvent.Invoke(*record);
}

}  // namespace kor
