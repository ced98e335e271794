// The local publisher server over real HTTP on loopback, in-process on a free port: every request
// path with its answer envelope, every injected fault, held answers, the control API and a restart
// on the same database file.
#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/publisher/PublisherCipher.h"
#include "devserver/publisher/PublisherQuery.h"
#include "devserver/publisher/PublisherServer.h"
#include "tools/devserver/PublisherVectors.h"

namespace {

using kor::devserver::PublisherCipher;
using kor::devserver::PublisherFault;
using kor::devserver::PublisherQuery;
using kor::devserver::PublisherServer;
using kor::devserver::PublisherServerOptions;
using nlohmann::json;
using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

// Bounds the waits for another thread's request; never reached when the server works.
constexpr std::chrono::seconds Patience{20};

// Runs the publisher server in-process and checks both what it answers over HTTP and what it
// stored or recorded. TestClient encrypts a query built from key/value pairs, wraps it in JSON and
// posts it, while uploads and control calls go as plain JSON; the outcome comes back as a Reply
// with the parsed envelope. A login gives the user id and token that upload, download and order
// requests must carry. The fixture starts a new server for each of its tests, while the
// record-limit and restart tests build their own with options. Faults, payments and held answers
// are set by control requests or direct server calls.
struct Reply {
    bool connected = false;  // false: the connection failed or was cut off
    int status = 0;
    std::string body;
    json answer;  // discarded when the body is no JSON
};

// The game's side of the protocol, written from the formats alone: queries encrypted with OpenSSL.
class TestClient {
public:
    // The cipher takes the server's default key, so the client fits servers whose options leave
    // the key alone. The read timeout turns an answer that is held and not released into a failed
    // Reply after 20 seconds instead of a test that hangs.
    explicit TestClient(int port) : _http("127.0.0.1", port), _cipher(PublisherServer::DefaultAesKey()) {
        _http.set_read_timeout(Patience);
    }

    Reply Post(std::string_view path, const std::string& body) {
        Reply reply;
        const httplib::Result result = _http.Post(std::string(path), body, "application/json;charset=utf-8");
        // With no HTTP response the default Reply goes back: connected false, status 0, a null
        // answer. The "drop" row of the fault table expects exactly these values.
        if (!result) return reply;
        reply.connected = true;
        reply.status = result->status;
        reply.body = result->body;
        // The false argument turns off parse exceptions. A body that is no JSON gives a discarded
        // value, for which is_object() is false, so tests can ask about the shape without catching
        // anything.
        reply.answer = json::parse(result->body, nullptr, false);
        return reply;
    }
    Reply Encrypted(std::string_view path, const Pairs& pairs) {
        // Pairs is a vector and not a map because the order of the keys matters: the server
        // refuses a download whose token stands before its userId. The views in it need to live
        // only until this call returns.
        return Post(path, json{{"parameter", _cipher.Encrypt(PublisherQuery::Build(pairs))}}.dump());
    }
    // Apart from user and version the values are fixed, so two logins of one user send the same
    // query text and a differing token must come from the server. The default version is the one
    // the forced-update test blocks.
    Reply Login(std::string_view channelUser, std::string_view version = "1.0.1") {
        return Encrypted(PublisherServer::LoginPath, {{"channelId", "local"},
                                                      {"channelUserName", channelUser},
                                                      {"channelLoginTime", "1735689600"},
                                                      {"channelRealNameType", "1"},
                                                      {"channelSign", "c2lnbmVk"},
                                                      {"version", version},
                                                      {"Lang", "en"}});
    }
    // Registration also works for a channel user who never logged in, and its answer carries
    // userId and token, so SessionOf reads it like a login. The version is fixed at 1.0.1, which
    // lets the forced update catch it too.
    Reply Register(std::string_view channelUser, std::string_view name, std::string_view password) {
        return Encrypted(PublisherServer::RegisterPath, {{"userName", name},
                                                         {"userPass", password},
                                                         {"channelId", "local"},
                                                         {"channelUserName", channelUser},
                                                         {"channelLoginTime", "1735689600"},
                                                         {"channelRealNameType", "1"},
                                                         {"channelSign", "c2lnbmVk"},
                                                         {"version", "1.0.1"},
                                                         {"Lang", "en"}});
    }
    // The one game request here sent unencrypted. User and token are json values so that a test
    // can send null for them, and dump(2) spreads the body over indented lines, which the server
    // has to accept.
    Reply Upload(const json& userId, const json& token, std::string_view file) {
        return Post(PublisherServer::UploadPath,
                    json{{"userId", userId}, {"file", file}, {"token", token}, {"Lang", "en"}}.dump(2));
    }
    Reply Download(std::string_view userId, std::string_view token) {
        return Encrypted(PublisherServer::DownloadPath, {{"userId", userId}, {"token", token}, {"Lang", "en"}});
    }
    // The operation may hold a slash: "orders/pay" posts to /_control/orders/pay. Control calls
    // report errors by HTTP status (400, 404), where game requests answer 200 with a failure code.
    Reply Control(std::string_view operation, const json& body) {
        return Post("/_control/" + std::string(operation), body.dump());
    }
    // The target may carry a query string, as in "requests?path=/Login/Into". A failed connection
    // gives null and a body that is no JSON gives a discarded value; the HTTP status is not looked
    // at.
    json ControlGet(std::string_view target) {
        const httplib::Result result = _http.Get("/_control/" + std::string(target));
        return result ? json::parse(result->body, nullptr, false) : json();
    }

private:
    httplib::Client _http;
    PublisherCipher _cipher;
};

// The two values belong together: a token sent with another account's userId is refused.
struct Session {
    std::string userId;
    std::string token;
};

// Call this only on an answer whose data is an object with userId and token as strings. The json
// is const, so a missing key is not created but breaks the precondition of operator[], and a value
// of another type makes get throw.
Session SessionOf(const Reply& login) {
    const json& data = login.answer["data"];
    return {data["userId"].get<std::string>(), data["token"].get<std::string>()};
}

class PublisherServerTest : public ::testing::Test {
protected:
    // Start returns the port, and a value above 0 means the server listens. A fatal failure in
    // SetUp keeps the test body from running against a server that is not there.
    void SetUp() override { ASSERT_GT(_server.Start(), 0); }
    // The port is the text after the last colon, so a Url ending in ":8123" gives 8123; rfind is
    // needed because the scheme has a colon as well. Each call makes a client with its own
    // connection.
    TestClient Client() { return TestClient(std::stoi(_server.Url().substr(_server.Url().rfind(':') + 1))); }

