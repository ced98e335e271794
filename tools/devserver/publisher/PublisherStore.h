// What the publisher's server keeps: accounts keyed by the channel identity (channel id and the
// channel's user name), the login tokens, one save per user and the payment orders, in tables of
// the shared SQLite database. Every change runs in a transaction; every value is a bound parameter.
// Not thread-safe: the server calls it under its lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/storage/SqliteDatabase.h"

namespace kor::devserver {

class PublisherStore {
public:
    struct Account {
        std::string userId;
        std::string channelId;
        std::string channelUserName;
        std::string accountName;  // empty until registered with a name
        int pay = 0;
        bool hasSave = false;
    };
    struct Order {
        std::string orderNo;
        std::string goodsCode;
    };

    // `database` is not owned and must outlive the store. Creates or updates the tables.
    PublisherStore(SqliteDatabase& database, int defaultPay);

    // The account of a channel identity, created (with the default "pay") when it is new.
    Account LoginChannel(std::string_view channelId, std::string_view channelUserName);
    std::optional<Account> FindAccount(std::string_view userId);
    std::vector<Account> Accounts();

    enum class RegisterResult { Registered, NameTaken, AlreadyNamed };
    // Gives the channel identity's account (created when new) the account name and password. A name
    // that another account holds, or a second name for an account, is refused.
    RegisterResult Register(std::string_view channelId, std::string_view channelUserName, std::string_view name,
                            std::string_view password, Account& account);

    // A new token for this login; earlier tokens of the user stay valid (another device's session).
    std::string IssueToken(std::string_view userId);
    bool IsTokenOf(std::string_view token, std::string_view userId);

    // Replaces the user's save; returns its generation (1 for the first save, then counting up).
    std::int64_t PutSave(std::string_view userId, std::string_view saveText);
    std::optional<std::string> GetSave(std::string_view userId);

    bool SetPay(std::string_view userId, int pay);

    std::string CreateOrder(std::string_view userId, std::string_view goodsCode);
    // The payment channel's word that an order is paid; false for an unknown or claimed order.
    bool MarkOrderPaid(std::string_view orderNo);
    // The user's paid orders not yet claimed, oldest first.
    std::vector<Order> PaidOrders(std::string_view userId);
    // The user's claimed orders, oldest first.
    std::vector<Order> ClaimedOrders(std::string_view userId);
    // Claims a paid order of the user once; false for any other order or state.
    bool ClaimOrder(std::string_view userId, std::string_view orderNo);

    // The user id as the database keeps it; nullopt for a text that names no possible user.
    static std::optional<std::int64_t> ParseUserId(std::string_view userId);
    static std::string FormatUserId(std::int64_t key);

    // Random bytes as lower-case hexadecimal digits (tokens, order numbers, salts, generated accounts).
    static std::string RandomHex(std::size_t bytes);

private:
    Account ReadAccount(SqliteStatement& row) const;
    Account FindOrCreate(std::string_view channelId, std::string_view channelUserName);
    std::vector<Order> OrdersIn(std::string_view userId, std::string_view state);

    SqliteDatabase& _database;  // not owned
    int _defaultPay;
};

}  // namespace kor::devserver
