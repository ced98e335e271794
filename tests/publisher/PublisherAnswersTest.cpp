// The publisher client's eight requests against the local publisher server over loopback: for each
// answer (codes 1, 0, 2, 3, "code" and "data" as text, "pay" as 1 and "1", HTTP 500, a dropped
// connection, a body that is no JSON, no "code") which callback fires with what, and what the
// client keeps; the encrypted query as the server decrypted it, "&" and "=" in a value included.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PublisherTestSupport.h"
#include "engine/crypto/Aes128Ecb.h"
#include "foundation/values/Base64.h"

namespace {

using kor::MyGameSever;
using kor::PublisherAnalytics;
using kor::devserver::PublisherFault;
using kor::devserver::PublisherServer;

// The tests reach _server, _http, _harness, Run, LogIn and SetChannelIdentity through the base
// class. The client is the single object behind MyGameSever::Instance(), so what one request
// leaves in its fields is still there for the next request in the same test.
class PublisherAnswersTest : public kor::testing::PublisherServerTest {};

using Request = std::function<void(MyGameSever::ResultCallback, MyGameSever::FailureCallback)>;

// One row of a table: a request, the fault to put in its way, and what must come of it. The path
// only says where the fault is injected; the request itself decides which address is called, so
// the two have to name the same one.
struct Case {
    const char* name;
    std::string_view path;
    // With nullopt nothing is injected and the server gives its ordinary answer.
    std::optional<PublisherFault> fault;
    Request request;
    // Codes handed to the result callback, in order. An empty list with failures at 1 means that
    // only the failure callback fired, and fired once.
    std::vector<int> codes;
    int failures;
    std::function<void()> check;  // what the client must keep afterwards (may be empty)
};

using kor::testing::Outcome;

// Rows run in order against the same server and client, so a later row can build on what an
// earlier one stored. Run is a member of the fixture, which is why this free function receives it
// as a callable. The EXPECT checks let the remaining rows run after a mismatch.
void RunCases(const std::vector<Case>& cases, kor::devserver::PublisherServer& server,
              const std::function<Outcome(const Request&)>& run, const std::function<void()>& before = {}) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs ahead of every row, so that a field filled by an earlier success cannot satisfy
        // this row's check.
        if (before) before();
        // The fault is armed before the request is sent, and for one request only.
        if (c.fault) server.Inject(c.path, *c.fault, 1);
        const Outcome outcome = run(c.request);
        EXPECT_EQ(outcome.codes, c.codes);
        EXPECT_EQ(outcome.failures, c.failures);
        if (c.check) c.check();
        // Removes a fault that the request did not use up; left armed, it would hit a later row on
        // the same path.
        server.ClearFaults();
    }
}

TEST_F(PublisherAnswersTest, LoginAndRegistrationAnswers) {
    MyGameSever& client = MyGameSever::Instance();
    SetChannelIdentity("channel-user-1");
    const Request login = [](auto done, auto failed) { MyGameSever::Instance().UserLogin(done, failed); };
    const auto loggedIn = [&client] {
        EXPECT_FALSE(client.UserID.empty());
        EXPECT_FALSE(client.Token.empty());
        EXPECT_EQ(client.Recharge, 1);
        EXPECT_EQ(PublisherAnalytics::User(), client.UserID);
    };
    // This means something only after cleared() has emptied UserID, since otherwise an earlier
    // login would still show.
    const auto notLoggedIn = [&client] { EXPECT_TRUE(client.UserID.empty()); };
    // Empties only what a login fills in, plus the message. The channel identity stays, so the
    // next login can be sent without setting it again.
    const auto cleared = [&client] {
        client.UserID.clear();
        client.Token.clear();
        client.Recharge = 0;
        client.errorMsg.clear();
        PublisherAnalytics::Clear();
    };
    // The first four rows are different spellings of one successful answer and must leave the same
    // state. Code 0 is still an answer and goes to the result callback as {0}; the last four rows
    // yield no usable code and go to the failure callback instead.
    const std::vector<Case> cases = {
        {"code 1, data as an object", PublisherServer::LoginPath, std::nullopt, login, {1}, 0, loggedIn},
        {"data as a text holding the object", PublisherServer::LoginPath, PublisherFault::DataAsText, login, {1}, 0, loggedIn},
        {"pay as the text \"1\"", PublisherServer::LoginPath, PublisherFault::PayAsText, login, {1}, 0, loggedIn},
        {"code as its text", PublisherServer::LoginPath, PublisherFault::CodeAsText, login, {1}, 0, loggedIn},
        {"code 0", PublisherServer::LoginPath, PublisherFault::CodeZero, login, {0}, 0, notLoggedIn},
        {"HTTP 500", PublisherServer::LoginPath, PublisherFault::Http500, login, {}, 1, notLoggedIn},
        {"dropped connection", PublisherServer::LoginPath, PublisherFault::Drop, login, {}, 1, notLoggedIn},
        {"not JSON", PublisherServer::LoginPath, PublisherFault::NotJson, login, {}, 1, notLoggedIn},
        {"no code", PublisherServer::LoginPath, PublisherFault::NoCode, login, {}, 1, notLoggedIn},
    };
    RunCases(cases, _server, [this](const Request& request) { return Run(request); }, cleared);

    // A channel login that is not there: code 0 with the server's message.
    cleared();
    // cleared() leaves Sign alone, so it is emptied separately here. errorMsg was emptied just
    // before, so any text found below comes from this login.
    client.Sign.clear();
    EXPECT_EQ(Run(login).codes, std::vector<int>{0});
    EXPECT_FALSE(client.errorMsg.empty());  // the server's message

    // Registration: a name and password for the channel account, then a second account name for it
    // is refused with the server's message.
    SetChannelIdentity("channel-user-2");
    cleared();
    const Outcome registered =
        Run([](auto done, auto failed) { MyGameSever::Instance().UserRegister("player-one", "secret-pass", done, failed); });
    EXPECT_EQ(registered.codes, std::vector<int>{1});
    // Registration must leave the same state as a login, so the same check serves for both.
    loggedIn();
    const Outcome again =
        Run([](auto done, auto failed) { MyGameSever::Instance().UserRegister("player-two", "secret-pass", done, failed); });
    EXPECT_EQ(again.codes, std::vector<int>{0});
    EXPECT_FALSE(client.errorMsg.empty());

    // A forced update for this version: 3, with the download address and the message, for both.
    _server.SetForcedUpdate("1.0.1", "https://downloads.example/kor5.apk");
    // Unlike an injected fault, the forced update stays in force: both passes get 3. An ordinary
    // login after this point would get it too, so this block comes last.
    for (const Request& request :
         {login, Request([](auto done, auto failed) { MyGameSever::Instance().UserRegister("player-x", "pass-word", done, failed); })}) {
        cleared();
        const Outcome update = Run(request);
        EXPECT_EQ(update.codes, std::vector<int>{3});
        EXPECT_EQ(client.DownUrl, "https://downloads.example/kor5.apk");
        EXPECT_FALSE(client.errorMsg.empty());
        EXPECT_TRUE(client.UserID.empty());
    }
}