    PublisherServer _server;
};

TEST_F(PublisherServerTest, AChannelIdentityKeepsItsAccountAndSaveAcrossLoginsWithANewTokenEach) {
    TestClient client = Client();
    const Reply first = client.Login("player-one");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.answer["code"], PublisherServer::CodeSuccess);
    EXPECT_TRUE(first.answer.contains("msg"));
    EXPECT_EQ(first.answer["data"]["pay"], 1);
    const Session session = SessionOf(first);

    // An account without a save has its own code, distinct from the failure code a bad token gets,
    // so the game can tell a new player from a refused request.
    EXPECT_EQ(client.Download(session.userId, session.token).answer["code"], PublisherServer::CodeNoSave);
    const Reply upload = client.Upload(session.userId, session.token, "U0FWRQ==");
    EXPECT_EQ(upload.answer["code"], PublisherServer::CodeSuccess);

    const Reply again = client.Login("player-one");
    const Session second = SessionOf(again);
    EXPECT_EQ(second.userId, session.userId);
    EXPECT_NE(second.token, session.token);
    // The file was uploaded with the first token and is read with the second, which shows that a
    // save belongs to the account and not to one login.
    const Reply download = client.Download(second.userId, second.token);
    EXPECT_EQ(download.answer["code"], PublisherServer::CodeSuccess);
    EXPECT_EQ(download.answer["data"], "U0FWRQ==");

    // Another identity is another account, with no save.
    const Session other = SessionOf(client.Login("player-two"));
    EXPECT_NE(other.userId, session.userId);
    EXPECT_EQ(client.Download(other.userId, other.token).answer["code"], PublisherServer::CodeNoSave);

    const json accounts = client.ControlGet("accounts")["accounts"];
    ASSERT_EQ(accounts.size(), 2u);
    // The list is expected in the order the accounts were made, player-one first.
    EXPECT_EQ(accounts[0]["userId"], session.userId);
    EXPECT_EQ(accounts[0]["channelUserName"], "player-one");
    EXPECT_EQ(accounts[0]["hasSave"], true);
    EXPECT_EQ(accounts[1]["hasSave"], false);
}

