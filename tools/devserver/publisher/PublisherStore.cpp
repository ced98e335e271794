/*
 * Keeps accounts, login tokens, saves and payment orders in the tables that the constructor sets
 * up through Migrate. Callers name a user by a decimal user id, while the rows are keyed by
 * user_key; ParseUserId and FormatUserId convert between the two. An account comes into being on
 * the first login or registration of a channel identity, and the tokens, saves and orders hang on
 * its key. An order moves from created to paid to claimed, and PaidOrders and ClaimedOrders list
 * the last two states. No method takes a lock, so calls from several threads have to be serialized
 * by the caller.
 */
#include "devserver/publisher/PublisherStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>

namespace kor::devserver {
namespace {

constexpr std::string_view Component = "publisher";
// User ids are numbers from this one on, so that they read like the publisher's own.
constexpr std::int64_t UserIdOffset = 100000;

// account_name is nullable and UNIQUE. SQLite treats NULLs as distinct there, so any number of
// accounts may stay unnamed while a given name belongs to one account at most.
const std::vector<std::string>& SchemaSteps() {
    static const std::vector<std::string> steps = {
        "CREATE TABLE publisher_accounts ("
        "  user_key INTEGER PRIMARY KEY AUTOINCREMENT,"
        "  channel_id TEXT NOT NULL,"
        "  channel_user_name TEXT NOT NULL,"
        "  account_name TEXT UNIQUE,"
        "  password_salt TEXT,"
        "  password_digest TEXT,"
        "  pay INTEGER NOT NULL,"
        "  UNIQUE (channel_id, channel_user_name));"
        "CREATE TABLE publisher_tokens ("
        "  token TEXT PRIMARY KEY,"
        "  user_key INTEGER NOT NULL REFERENCES publisher_accounts (user_key));"
        "CREATE TABLE publisher_saves ("
        "  user_key INTEGER PRIMARY KEY REFERENCES publisher_accounts (user_key),"
        "  save_text TEXT NOT NULL,"
        "  generation INTEGER NOT NULL);"
        "CREATE TABLE publisher_orders ("
        "  order_no TEXT PRIMARY KEY,"
        "  user_key INTEGER NOT NULL REFERENCES publisher_accounts (user_key),"
        "  goods_code TEXT NOT NULL,"
        "  state TEXT NOT NULL);",
    };
    return steps;
}

// ReadAccount reads these columns by position, so a change of their order or number has to be made
// in both places. The text ends in a space because callers append their WHERE or ORDER BY
// directly.
constexpr std::string_view AccountColumns =
    "SELECT a.user_key, a.channel_id, a.channel_user_name, a.account_name, a.pay, "
    "EXISTS (SELECT 1 FROM publisher_saves s WHERE s.user_key = a.user_key) FROM publisher_accounts a ";

// A password is kept only as a salted digest.
std::string PasswordDigest(std::string_view salt, std::string_view password) {
    // The salt goes first; Register must store the same salt beside the digest, or the digest
    // could not be computed again.
    const std::string input = std::string(salt) + std::string(password);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xAF becomes "af", so the 32 bytes of SHA-256 give 64 characters.
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 15];
    }
    return text;
}

}  // namespace

// Migrating here means the tables exist before any other method prepares a statement on them.
// defaultPay is used for new accounts only; existing rows keep their pay.
PublisherStore::PublisherStore(SqliteDatabase& database, int defaultPay) : _database(database), _defaultPay(defaultPay) {
    _database.Migrate(Component, SchemaSteps());
}

// Checks the form of the id, not whether such an account exists. "100001" gives key 1; "100000",
// "100001x", "+100001" and an empty text give nullopt.
std::optional<std::int64_t> PublisherStore::ParseUserId(std::string_view userId) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(userId.data(), userId.data() + userId.size(), value);
    // The end check refuses trailing characters, the error check covers overflow, and the last
    // comparison keeps keys at 1 or above, where AUTOINCREMENT starts.
    if (userId.empty() || error != std::errc{} || end != userId.data() + userId.size() || value <= UserIdOffset) {
        return std::nullopt;
    }
    return value - UserIdOffset;
}

// The inverse of ParseUserId: key 1 becomes "100001".
std::string PublisherStore::FormatUserId(std::int64_t key) { return std::to_string(key + UserIdOffset); }

// The argument counts random bytes, and the text is twice as long: 16 bytes give 32 characters.
std::string PublisherStore::RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    // Read as unsigned, since a negative char would shift to a negative index into Hex.
    for (unsigned char c : raw) {
        text += Hex[c >> 4];
        text += Hex[c & 15];
    }
    return text;
}

// The statement must stand on a row of an AccountColumns query, that is, after a Step that
// returned true.
PublisherStore::Account PublisherStore::ReadAccount(SqliteStatement& row) const {
    Account account;
    account.userId = FormatUserId(row.Int(0));
    account.channelId = row.Text(1);
    account.channelUserName = row.Text(2);
    // NULL becomes an empty name, which Register takes to mean that the account is not named yet.
    account.accountName = row.OptionalText(3).value_or("");
    account.pay = static_cast<int>(row.Int(4));
    account.hasSave = row.Int(5) != 0;
    return account;
}