TEST_F(PublisherAnswersTest, OrderSaveAndAccountAnswers) {
    MyGameSever& client = MyGameSever::Instance();
    // Everything below needs a logged-in user, among other things to look up the save by UserID,
    // so the test stops here if the login fails.
    ASSERT_TRUE(LogIn("channel-user-3"));
    const Request create = [](auto done, auto failed) { MyGameSever::Instance().CreateOrder("kor5.pp4.gold.50", done, failed); };
    const Request select = [](auto done, auto failed) { MyGameSever::Instance().SelectOrder(done, failed); };
    const Request upload = [](auto done, auto failed) { MyGameSever::Instance().UpLoadFile(done, failed); };
    const Request download = [](auto done, auto failed) { MyGameSever::Instance().DownFile(done, failed); };
    const Request account = [](auto done, auto failed) { MyGameSever::Instance().GetAccount(done, failed); };

    // No save on the server yet: 2, and the last save text stays.
    client.CunDang = "earlier";
    // A known text is put in first, so that a download which overwrote or emptied it would show.
    Outcome outcome = Run(download);
    EXPECT_EQ(outcome.codes, std::vector<int>{2});
    EXPECT_EQ(client.CunDang, "earlier");

    kor::StorageController::GameRoot().Set("Marker", std::string("uploaded"));
    // Taken once, after Marker is set and before the upload. The server's copy and the later
    // download are both compared with this exact text, so the storage must not change in between.
    const std::string saveText = kor::StorageController::StorageToString(kor::StorageController::CloudStorageRoot());
    // The order of the rows matters: the upload stores the save that the download row reads back,
    // and the two failed uploads between them must leave it intact. Here code 0 for an upload or
    // an order ends in the failure callback, whereas a login reports it as a result.
    const std::vector<Case> cases = {
        {"upload", PublisherServer::UploadPath, std::nullopt, upload, {1}, 0,
         [&] { EXPECT_EQ(_server.SaveOf(client.UserID), saveText); }},
        {"upload answered HTTP 500", PublisherServer::UploadPath, PublisherFault::Http500, upload, {}, 1, nullptr},
        {"upload answered code 0", PublisherServer::UploadPath, PublisherFault::CodeZero, upload, {}, 1, nullptr},
        {"download of the stored save", PublisherServer::DownloadPath, std::nullopt, download, {1}, 0,
         [&] { EXPECT_EQ(client.CunDang, saveText); }},
        {"download with a dropped connection", PublisherServer::DownloadPath, PublisherFault::Drop, download, {}, 1, nullptr},
        {"download that is no JSON", PublisherServer::DownloadPath, PublisherFault::NotJson, download, {}, 1, nullptr},
        {"order", PublisherServer::CreateOrderPath, std::nullopt, create, {1}, 0,
         [&] { EXPECT_FALSE(client.orderNo.empty()); }},
        {"order with data as text", PublisherServer::CreateOrderPath, PublisherFault::DataAsText, create, {1}, 0, nullptr},
        {"order answered code 0 calls no result back", PublisherServer::CreateOrderPath, PublisherFault::CodeZero, create,
         {}, 1, nullptr},
        {"order list, none paid", PublisherServer::SelectOrderPath, std::nullopt, select, {1}, 0,
         [&] { EXPECT_TRUE(client.payOrders.empty()); }},
        {"order list without a code", PublisherServer::SelectOrderPath, PublisherFault::NoCode, select, {}, 1, nullptr},
        {"generated account", PublisherServer::AccountPath, std::nullopt, account, {1}, 0,
         [&] {
             EXPECT_FALSE(client.RandonUserName.empty());
             EXPECT_FALSE(client.RandomUserPass.empty());
         }},
    };
    // No reset step is passed, because the rows and the steps after them rely on fields such as
    // UserID and orderNo carrying over.
    RunCases(cases, _server, [this](const Request& request) { return Run(request); });

    // A paid order is listed (also with "data" as a text holding the array) and claimed once.
    ASSERT_TRUE(_server.MarkOrderPaid(client.orderNo));
    _server.Inject(PublisherServer::SelectOrderPath, PublisherFault::DataAsText, 1);
    EXPECT_EQ(Run(select).codes, std::vector<int>{1});
    // The table created more than one order, but only the one marked as paid may be listed. The
    // assertion also guards the index 0 used below.
    ASSERT_EQ(client.payOrders.size(), 1u);
    EXPECT_EQ(client.payOrders[0].goodsCode, "kor5.pp4.gold.50");
    // Copied out and captured by value, so the claim does not depend on payOrders keeping its
    // contents.
    const std::string orderId = client.payOrders[0].id;
    const Request claim = [orderId](auto done, auto failed) { MyGameSever::Instance().GetRewards(orderId, done, failed); };
    EXPECT_EQ(Run(claim).codes, std::vector<int>{1});
    // The same claim is sent again. The refusal arrives through the failure callback with the
    // message in errorMsg, not as code 0.
    outcome = Run(claim);
    EXPECT_TRUE(outcome.codes.empty());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(client.errorMsg, "the order is not paid or was claimed");
}