TEST_F(PublisherServerTest, RequestsWithoutTheirUsersTokenOrChannelLoginAreRefused) {
    TestClient client = Client();
    const Session one = SessionOf(client.Login("player-one"));
    const Session two = SessionOf(client.Login("player-two"));
    struct Case {
        const char* what;
        Reply reply;
    };
    // The requests are sent while this list is built, from top to bottom, and the loop below only
    // checks the stored replies. A new row therefore runs against whatever state the rows above it
    // left.
    const std::vector<Case> cases = {
        {"upload without user or token", client.Upload(nullptr, nullptr, "U0FWRQ==")},
        {"upload with another user's token", client.Upload(one.userId, two.token, "U0FWRQ==")},
        {"upload without a save", client.Upload(one.userId, one.token, "")},
        {"download with a made-up token", client.Download(one.userId, "0123456789abcdef0123456789abcdef")},
        {"login without the channel's user name", client.Login("")},
        {"a body that is no parameter", client.Post(PublisherServer::LoginPath, R"({"userName":"x"})")},
        {"a parameter under another key",
         client.Post(PublisherServer::LoginPath,
                     json{{"parameter", PublisherCipher("another-key-0016").Encrypt("channelId=local")}}.dump())},
        {"keys out of order", client.Encrypted(PublisherServer::DownloadPath,
                                               {{"token", one.token}, {"userId", one.userId}, {"Lang", "en"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refusal is still HTTP 200; the failure shows only in the envelope's code, together
        // with a message that must not be empty.
        EXPECT_EQ(c.reply.status, 200);
        EXPECT_EQ(c.reply.answer["code"], PublisherServer::CodeFailure);
        EXPECT_FALSE(c.reply.answer["msg"].get<std::string>().empty());
    }
    // Three of the refused uploads or downloads named this user, one of them with a valid token of
    // the other user, and none may have left a save.
    EXPECT_FALSE(_server.SaveOf(one.userId).has_value());
}

TEST_F(PublisherServerTest, RegistrationNamesTheChannelAccountOnceAndTheAccountRequestSuggestsOne) {
    TestClient client = Client();
    // The name and password contain the query's own separators, "&" and "=". If the server split
    // on them blindly, the stored name would end at "ann".
    const Session named = SessionOf(client.Register("player-one", "ann&bob", "p=ss&word"));
    EXPECT_EQ(SessionOf(client.Login("player-one")).userId, named.userId);
    EXPECT_EQ(_server.Accounts().front().accountName, "ann&bob");

    struct Case {
        const char* channelUser;
        const char* name;
        int code;
    };
    // The rows rely on the registration above, which gave "ann&bob" to player-one, and run in
    // order on the same server. The third row shows that repeating a registration is harmless
    // while a different name is not accepted.
    const std::array<Case, 4> cases = {{
        {"player-two", "ann&bob", PublisherServer::CodeFailure},   // taken by another identity
        {"player-one", "other", PublisherServer::CodeFailure},     // a second name for the account
        {"player-one", "ann&bob", PublisherServer::CodeSuccess},   // the same name again
        {"player-two", "", PublisherServer::CodeFailure},          // no name
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channelUser) + " " + c.name);
        EXPECT_EQ(client.Register(c.channelUser, c.name, "secret").answer["code"], c.code);
    }

    // This request has no version key, unlike login and registration. The identity is one not seen
    // before in the test, and the answer must still offer a name and a password that are not
    // empty.
    const Reply account = client.Encrypted(PublisherServer::AccountPath, {{"channelId", "local"},
                                                                          {"channelUserName", "player-three"},
                                                                          {"channelLoginTime", "1"},
                                                                          {"channelRealNameType", "0"},
                                                                          {"channelSign", "s"},
                                                                          {"Lang", "zh"}});
    EXPECT_EQ(account.answer["code"], PublisherServer::CodeSuccess);
    EXPECT_FALSE(account.answer["data"]["userName"].get<std::string>().empty());
    EXPECT_FALSE(account.answer["data"]["userPass"].get<std::string>().empty());
}

TEST_F(PublisherServerTest, TheCommittedVectorsTextIsReadWithItsAmpersandsAndEqualsSigns) {
    // The registration query of the known answers, sent as the openssl command encrypted it.
    const kor::testing::PublisherVectors vectors = kor::testing::PublisherVectors::Read(KOR5_SOURCE_DIR);
    // Read does not report a file it could not open; it just returns no pairs. This check stops
    // the test before pairs[4], the fifth pair, is read out of range.
    ASSERT_GE(vectors.pairs.size(), 5u);
    TestClient client = Client();
    // The stored Base64 text is posted as it stands, past the client's own cipher. So the server's
    // decryption is checked against openssl output and not merely against the class it shares with
    // the client.
    const Reply reply = client.Post(PublisherServer::RegisterPath, json{{"parameter", vectors.pairs[4].second}}.dump());
    EXPECT_EQ(reply.answer["code"], PublisherServer::CodeSuccess);
    const std::vector<kor::devserver::PublisherStore::Account> accounts = _server.Accounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].accountName, "ann&bob=1");
    EXPECT_EQ(accounts[0].channelUserName, "玩家一");
    // The recorded query must equal the plain half of the pair in full, which also covers the keys
    // the account checks above do not look at.
    EXPECT_EQ(_server.Requests(PublisherServer::RegisterPath).front().query, vectors.pairs[4].first);
}

TEST_F(PublisherServerTest, OrdersAreCreatedWhilePaymentsAreOpenListedWhenPaidAndClaimedOnce) {
    TestClient client = Client();
    const Session session = SessionOf(client.Login("buyer"));
    // The lambdas return the whole Reply, so a caller can check the code or pick out the order
    // number. All three use the token of the first login.
    const auto create = [&](std::string_view goods) {
        return client.Encrypted(PublisherServer::CreateOrderPath, {{"userId", session.userId},
                                                                   {"goodsCode", goods},
                                                                   {"channelId", "local"},
                                                                   {"token", session.token},
                                                                   {"Lang", "en"}});
    };
    const auto select = [&] {
        return client.Encrypted(PublisherServer::SelectOrderPath,
                                {{"userId", session.userId}, {"token", session.token}, {"Lang", "en"}});
    };
    const auto claim = [&](std::string_view order) {
        return client.Encrypted(PublisherServer::GetRewardsPath, {{"userId", session.userId},
                                                                  {"orderId", order},
                                                                  {"token", session.token},
                                                                  {"Lang", "en"}});
    };
    const Reply first = create("kor5.pp4.gold.50");
    ASSERT_EQ(first.answer["code"], PublisherServer::CodeSuccess);
    const std::string orderNo = first.answer["data"]["orderNo"];
    const std::string secondNo = create("kor5.pp4.cash.2500000").answer["data"]["orderNo"];

    EXPECT_EQ(select().answer["data"], json::array());  // nothing paid yet
    // An order that exists but is not paid cannot be claimed.
    EXPECT_EQ(claim(orderNo).answer["code"], PublisherServer::CodeFailure);

    // The payment channel's word arrives through the control API.
    EXPECT_EQ(client.Control("orders/pay", {{"orderNo", secondNo}}).status, 200);
    // The orders are paid in reverse, second one first, so that the list below can show it follows
    // the order of creation and not of payment.
    EXPECT_EQ(client.Control("orders/pay", {{"orderNo", orderNo}}).status, 200);
    EXPECT_EQ(client.Control("orders/pay", {{"orderNo", "no-such-order"}}).status, 404);
    // json::array keeps the braces from being read as an object, and the extra parentheses keep
    // the commas inside them from splitting the macro's arguments.
    EXPECT_EQ(select().answer["data"], (json::array({{{"id", orderNo}, {"goodsCode", "kor5.pp4.gold.50"}},
                                                     {{"id", secondNo}, {"goodsCode", "kor5.pp4.cash.2500000"}}})));
    EXPECT_EQ(claim(orderNo).answer["code"], PublisherServer::CodeSuccess);
    // A claim uses the order up: the second claim of the same number fails, and the list shrinks
    // from two orders to one.
    EXPECT_EQ(claim(orderNo).answer["code"], PublisherServer::CodeFailure);
    EXPECT_EQ(select().answer["data"].size(), 1u);

    // "pay" 0 closes payments for the user: no order is created.
    EXPECT_EQ(client.Control("pay", {{"userId", session.userId}, {"pay", 0}}).status, 200);
    // Closed payments do not lock the user out. Login still finds the same account and reports the
    // state through pay, now 0 where a new account has 1.
    EXPECT_EQ(SessionOf(client.Login("buyer")).userId, session.userId);
    EXPECT_EQ(client.Login("buyer").answer["data"]["pay"], 0);
    EXPECT_EQ(create("kor5.pp4.gold.50").answer["code"], PublisherServer::CodeFailure);
}

TEST_F(PublisherServerTest, AConfiguredVersionIsAnsweredWithTheForcedUpdateAndItsAddress) {
    TestClient client = Client();
    ASSERT_EQ(client.Control("forced-update", {{"version", "1.0.1"}, {"downUrl", "http://127.0.0.1/new.apk"}}).status,
              200);
    // Both requests are sent before the loop body first runs. Register has no version parameter
    // but sends 1.0.1 itself, so it meets the same block as the login.
    for (const Reply& reply : {client.Login("player-one", "1.0.1"), client.Register("player-one", "name", "pass")}) {
        EXPECT_EQ(reply.answer["code"], PublisherServer::CodeForcedUpdate);
        EXPECT_EQ(reply.answer["data"]["downUrl"], "http://127.0.0.1/new.apk");
        EXPECT_FALSE(reply.answer["msg"].get<std::string>().empty());
    }
    // Only the configured version is held back here; 1.0.2 passes while the block on 1.0.1 is
    // still set.
    EXPECT_EQ(client.Login("player-one", "1.0.2").answer["code"], PublisherServer::CodeSuccess);
    // The notice is worded in the language the request names.
    const auto noticeIn = [&](std::string_view lang) {
        // The query is written out because Login always sends "en" as Lang. The version must stay
        // 1.0.1, or there would be no notice to read.
        return client
            .Encrypted(PublisherServer::LoginPath, {{"channelId", "local"},
                                                    {"channelUserName", "player-one"},
                                                    {"channelLoginTime", "1"},
                                                    {"channelRealNameType", "1"},
                                                    {"channelSign", "s"},
                                                    {"version", "1.0.1"},
                                                    {"Lang", lang}})
            .answer["msg"]
            .get<std::string>();
    };
    EXPECT_EQ(noticeIn("zh"), "游戏有新版本，请更新。");
    // The server answers the code "bs" in Persian, so the texts cannot be looked up by the
    // standard meaning of the language code.
    EXPECT_EQ(noticeIn("bs"), "نسخه جدید بازی منتشر شده است؛ لطفاً آن را به‌روزرسانی کنید.");
    EXPECT_EQ(noticeIn("en"), "A new version of the game is out: please update it.");
    client.Control("forced-update", {{"version", ""}});
    // The second forced-update call replaced the setting, so the version refused above logs in
    // normally again.
    EXPECT_EQ(client.Login("player-one", "1.0.1").answer["code"], PublisherServer::CodeSuccess);
}

TEST_F(PublisherServerTest, EachInjectedFaultShapesTheAnswerAndTheReplacingOnesDoNothing) {
    TestClient client = Client();
    struct Case {
        const char* fault;
        bool connected;
        int status;
        bool isJson;
        bool hasCode;
        bool accountMade;  // whether the login was done
    };
    // The first five faults answer in place of the login, so no account is made. The last three do
    // the login and then bend its answer: data as text, pay as text, code as text.
    const std::array<Case, 8> cases = {{
        {"code0", true, 200, true, true, false},
        {"http500", true, 500, false, false, false},
        {"drop", false, 0, false, false, false},
        {"notjson", true, 200, false, false, false},
        {"nocode", true, 200, true, false, false},
        {"datatext", true, 200, true, true, true},
        {"paytext", true, 200, true, true, true},
        {"codetext", true, 200, true, true, true},
    }};
    int user = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The count of 1 makes the fault wear off after one login, which the plain login below
        // depends on.
        ASSERT_EQ(client.Control("inject", {{"path", "/Login/Into"}, {"fault", c.fault}, {"count", 1}}).status, 200);
        // Each case gets a new identity, faulted-1 to faulted-8, so that an account made by an
        // earlier case cannot hide whether this login made one.
        const std::string identity = "faulted-" + std::to_string(++user);
        const std::size_t accountsBefore = _server.Accounts().size();
        const Reply reply = client.Login(identity);
        EXPECT_EQ(reply.connected, c.connected);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.answer.is_object(), c.isJson);
        EXPECT_EQ(reply.answer.is_object() && reply.answer.contains("code"), c.hasCode);
        // This has to be checked before the plain login, which creates the account in the cases
        // where the fault kept it from being made.
        EXPECT_EQ(_server.Accounts().size(), accountsBefore + (c.accountMade ? 1 : 0));
        // The fault answered one request only: the next login is plain.
        const Reply plain = client.Login(identity);
        EXPECT_EQ(plain.answer["code"], PublisherServer::CodeSuccess);
        EXPECT_TRUE(plain.answer["data"].is_object());

        const std::string name = c.fault;
        if (name == "code0") {
            EXPECT_EQ(reply.answer["code"], PublisherServer::CodeFailure);
        }
        if (name == "datatext") {
            ASSERT_TRUE(reply.answer["data"].is_string());
            // The data here is JSON written into a string, so it needs a second parse. Its userId
            // matches the plain login's, which shows that the bent answer came from a login that
            // was really done.
            const json inner = json::parse(reply.answer["data"].get<std::string>());
            EXPECT_EQ(inner["userId"], plain.answer["data"]["userId"]);
            EXPECT_EQ(inner["pay"], 1);
        }
        if (name == "paytext") {
            // The json comparison tells the text "1" from the number 1, so this fails if pay keeps
            // its usual type.
            EXPECT_EQ(reply.answer["data"]["pay"], "1");
        }
        if (name == "codetext") {
            EXPECT_EQ(reply.answer["code"], "1");
        }
    }
    // Every request was recorded with its decrypted query and the fault that answered it.
    const json requests = client.ControlGet("requests?path=/Login/Into")["requests"];
    // Eight cases with two logins each make 16 records. The faulted login of case n (from 0) is at
    // index 2n and its plain one at 2n + 1: http500 is case 1, so index 2, and drop is case 2, so
    // index 4.
    ASSERT_EQ(requests.size(), 2 * cases.size());
    EXPECT_EQ(requests[0]["fault"], "code0");
    EXPECT_EQ(requests[1]["fault"], nullptr);
    // The closing "&" makes the match exact, so that a longer identity such as faulted-10 would
    // not pass for faulted-1.
    EXPECT_NE(requests[0]["query"].get<std::string>().find("channelUserName=faulted-1&"), std::string::npos);
    EXPECT_EQ(requests[4]["status"], 0);  // the dropped one
    EXPECT_EQ(requests[2]["status"], 500);
    // All 16 requests are already in, so the wait is met at once. The number is written out in the
    // target and has to change with the size of the table.
    EXPECT_EQ(client.ControlGet("wait?path=/Login/Into&count=16")["arrived"], true);
    ASSERT_EQ(client.Control("clear-log", json::object()).status, 200);
    // The list is empty although control calls were made after the clearing, so those are not
    // recorded as requests.
    EXPECT_TRUE(client.ControlGet("requests")["requests"].empty());
}