// The insert does nothing when the identity exists, so the select finds the old or the new row
// alike, and a repeated login keeps its user id and pay. It opens no transaction itself; both
// callers hold one around the two statements.
PublisherStore::Account PublisherStore::FindOrCreate(std::string_view channelId, std::string_view channelUserName) {
    _database.Prepare("INSERT INTO publisher_accounts (channel_id, channel_user_name, pay) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (channel_id, channel_user_name) DO NOTHING")
        .Bind(1, channelId)
        .Bind(2, channelUserName)
        .Bind(3, static_cast<std::int64_t>(_defaultPay))
        .Run();
    SqliteStatement row = _database.Prepare(std::string(AccountColumns) +
                                            "WHERE a.channel_id = ?1 AND a.channel_user_name = ?2");
    row.Bind(1, channelId).Bind(2, channelUserName);
    if (!row.Step()) throw SqliteError("the account of a channel identity vanished");
    return ReadAccount(row);
}

PublisherStore::Account PublisherStore::LoginChannel(std::string_view channelId, std::string_view channelUserName) {
    SqliteTransaction transaction(_database);
    Account account = FindOrCreate(channelId, channelUserName);
    transaction.Commit();
    return account;
}

// A malformed id and an unknown one both give nullopt.
std::optional<PublisherStore::Account> PublisherStore::FindAccount(std::string_view userId) {
    const std::optional<std::int64_t> key = ParseUserId(userId);
    if (!key) return std::nullopt;
    SqliteStatement row = _database.Prepare(std::string(AccountColumns) + "WHERE a.user_key = ?1");
    row.Bind(1, *key);
    if (!row.Step()) return std::nullopt;
    return ReadAccount(row);
}

std::vector<PublisherStore::Account> PublisherStore::Accounts() {
    std::vector<Account> accounts;
    SqliteStatement rows = _database.Prepare(std::string(AccountColumns) + "ORDER BY a.user_key");
    while (rows.Step()) accounts.push_back(ReadAccount(rows));
    return accounts;
}

// `account` is filled for Registered and AlreadyNamed and left untouched for NameTaken.
PublisherStore::RegisterResult PublisherStore::Register(std::string_view channelId, std::string_view channelUserName,
                                                        std::string_view name, std::string_view password,
                                                        Account& account) {
    SqliteTransaction transaction(_database);
    SqliteStatement owner = _database.Prepare(
        "SELECT channel_id, channel_user_name FROM publisher_accounts WHERE account_name = ?1");
    owner.Bind(1, name);
    // The name may already belong to this same identity. Registering it again then passes and
    // replaces the salt and digest, which sets a new password.
    if (owner.Step() && (owner.Text(0) != channelId || owner.Text(1) != channelUserName)) {
        return RegisterResult::NameTaken;
    }
    account = FindOrCreate(channelId, channelUserName);
    // Only an account that existed before can have a name here, so neither refusal returns with a
    // new row pending in the transaction.
    if (!account.accountName.empty() && account.accountName != name) return RegisterResult::AlreadyNamed;
    const std::string salt = RandomHex(16);
    // The user id was just made by FormatUserId from a real key, so ParseUserId can be
    // dereferenced without a check.
    _database.Prepare("UPDATE publisher_accounts SET account_name = ?1, password_salt = ?2, password_digest = ?3 "
                      "WHERE user_key = ?4")
        .Bind(1, name)
        .Bind(2, salt)
        .Bind(3, PasswordDigest(salt, password))
        .Bind(4, *ParseUserId(account.userId))
        .Run();
    // The account was read before the update, so the new name has to be copied in by hand.
    account.accountName = std::string(name);
    transaction.Commit();
    return RegisterResult::Registered;
}

// Adds a row and removes none, so tokens from earlier logins of the user still pass IsTokenOf.
std::string PublisherStore::IssueToken(std::string_view userId) {
    const std::optional<std::int64_t> key = ParseUserId(userId);
    if (!key) throw std::invalid_argument("no such user");
    std::string token = RandomHex(16);
    _database.Prepare("INSERT INTO publisher_tokens (token, user_key) VALUES (?1, ?2)").Bind(1, token).Bind(2, *key).Run();
    return token;
}

// The token has to belong to this very user; a token issued to another one gives false.
bool PublisherStore::IsTokenOf(std::string_view token, std::string_view userId) {
    const std::optional<std::int64_t> key = ParseUserId(userId);
    if (!key || token.empty()) return false;
    SqliteStatement row = _database.Prepare("SELECT 1 FROM publisher_tokens WHERE token = ?1 AND user_key = ?2");
    row.Bind(1, token).Bind(2, *key);
    return row.Step();
}

