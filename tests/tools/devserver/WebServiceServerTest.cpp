// The local maker's web service over loopback: the scripted answer changed through the control API,
// the received forms in their order, the faults per path, and the "api.php" actions.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/web/WebServiceServer.h"

namespace kor::devserver {
namespace {

using Json = nlohmann::json;

// Each test starts a server of its own on loopback, beginning with the single line userId=1, so no
// state carries over between tests. Control changes that state through the paths under /_control/,
// and Pull then fetches the user properties as a client would. Bodies are compared in full,
// because line order and line ends are part of what is checked. Some tests also use the server
// object directly, to set the properties or to shut it down while a request is held.
class WebServiceServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The port is known only once Start has returned, so the client is made second.
        ASSERT_GT(_server.Start(), 0);
        _http = std::make_unique<httplib::Client>("127.0.0.1", Port());
    }
    // This also runs after the test that has already called Shutdown, so Stop has to work on a
    // server that is shut down.
    void TearDown() override { _server.Stop(); }

    // Searching from the right passes over the colon after the scheme: a URL ending in ":8123"
    // gives 8123.
    int Port() const { return std::stoi(_server.Url().substr(_server.Url().rfind(':') + 1)); }
    httplib::Result Control(const std::string& operation, const Json& body) {
        return _http->Post("/_control/" + operation, body.dump(), "application/json");
    }
    httplib::Result Pull(const std::string& form = "") {
        return _http->Post("/v2/kor5/userprops.php", form, "application/x-www-form-urlencoded");
    }

    WebServiceServer _server{"userId=1\n"};
    std::unique_ptr<httplib::Client> _http;
};

TEST_F(WebServiceServerTest, TheAnswerFollowsTheControlApi) {
    EXPECT_EQ(Pull()->body, "userId=1\n");
    ASSERT_EQ(Control("userprops", {{"key", "gift.G10"}, {"value", "G10"}})->status, 200);
    ASSERT_EQ(Control("userprops", {{"key", "userId"}, {"value", 42}})->status, 200);  // play scripts send numbers
    // An existing key is changed in place: userId keeps the first line although it was set after
    // gift.G10, and the number 42 is written as plain text.
    EXPECT_EQ(Pull()->body, "userId=42\ngift.G10=G10\n");
    ASSERT_EQ(Control("userprops-remove", {{"key", "gift.G10"}})->status, 200);
    EXPECT_EQ(Pull()->body, "userId=42\n");
    // A "text" body replaces the whole answer as it stands, without taking it apart at the equals
    // signs.
    ASSERT_EQ(Control("userprops", {{"text", "a=b=c\n"}})->status, 200);
    EXPECT_EQ(Pull()->body, "a=b=c\n");
}

TEST_F(WebServiceServerTest, ASaleIsAnnouncedInTwoLinesUntilItIsTakenAway) {
    ASSERT_EQ(Control("sale", {{"type", "cash"}, {"seconds", 600}})->status, 200);
    EXPECT_EQ(Pull()->body, "userId=1\nsaletype=cash\nsaleseconds=600\n");
    // The new sale replaces the earlier two lines, and without "seconds" it lasts 3600, not the
    // 600 set before.
    ASSERT_EQ(Control("sale", {{"type", "cash,gold"}})->status, 200);
    EXPECT_EQ(Pull()->body, "userId=1\nsaletype=cash,gold\nsaleseconds=3600\n");
    // A body without a type ends the sale and takes both lines away.
    ASSERT_EQ(Control("sale", Json::object())->status, 200);
    EXPECT_EQ(Pull()->body, "userId=1\n");
}

TEST_F(WebServiceServerTest, EveryFormIsKeptInTheOrderItCame) {
    // The names are deliberately not in alphabetical order. %2C decodes to a comma and + to a
    // space, so "a" arrives as ", x".
    Pull("z=1&a=%2C+x&m=1.5");
    const auto result = _http->Get("/_control/web-forms?path=userprops.php");
    ASSERT_EQ(result->status, 200);
    const Json forms = Json::parse(result->body);
    ASSERT_EQ(forms.size(), 1u);
    // Pairs in an array are compared because a JSON object of this library sorts its keys and
    // would lose the order.
    EXPECT_EQ(forms[0]["fields"], Json::parse(R"([["z","1"],["a",", x"],["m","1.5"]])"));
}