TEST_F(PublisherServerTest, AFaultWithoutACountLastsUntilClearedAndOnlyOnItsPath) {
    TestClient client = Client();
    const Session session = SessionOf(client.Login("player-one"));
    ASSERT_EQ(client.Control("inject", {{"path", "/Home/Upload"}, {"fault", "http500"}}).status, 200);
    // An unknown path and an unknown fault name are both answered with 400, and neither disturbs
    // the fault set just before, as the uploads below show.
    EXPECT_EQ(client.Control("inject", {{"path", "/Home/Nothing"}, {"fault", "http500"}}).status, 400);
    EXPECT_EQ(client.Control("inject", {{"path", "/Home/Upload"}, {"fault", "sometimes"}}).status, 400);
    // Three uploads in a row fail, so the fault without a count is not used up by the first one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Upload(session.userId, session.token, "U0FWRQ==").status, 500);
    EXPECT_FALSE(_server.SaveOf(session.userId).has_value());
    // Download has no fault set and answers normally. Its no-save code also confirms that the
    // failed uploads stored nothing.
    EXPECT_EQ(client.Download(session.userId, session.token).answer["code"], PublisherServer::CodeNoSave);
    ASSERT_EQ(client.Control("clear", {{"path", "/Home/Upload"}}).status, 200);
    EXPECT_EQ(client.Upload(session.userId, session.token, "U0FWRQ==").answer["code"], PublisherServer::CodeSuccess);
    EXPECT_EQ(_server.SaveOf(session.userId), "U0FWRQ==");
}