// The generation counts the uploads of a user, even of an unchanged text: three calls return 1, 2
// and 3.
std::int64_t PublisherStore::PutSave(std::string_view userId, std::string_view saveText) {
    const std::optional<std::int64_t> key = ParseUserId(userId);
    if (!key) throw std::invalid_argument("no such user");
    SqliteTransaction transaction(_database);
    // The bare `generation` is the stored value, while `excluded` is the row that was to be
    // inserted.
    _database.Prepare("INSERT INTO publisher_saves (user_key, save_text, generation) VALUES (?1, ?2, 1) "
                      "ON CONFLICT (user_key) DO UPDATE SET save_text = excluded.save_text, "
                      "generation = generation + 1")
        .Bind(1, *key)
        .Bind(2, saveText)
        .Run();
    // Read back inside the same transaction, so the number returned is the one this write
    // produced.
    SqliteStatement row = _database.Prepare("SELECT generation FROM publisher_saves WHERE user_key = ?1");
    row.Bind(1, *key);
    const std::int64_t generation = row.Step() ? row.Int(0) : 0;
    transaction.Commit();
    return generation;
}

// nullopt means no save or a malformed id; a stored empty text comes back as an empty string
// instead.
std::optional<std::string> PublisherStore::GetSave(std::string_view userId) {
    const std::optional<std::int64_t> key = ParseUserId(userId);
    if (!key) return std::nullopt;
    SqliteStatement row = _database.Prepare("SELECT save_text FROM publisher_saves WHERE user_key = ?1");
    row.Bind(1, *key);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

bool PublisherStore::SetPay(std::string_view userId, int pay) {
    const std::optional<std::int64_t> key = ParseUserId(userId);
    // The update would simply match no row for an unknown user, so the account is looked up first
    // to be able to return false.
    if (!key || !FindAccount(userId)) return false;
    _database.Prepare("UPDATE publisher_accounts SET pay = ?1 WHERE user_key = ?2")
        .Bind(1, static_cast<std::int64_t>(pay))
        .Bind(2, *key)
        .Run();
    return true;
}

// The new order is in neither PaidOrders nor ClaimedOrders until MarkOrderPaid moves it on.
std::string PublisherStore::CreateOrder(std::string_view userId, std::string_view goodsCode) {
    const std::optional<std::int64_t> key = ParseUserId(userId);
    if (!key) throw std::invalid_argument("no such user");
    std::string orderNo = RandomHex(10);
    _database.Prepare("INSERT INTO publisher_orders (order_no, user_key, goods_code, state) VALUES (?1, ?2, ?3, 'created')")
        .Bind(1, orderNo)
        .Bind(2, *key)
        .Bind(3, goodsCode)
        .Run();
    return orderNo;
}

bool PublisherStore::MarkOrderPaid(std::string_view orderNo) {
    SqliteTransaction transaction(_database);
    SqliteStatement row = _database.Prepare("SELECT state FROM publisher_orders WHERE order_no = ?1");
    row.Bind(1, orderNo);
    // A claimed order must not go back to paid, or ClaimOrder would accept it a second time.
    // Marking a paid order again is harmless and returns true.
    if (!row.Step() || row.Text(0) == "claimed") return false;
    _database.Prepare("UPDATE publisher_orders SET state = 'paid' WHERE order_no = ?1").Bind(1, orderNo).Run();
    transaction.Commit();
    return true;
}

std::vector<PublisherStore::Order> PublisherStore::PaidOrders(std::string_view userId) {
    return OrdersIn(userId, "paid");
}

std::vector<PublisherStore::Order> PublisherStore::ClaimedOrders(std::string_view userId) {
    return OrdersIn(userId, "claimed");
}

// Sorted by rowid, so orders come in the sequence they were created, not in that of their payment
// or claim. A malformed id gives an empty list.
std::vector<PublisherStore::Order> PublisherStore::OrdersIn(std::string_view userId, std::string_view state) {
    std::vector<Order> orders;
    const std::optional<std::int64_t> key = ParseUserId(userId);
    if (!key) return orders;
    SqliteStatement rows = _database.Prepare(
        "SELECT order_no, goods_code FROM publisher_orders WHERE user_key = ?1 AND state = ?2 ORDER BY rowid");
    rows.Bind(1, *key).Bind(2, state);
    while (rows.Step()) orders.push_back({rows.Text(0), rows.Text(1)});
    return orders;
}

bool PublisherStore::ClaimOrder(std::string_view userId, std::string_view orderNo) {
    const std::optional<std::int64_t> key = ParseUserId(userId);
    if (!key) return false;
    SqliteTransaction transaction(_database);
    // One query checks existence, owner and state, so an unpaid order, another user's order and
    // one already claimed are all refused alike.
    SqliteStatement row =
        _database.Prepare("SELECT 1 FROM publisher_orders WHERE order_no = ?1 AND user_key = ?2 AND state = 'paid'");
    row.Bind(1, orderNo).Bind(2, *key);
    if (!row.Step()) return false;
    // The order number alone is enough here, because the owner and state were checked in the same
    // transaction. A second claim then finds no paid row and returns false.
    _database.Prepare("UPDATE publisher_orders SET state = 'claimed' WHERE order_no = ?1").Bind(1, orderNo).Run();
    transaction.Commit();
    return true;
}

}  // namespace kor::devserver