TEST_F(WebServiceServerTest, FaultsPerPath) {
    struct Row {
        const char* fault;
        int status;
        const char* body;
    };
    // The decimal gives the comma fault something to change: 2.5 becomes 2,5.
    _server.SetUserProperties("userId=1\nx=2.5\n");
    const std::vector<Row> rows{
        {"http500", 500, "Internal Server Error"},
        {"http404", 404, "Not Found"},
        {"crlf", 200, "userId=1\r\nx=2.5\r\n"},
        {"duplicate", 200, "userId=1\nx=2.5\nuserId=1\nx=2.5\n"},
        {"equals", 200, "userId=1\nx=2.5\nequals=a=b=c\n"},
        {"comma", 200, "userId=1\nx=2,5\n"},
    };
    for (const Row& row : rows) {
        // With a count of 1 the first Pull uses the fault up, so the second gets the plain answer
        // and the next row starts without a fault.
        ASSERT_EQ(Control("web-inject", {{"path", "userprops.php"}, {"fault", row.fault}, {"count", 1}})->status, 200);
        // Another path is not touched.
        EXPECT_EQ(_http->Post("/v2/kor5/error.php", "log=x", "application/x-www-form-urlencoded")->body, "OK");
        const auto result = Pull();
        EXPECT_EQ(result->status, row.status) << row.fault;
        EXPECT_EQ(result->body, row.body) << row.fault;
        EXPECT_EQ(Pull()->body, "userId=1\nx=2.5\n") << row.fault << ": one request only";
    }
    // An unknown fault is refused when it is injected, not at the next request.
    EXPECT_EQ(Control("web-inject", {{"path", "userprops.php"}, {"fault", "nonsense"}})->status, 400);
}

TEST_F(WebServiceServerTest, ADelayedAnswerIsLetGoByTheShutdown) {
    // Ten minutes is far longer than the test should take, so an early answer has to come from the
    // shutdown.
    ASSERT_EQ(Control("web-inject", {{"path", "userprops.php"}, {"fault", "delay"}, {"seconds", 600}})->status, 200);
    httplib::Client client("127.0.0.1", Port());
    std::atomic<bool> answered{false};
    // The thread waits until the form has been recorded, so the shutdown meets a request that has
    // arrived. The flag ends the wait if the post returns without one, and the join cannot hang on
    // this loop.
    std::thread shutdown([this, &answered] {
        while (_server.Forms("userprops.php").empty() && !answered.load()) std::this_thread::yield();
        _server.Shutdown();
    });
    const auto result = client.Post("/v2/kor5/userprops.php", "", "application/x-www-form-urlencoded");
    answered.store(true);
    // Joined before the assertions: a failing ASSERT returns at once, and destroying a joinable
    // thread would terminate the program.
    shutdown.join();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "userId=1\n");
}

TEST_F(WebServiceServerTest, ApiActions) {
    struct Row {
        const char* form;
        const char* answer;
    };
    ASSERT_EQ(Control("redeem", {{"code", "GIFT"}, {"answer", "G10,C500"}})->status, 200);
    ASSERT_EQ(Control("redeem", {{"code", "OLD"}, {"answer", "GIFTCODE_EXPIRED"}})->status, 200);
    // ELSE was never scripted, so it gets the unknown-code answer. %40 is an at sign: one is
    // accepted, two are not.
    const std::vector<Row> rows{
        {"action=redeemcode_extended&code=GIFT", "G10,C500"},
        {"action=redeemcode_extended&code=OLD", "GIFTCODE_EXPIRED"},
        {"action=redeemcode_extended&code=ELSE", "UNKNOWN_CODE"},
        {"action=register&email=me%40example.org", "SUCCESS"},
        {"action=register&email=", "INVALID_EMAIL"},
        {"action=register&email=a%40b%40c", "INVALID_EMAIL"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(_http->Post("/v2/kor5/api.php", row.form, "application/x-www-form-urlencoded")->body, row.answer)
            << row.form;
    }
    // Not being ready outranks a scripted code: the form that brought G10,C500 above now gets the
    // error text.
    ASSERT_EQ(Control("redeem-ready", {{"ready", 0}})->status, 200);
    EXPECT_EQ(_http->Post("/v2/kor5/api.php", rows[0].form, "application/x-www-form-urlencoded")->body,
              "DB_IP == empty");
}

}  // namespace
}  // namespace kor::devserver