// A server that is down, while the control API that brings it back stays up: nothing is answered
// and nothing is done (the refused upload stores no save), until the resume.
TEST_F(PublisherServerTest, WhileRefusingOnlyTheControlAPIAnswersAndNothingIsDone) {
    TestClient client = Client();
    const Session session = SessionOf(client.Login("player-one"));
    ASSERT_EQ(client.Control("refuse", json::object()).status, 200);
    EXPECT_FALSE(client.Login("player-one").connected);
    EXPECT_FALSE(client.Upload(session.userId, session.token, "U0FWRQ==").connected);
    EXPECT_FALSE(_server.SaveOf(session.userId).has_value());
    // A refused request leaves no record either, so a test cannot count attempts made while the
    // server was refusing.
    EXPECT_EQ(_server.Requests(PublisherServer::UploadPath).size(), 0u);
    // The same client reaches the control API right after its game requests were cut off; the one
    // account is from the login before the refusal.
    EXPECT_EQ(client.ControlGet("accounts")["accounts"].size(), 1u);
    ASSERT_EQ(client.Control("resume", json::object()).status, 200);
    // The token from before the refusal is still accepted, so no new login is needed after the
    // resume.
    EXPECT_EQ(client.Upload(session.userId, session.token, "U0FWRQ==").answer["code"], PublisherServer::CodeSuccess);
    EXPECT_EQ(_server.SaveOf(session.userId), "U0FWRQ==");
}