TEST_F(PublisherAnswersTest, TheQueryIsEncryptedWithTheKeySettingAndCarriesAmpersandsAndEqualsUnchanged) {
    // Both values contain the characters that separate the fields of a query.
    SetChannelIdentity("name&with=signs", "s=ig&n");
    const Outcome outcome = Run([](auto done, auto failed) { MyGameSever::Instance().UserLogin(done, failed); });
    EXPECT_EQ(outcome.codes, std::vector<int>{1});
    const std::vector<PublisherServer::ReceivedRequest> received = _server.Requests(PublisherServer::LoginPath);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0].query.has_value());
    // The values stand unescaped: the sign "s=ig&n" appears as "&channelSign=s=ig&n". The whole
    // text is compared, which also fixes the order of the fields.
    EXPECT_EQ(*received[0].query,
              "channelId=local&channelUserName=name&with=signs&channelLoginTime=1735689600&channelRealNameType=1"
              "&channelSign=s=ig&n&version=1.0.1&Lang=en");
    // The body is {"parameter": Base64 of AES-128-ECB under the setting's key}, nothing else.
    const nlohmann::json body = nlohmann::json::parse(received[0].body);
    ASSERT_EQ(body.size(), 1u);
    // Decoding gives bytes while Decrypt takes a string, hence the copy through iterators on the
    // next line.
    const std::vector<uint8_t> cipher = kor::Base64::Decode(body["parameter"].get<std::string>());
    const auto plain = engine::Aes128Ecb::Decrypt(kor::testing::TestKey, std::string(cipher.begin(), cipher.end()));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, *received[0].query);
    // The client's own decryption takes the Base64 text directly and must agree with the server's
    // reading and with the separate AES call above.
    EXPECT_EQ(MyGameSever::Instance().Decrypt_string(body["parameter"].get<std::string>()), *received[0].query);

    // A key that is not 16 bytes sends nothing, and says so without the key.
    engine::Settings::LoadFromText(std::string("Publisher.Host=") + _server.Url() + "\nPublisher.DecryptKey=short-key\n");
    MyGameSever::Instance().Reset();
    MyGameSever::Instance().Bind(&_http);
    // Emptied so that the search below covers only what this login writes.
    _harness.Log().Clear();
    const Outcome refused = Run([](auto done, auto failed) { MyGameSever::Instance().UserLogin(done, failed); });
    EXPECT_EQ(refused.failures, 1);
    // Still the one request from the first login; a second one sent would make it 2.
    EXPECT_EQ(_server.Requests(PublisherServer::LoginPath).size(), 1u);
    EXPECT_FALSE(_harness.Log().Contains("short-key"));
}

}  // namespace