TEST_F(PublisherServerTest, HeldUploadsAreStoredOnArrivalAndAnswerOnlyWhenReleasedInAnyOrder) {
    TestClient setup = Client();
    const Session session = SessionOf(setup.Login("player-one"));
    // The count of 2 covers exactly the two uploads below. Control requests are not affected, so
    // the setup client can list and release what is held.
    _server.Inject(PublisherServer::UploadPath, PublisherFault::Hold, 2);

    // Each upload on a connection of its own, as two requests in flight would be.
    TestClient firstClient = Client();
    TestClient secondClient = Client();
    // Upload blocks until its answer is released, so it needs a thread of its own. The clients are
    // declared before the futures because the lambdas use them by reference, and a future from
    // std::async waits for its thread when destroyed.
    auto older = std::async(std::launch::async, [&] { return firstClient.Upload(session.userId, session.token, "T0xE"); });
    // The second upload may start only once the first is held. Without this wait the two could
    // arrive in either order, and the checks on the ids, the records and the final save would be
    // left to chance.
    ASSERT_TRUE(_server.WaitForHeld(1, Patience));
    auto newer = std::async(std::launch::async, [&] { return secondClient.Upload(session.userId, session.token, "TkVX"); });
    ASSERT_TRUE(_server.WaitForHeld(2, Patience));

    const json held = setup.ControlGet("held")["held"];
    ASSERT_EQ(held.size(), 2u);
    // Waiting zero seconds only asks for the state: timeout means that the upload has not been
    // answered yet.
    EXPECT_EQ(older.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(newer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    // The newer answer goes first; the older one's late answer changes nothing stored.
    ASSERT_EQ(setup.Control("release", {{"id", held[1]}}).status, 200);
    // held lists the ids in order of arrival, so held[1] is the newer upload. Its get() returns
    // although the older one is still waiting.
    EXPECT_EQ(newer.get().answer["code"], PublisherServer::CodeSuccess);
    EXPECT_EQ(older.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    ASSERT_EQ(setup.Control("release", {{"id", held[0]}}).status, 200);
    EXPECT_EQ(older.get().answer["code"], PublisherServer::CodeSuccess);
    // An id can be released once; after that it is unknown and gives 404.
    EXPECT_EQ(setup.Control("release", {{"id", held[0]}}).status, 404);

    // The save is the one that arrived last, although the other upload was answered last.
    EXPECT_EQ(_server.SaveOf(session.userId), "TkVX");
    const json uploads = setup.ControlGet("uploads")["uploads"];
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0]["file"], "T0xE");
    EXPECT_EQ(uploads[1]["file"], "TkVX");
    // The generation counts the stored uploads of the account, so the second one has 2.
    EXPECT_EQ(uploads[1]["generation"], 2);
    EXPECT_EQ(uploads[1]["userId"], session.userId);
}

TEST_F(PublisherServerTest, StoppingTheServerReleasesAHeldAnswer) {
    TestClient setup = Client();
    const Session session = SessionOf(setup.Login("player-one"));
    _server.Inject(PublisherServer::DownloadPath, PublisherFault::Hold);
    TestClient client = Client();
    auto download = std::async(std::launch::async, [&] { return client.Download(session.userId, session.token); });
    // The request must be held before Stop is called; otherwise the server could stop before the
    // download had arrived, and the test would check something else.
    ASSERT_TRUE(_server.WaitForHeld(1, Patience));
    _server.Stop();
    // The held request gets its proper answer and not a cut connection. The code is no-save
    // because nothing was uploaded for this user.
    EXPECT_EQ(download.get().answer["code"], PublisherServer::CodeNoSave);
}

TEST(PublisherServerRecordsTest, ALongRunKeepsTheNewestRecordsWithinTheirBytes) {
    PublisherServerOptions options;
    // The limit is 1,048,576 bytes. One upload below carries 204,801 bytes of file text, so five
    // need 1,024,005 plus their JSON, and six are over the limit.
    options.recordBytes = 1u << 20;
    PublisherServer server(options);
    const int port = server.Start();
    ASSERT_GT(port, 0);
    TestClient client(port);
    const Session session = SessionOf(client.Login("player-one"));
    // Ten 200 kB saves: twice what the records keep.
    const std::string save(200u << 10, 'S');
    for (int i = 0; i < 10; ++i) {
        // The leading digit tells the otherwise equal files apart: the first starts with "0S", the
        // last with "9S".
        const std::string file = std::to_string(i) + save;
        ASSERT_EQ(client.Upload(session.userId, session.token, file).answer["code"], PublisherServer::CodeSuccess);
    }
    const std::vector<PublisherServer::ReceivedUpload> uploads = server.Uploads();
    ASSERT_FALSE(uploads.empty());
    // Fewer than ten records means that old ones were dropped, while the checks on back() show
    // that the newest was kept.
    EXPECT_LT(uploads.size(), 10u);
    // Dropping records does not reset the count: the last upload is still generation 10.
    EXPECT_EQ(uploads.back().generation, 10);
    EXPECT_EQ(uploads.back().file.substr(0, 2), "9S");
    std::size_t bytes = 0;
    // The limit is checked on the request bodies as received, with their JSON and the login
    // included, not on the files alone.
    for (const PublisherServer::ReceivedRequest& request : server.Requests()) bytes += request.body.size();
    EXPECT_LE(bytes, options.recordBytes);
    EXPECT_EQ(server.SaveOf(session.userId)->substr(0, 2), "9S");  // the store keeps the save whole
}

TEST(PublisherServerRestartTest, AccountsTokensAndSavesOutliveARestartOnTheSameFile) {
    // The process id keeps test runs at the same time out of each other's folder. Removing the
    // folder first clears what an aborted run with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("kor5-publisher-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PublisherServerOptions options;
    options.databasePath = (folder / "devserver.sqlite").string();

    Session session;
    {
        // The inner scope destroys this server before the second one opens the same file, so only
        // what was written to the file can carry over.
        PublisherServer server(options);
        const int port = server.Start();
        ASSERT_GT(port, 0);
        TestClient client(port);
        session = SessionOf(client.Login("player-one"));
        ASSERT_EQ(client.Upload(session.userId, session.token, "SE9VU0U=").answer["code"], PublisherServer::CodeSuccess);
    }
    PublisherServer server(options);
    const int port = server.Start();
    ASSERT_GT(port, 0);
    // A new client is needed because the second server picks its own free port.
    TestClient client(port);
    // The token of before the restart still holds, and a new login finds the same account.
    EXPECT_EQ(client.Download(session.userId, session.token).answer["data"], "SE9VU0U=");
    const Session again = SessionOf(client.Login("player-one"));
    EXPECT_EQ(again.userId, session.userId);
    EXPECT_EQ(client.Upload(again.userId, again.token, "TkVXRVI=").answer["code"], PublisherServer::CodeSuccess);
    // This server has received a single upload itself, yet its generation is 2: the count goes on
    // from the save in the file.
    EXPECT_EQ(server.Uploads().back().generation, 2);
    // The server object lives to the end of the test, so it is stopped by hand before its folder
    // is deleted.
    server.Stop();
    std::filesystem::remove_all(folder);
}

}  // namespace
