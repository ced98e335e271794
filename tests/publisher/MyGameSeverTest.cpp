// The publisher server client's save upload against a real loopback server: what the request
// carries, what each answer does, and what is never sent.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageDictionary.h"
#include "publisher/MyGameSever.h"
#include "engine/testing/HangLimit.h"

namespace {

using engine::LogType;
using kor::MyGameSever;
using kor::StorageController;

struct Received {
    std::string body;
    std::string contentType;
    std::string clearance;
    bool saveFileExisted = false;
    std::string path;
};

// The publisher's server on loopback: records every upload and answers with the status and text
// the test chose.
class UploadServer {
public:
    UploadServer() {
        _server.Post(std::string(MyGameSever::UploadPath), [this](const httplib::Request& request,
                                                                  httplib::Response& response) {
            std::unique_lock lock(_mutex);
            Received received{request.body, request.get_header_value("Content-Type"),
                              request.get_header_value(std::string(MyGameSever::ClearanceHeader).c_str()),
                              _saveFolder && HasSaveFile(*_saveFolder), request.path};
            _received.push_back(std::move(received));
            // A held answer stands for a server slower than the game's bursts of requests.
            _released.wait(lock, [this] { return !_holding; });
            response.status = _status;
            response.set_content(_answer, "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~UploadServer() {
        Release();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void Answer(int status, std::string text) {
        std::lock_guard lock(_mutex);
        _status = status;
        _answer = std::move(text);
    }
    // Each request then records whether the save folder held a written save file.
    void WatchSaveFolder(std::string folder) {
        std::lock_guard lock(_mutex);
        _saveFolder = std::move(folder);
    }
    std::vector<Received> Requests() const {
        std::lock_guard lock(_mutex);
        return _received;
    }
    // Answers wait until Release.
    void Hold() {
        std::lock_guard lock(_mutex);
        _holding = true;
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _holding = false;
        }
        _released.notify_all();
    }

private:
    static bool HasSaveFile(const std::string& folder) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.starts_with("Data") && entry.file_size() > 0) return true;
        }
        return false;
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _holding = false;
    int _status = 200;
    std::string _answer = R"({"code":1,"msg":"","data":""})";
    std::optional<std::string> _saveFolder;
    std::vector<Received> _received;
};

// A loopback port on which nothing listens: one the system handed out and that was closed again.
std::string RefusingUrl() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (socket >= 0) ::close(socket);
    EXPECT_TRUE(bound);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

class MyGameSeverTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        MyGameSever& sever = Sever();
        _savedUrl = sever.severurl;
        _savedLog = sever.log;
        _savedLang = sever.Lang;
        sever.severurl = _server.Url();
        sever.log = true;
        sever.UserID = "u-1";  // logged in: the coalesced upload sends only with an identity
        sever.Token.clear();
        sever.Lang.clear();
        sever.errorMsg.clear();
        sever.Bind(&_client);
    }
    void TearDown() override {
        MyGameSever& sever = Sever();
        sever.Bind(nullptr);
        sever.severurl = _savedUrl;
        sever.log = _savedLog;
        sever.Lang = _savedLang;
        sever.UserID.clear();
        sever.Token.clear();
        sever.errorMsg.clear();
        sever.Reset();
        StorageController::Shutdown();
    }

    static MyGameSever& Sever() { return MyGameSever::Instance(); }

    // Runs frames without moving the clock until every send routine has ended; bounded by real
    // time, as the answers come over a real socket.
    bool StepUntilSent() {
        const engine::testing::HangDeadline deadline;
        while (Sever().RequestsInFlight() != 0 || Sever().IsSaveDue()) {
            if (deadline.Passed()) return false;
            _harness.Step(1, 0.0f);
        }
        return true;
    }

    // Runs frames without moving the clock until the server received `count` requests: an upload's
    // body comes back from its worker on a frame. Bounded by real time, as above.
    bool StepUntilReceived(std::size_t count) {
        const engine::testing::HangDeadline deadline;
        while (_server.Requests().size() < count) {
            if (deadline.Passed()) return false;
            _harness.Step(1, 0.0f);
        }
        return true;
    }

    // A callback that records the codes it receives.
    static MyGameSever::ResultCallback Recorder(std::vector<int>& codes) {
        return [&codes](int code) { codes.push_back(code); };
    }

    engine::testing::Harness _harness;
    UploadServer _server;
    engine::HttpClient _client;

private:
    std::string _savedUrl;
    bool _savedLog = false;
    std::string _savedLang;
};

TEST_F(MyGameSeverTest, UploadPostsThePlayersIdentityAndTheCloudSaveAsJson) {
    Sever().UserID = "u-17";
    Sever().Token = "tok-abc";
    Sever().Lang = "en";
    StorageController::GameRoot().Set("Marker", std::string("placed"));

    std::vector<int> codes;
    Sever().UpLoadFile(Recorder(codes));
    ASSERT_TRUE(StepUntilSent());

    const std::vector<Received> requests = _server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].contentType, "application/json;charset=utf-8");
    EXPECT_EQ(requests[0].clearance, "YOUR_TARGET_SERVER");
    const nlohmann::json body = nlohmann::json::parse(requests[0].body);
    ASSERT_TRUE(body.is_object());
    EXPECT_EQ(body.size(), 4u) << body.dump();
    EXPECT_EQ(body["userId"], "u-17");
    EXPECT_EQ(body["token"], "tok-abc");
    EXPECT_EQ(body["Lang"], "en");
    ASSERT_TRUE(body["file"].is_string());
    EXPECT_EQ(body["file"].get<std::string>(), StorageController::StorageToString(StorageController::CloudStorageRoot()));
    // The file is the whole cloud part of the tree, the game root with what it holds.
    const kor::StorageDictionary uploaded = StorageController::StringToStorage(body["file"].get<std::string>());
    EXPECT_EQ(uploaded.GetStorageDict(std::string(StorageController::GameRootKey)).Get("Marker", std::string()),
              "placed");
    EXPECT_EQ(codes, std::vector<int>{1});
}

// The tree is frozen when the upload is asked for; its body is made off the frame and sent on a later
// one, so a change made right after the request (the rest of the frame's work) does not travel.
TEST_F(MyGameSeverTest, AnUploadCarriesTheStateAsItStoodWhenItWasAsked) {
    Sever().UserID = "u-17";
    Sever().Token = "tok-abc";
    // A save of megabytes, the size whose body was too costly to make within a frame.
    const std::string filler(1'500'000, 'f');
    StorageController::GameRoot().Set("Filler", filler);
    StorageController::GameRoot().Set("Marker", std::string("asked"));

    std::vector<int> codes;
    Sever().UpLoadFile(Recorder(codes));
    EXPECT_EQ(Sever().RequestsInFlight(), 1) << "the upload counts as under way while its body is made";
    StorageController::GameRoot().Set("Marker", std::string("changed later"));
    Sever().UserID = "u-other";
    Sever().Token = "tok-other";
    EXPECT_TRUE(_server.Requests().empty()) << "nothing is sent within the frame that asked";
    ASSERT_TRUE(StepUntilSent());

    const std::vector<Received> requests = _server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["userId"], "u-17");
    EXPECT_EQ(body["token"], "tok-abc");
    const kor::StorageDictionary uploaded = StorageController::StringToStorage(body["file"].get<std::string>());
    const kor::StorageDictionary game = uploaded.GetStorageDict(std::string(StorageController::GameRootKey));
    EXPECT_EQ(game.Get("Marker", std::string()), "asked");
    EXPECT_EQ(game.Get("Filler", std::string()), filler);
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_EQ(Sever().RequestsInFlight(), 0);
}

TEST_F(MyGameSeverTest, BeforeLoginTheIdentityFieldsTravelAsNull) {
    Sever().UserID.clear();
    Sever().UpLoadFile([](int) {});
    ASSERT_TRUE(StepUntilSent());

    const std::vector<Received> requests = _server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(requests[0].body);
    EXPECT_TRUE(body["userId"].is_null());
    EXPECT_TRUE(body["token"].is_null());
    EXPECT_TRUE(body["Lang"].is_null());
    EXPECT_TRUE(body["file"].is_string() && !body["file"].get<std::string>().empty());
}

TEST_F(MyGameSeverTest, EachAnswerDecidesTheCallbackTheErrorMessageAndTheLog) {
    struct Case {
        const char* name;
        bool debugLog;
        int status;
        const char* answer;
        std::vector<int> codes;
        const char* errorMsg;
        const char* logged;  // a fragment of an error-level entry; null: no error entry at all
    };
    const std::vector<Case> cases{
        {"code 1", true, 200, R"({"code":1,"msg":"","data":""})", {1}, "", "上传存档成功"},
        {"code 1 as text", true, 200, R"({"code":"1","msg":"","data":""})", {1}, "", "上传存档成功"},
        {"code 1, debug log off", false, 200, R"({"code":1,"msg":"","data":""})", {1}, "", nullptr},
        {"code 0", true, 200, R"({"code":0,"msg":"upload refused","data":""})", {}, "upload refused", "upload refused"},
        {"code 0, debug log off", false, 200, R"({"code":0,"msg":"upload refused","data":""})", {}, "upload refused",
         nullptr},
        {"code 2 fails like 0", true, 200, R"({"code":2,"msg":"odd","data":""})", {}, "odd", "odd"},
        {"HTTP 500", false, 500, R"({"code":1,"msg":"","data":""})", {}, "", "地址和报错信息:"},
        {"not JSON", false, 200, "<html>busy</html>", {}, "", "without a code"},
        {"no code", false, 200, R"({"msg":"x"})", {}, "", "without a code"},
        {"code not a number", false, 200, R"({"code":"one","msg":"x"})", {}, "", "without a code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _harness.Log().Clear();
        Sever().errorMsg.clear();
        Sever().log = c.debugLog;
        _server.Answer(c.status, c.answer);

        std::vector<int> codes;
        Sever().UpLoadFile(Recorder(codes));
        ASSERT_TRUE(StepUntilSent());

        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(Sever().errorMsg, c.errorMsg);
        if (c.logged) EXPECT_TRUE(_harness.Log().Contains(LogType::Error, c.logged));
        else EXPECT_EQ(_harness.Log().Count(LogType::Error), 0u);
    }
}

TEST_F(MyGameSeverTest, ANetworkFailureIsLoggedWithTheAddressAndCallsNothingBack) {
    Sever().log = false;  // logged whatever the debug-log switch says
    Sever().severurl = RefusingUrl();
    std::vector<int> codes;
    Sever().UpLoadFile(Recorder(codes));
    ASSERT_TRUE(StepUntilSent());

    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(_harness.Log().Contains(LogType::Error, "地址和报错信息:" + Sever().severurl + "/Home/Upload"));
    EXPECT_TRUE(Sever().errorMsg.empty());
}

TEST_F(MyGameSeverTest, AnswersAreLoggedByLengthAndCodeNeverWithTheirTokenOrUserId) {
    struct Case {
        const char* name;
        int status;
        const char* answer;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"object data", 200, R"({"code":1,"msg":"","data":{"userId":"u-secret","token":"s3cr3t-tok"}})", "code 1"},
        {"text data", 200, R"({"code":1,"msg":"","data":"{\"userId\":\"u-secret\",\"token\" : \"s3cr3t-tok\"}"})", "code 1"},
        {"spaced member", 200, "{\n  \"code\": 0,\n  \"msg\": \"bad\",\n  \"token\" :  \"s3cr3t-tok\"\n}", "code 0"},
        {"error answer", 503, R"({"token":"s3cr3t-tok","userId":"u-secret"})", "characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _harness.Log().Clear();
        _server.Answer(c.status, c.answer);
        Sever().UpLoadFile([](int) {});
        ASSERT_TRUE(StepUntilSent());

        ASSERT_FALSE(_harness.Log().Entries().empty());
        EXPECT_TRUE(_harness.Log().Contains(c.logged));
        EXPECT_FALSE(_harness.Log().Contains("s3cr3t-tok"));
        EXPECT_FALSE(_harness.Log().Contains("u-secret"));
    }
}

TEST_F(MyGameSeverTest, TwoUploadsInOneFrameSendTwoRequestsEachIntoItsOwnCallback) {
    std::vector<int> first;
    std::vector<int> second;
    Sever().UpLoadFile(Recorder(first));
    Sever().UpLoadFile(Recorder(second));
    ASSERT_TRUE(StepUntilSent());

    EXPECT_EQ(_server.Requests().size(), 2u);
    EXPECT_EQ(first, (std::vector<int>{1}));
    EXPECT_EQ(second, (std::vector<int>{1}));
}

TEST_F(MyGameSeverTest, ShangChuanCunDangWritesTheSaveFileBeforeUploading) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("kor5-upload-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    StorageController::Initialize(folder.string());
    _server.WatchSaveFolder(folder.string());
    int serialized = 0;
    StorageController::SerializeEvent().Add([&serialized] {
        ++serialized;
        StorageController::GameRoot().Set("Serialized", serialized);
    });

    Sever().ShangChuanCunDang();
    ASSERT_TRUE(StepUntilSent());

    EXPECT_EQ(serialized, 1);
    const std::vector<Received> requests = _server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].saveFileExisted);
    // The upload carries the state the save wrote.
    const nlohmann::json body = nlohmann::json::parse(requests[0].body);
    const kor::StorageDictionary uploaded = StorageController::StringToStorage(body["file"].get<std::string>());
    EXPECT_EQ(uploaded.GetStorageDict(std::string(StorageController::GameRootKey)).Get("Serialized", 0), 1);
    StorageController::Shutdown();
    std::filesystem::remove_all(folder);
}

// The state an upload carried: the game root's "Counter".
int UploadedCounter(const Received& received) {
    const nlohmann::json body = nlohmann::json::parse(received.body);
    const kor::StorageDictionary uploaded = StorageController::StringToStorage(body["file"].get<std::string>());
    return uploaded.GetStorageDict(std::string(StorageController::GameRootKey)).Get("Counter", 0);
}

TEST_F(MyGameSeverTest, ABurstOfSaveUploadsSavesEachFrameSendsAtMostTwoAndTheLastStateArrives) {
    int saves = 0;
    StorageController::SerializeEvent().Add([&saves] { ++saves; });
    _server.Hold();
    // A hundred requests within one second of game frames, each after a change of the state.
    for (int i = 1; i <= 100; ++i) {
        StorageController::GameRoot().Set("Counter", i);
        Sever().ShangChuanCunDang();
        _harness.Step(1, 0.01f);
    }
    ASSERT_TRUE(StepUntilReceived(1));
    EXPECT_EQ(_server.Requests().size(), 1u);
    EXPECT_TRUE(Sever().IsUploadInFlight());
    EXPECT_TRUE(Sever().IsUploadPending());
    // Every frame's request wrote its save at once, the upload held or not.
    EXPECT_EQ(saves, 100);

    _server.Release();
    ASSERT_TRUE(StepUntilSent());
    const std::vector<Received> requests = _server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(saves, 100);
    EXPECT_EQ(UploadedCounter(requests[0]), 1);
    EXPECT_EQ(UploadedCounter(requests[1]), 100);
    EXPECT_FALSE(Sever().IsUploadInFlight());
    EXPECT_FALSE(Sever().IsUploadPending());

    // Quiet again: the next request goes out at once.
    StorageController::GameRoot().Set("Counter", 101);
    Sever().ShangChuanCunDang();
    ASSERT_TRUE(StepUntilSent());
    ASSERT_EQ(_server.Requests().size(), 3u);
    EXPECT_EQ(UploadedCounter(_server.Requests()[2]), 101);
}

// The log-out's save and upload: it writes the save and sends the state as it stands at once, and
// the follow-up marked while an upload was under way is dropped, so nothing is sent for a game that
// is gone.
TEST_F(MyGameSeverTest, SaveAndUploadNowSendsTheLatestStateAndDropsTheMarkedFollowUp) {
    int saves = 0;
    StorageController::SerializeEvent().Add([&saves] { ++saves; });
    _server.Hold();
    StorageController::GameRoot().Set("Counter", 1);
    Sever().ShangChuanCunDang();
    _harness.Step(1, 0.01f);
    ASSERT_TRUE(StepUntilReceived(1));
    StorageController::GameRoot().Set("Counter", 2);
    Sever().ShangChuanCunDang();
    _harness.Step(1, 0.01f);
    ASSERT_TRUE(Sever().IsUploadPending());

    StorageController::GameRoot().Set("Counter", 3);
    Sever().SaveAndUploadNow();
    EXPECT_FALSE(Sever().IsUploadPending());
    // Each action's save was written at once (the second too, while the first upload was held),
    // then the log-out's own.
    EXPECT_EQ(saves, 3);
    _server.Release();
    ASSERT_TRUE(StepUntilSent());
    const std::vector<Received> requests = _server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(UploadedCounter(requests[0]), 1);
    EXPECT_EQ(UploadedCounter(requests[1]), 3);
    // Frames on: the ended first upload starts no follow-up.
    _harness.Step(5, 0.01f);
    ASSERT_TRUE(StepUntilSent());
    EXPECT_EQ(_server.Requests().size(), 2u);
    EXPECT_EQ(saves, 3);
}

TEST_F(MyGameSeverTest, AFailedSaveUploadStillLetsTheMarkedOneFollow) {
    // Refused, answered with an error, or not even sent: each ends the upload in flight.
    struct Case {
        const char* name;
        std::string url;
        int status;
    };
    const std::vector<Case> cases = {
        {"connection refused", RefusingUrl(), 200},
        {"server error", _server.Url(), 500},
        {"address refused before sending", "http://192.0.2.1:18080", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sever().severurl = c.url;
        _server.Answer(c.status, R"({"code":0,"msg":"no"})");
        const std::size_t before = _server.Requests().size();
        StorageController::GameRoot().Set("Counter", 1);
        Sever().ShangChuanCunDang();
        StorageController::GameRoot().Set("Counter", 2);
        Sever().ShangChuanCunDang();
        ASSERT_TRUE(StepUntilSent());
        EXPECT_FALSE(Sever().IsUploadInFlight());
        EXPECT_FALSE(Sever().IsUploadPending());

        // The server is back: the latest state goes out.
        Sever().severurl = _server.Url();
        _server.Answer(200, R"({"code":1,"msg":"","data":""})");
        StorageController::GameRoot().Set("Counter", 3);
        Sever().ShangChuanCunDang();
        ASSERT_TRUE(StepUntilSent());
        const std::vector<Received> requests = _server.Requests();
        ASSERT_GT(requests.size(), before);
        EXPECT_EQ(UploadedCounter(requests.back()), 3);
    }
}

TEST_F(MyGameSeverTest, ThePlainHttpAddressOfAnotherHostGetsNothing) {
    Sever().Token = "tok-abc";
    for (const char* url : {"http://192.0.2.1:18080", "http://example.invalid", "ftp://127.0.0.1:21"}) {
        SCOPED_TRACE(url);
        _harness.Log().Clear();
        Sever().severurl = url;
        std::vector<int> codes;
        Sever().UpLoadFile(Recorder(codes));
        // Refused before anything is sent: no routine is left waiting for an answer.
        EXPECT_EQ(engine::detail::World::Get().RoutineCount(), 0u);
        EXPECT_TRUE(_harness.Log().Contains(LogType::Error, std::string("not sending to ") + url));
        _harness.Step(3);
        EXPECT_TRUE(codes.empty());
    }
    EXPECT_TRUE(_server.Requests().empty());
}

TEST_F(MyGameSeverTest, WithoutAnHttpClientTheSaveIsStillWrittenAndOnlyTheUploadIsLeftOut) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("kor5-unbound-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    StorageController::Initialize(folder.string());
    Sever().Bind(nullptr);
    int serialized = 0;
    StorageController::SerializeEvent().Add([&serialized] { ++serialized; });

    std::vector<int> codes;
    Sever().ShangChuanCunDang();
    _harness.Step(1);
    EXPECT_TRUE(std::filesystem::exists(folder / "Data1")) << "the save reached the disk";
    Sever().ShangChuanCunDang();
    Sever().UpLoadFile(Recorder(codes));
    _harness.Step(3);

    EXPECT_EQ(_harness.Log().Count(LogType::Warning), 1u);
    EXPECT_EQ(serialized, 2);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(_server.Requests().empty());
    StorageController::Shutdown();
    std::filesystem::remove_all(folder);
}

// A change of the game that asks for the save upload halfway (a building's state is written, then
// the experience of its opening is earned) is saved whole: nothing reaches the disk within the call,
// and the save at the end of the frame - one for all of the frame's requests - holds every part, in
// the file and in the upload. With the server client and without it.
TEST_F(MyGameSeverTest, ASaveAskedForWithinAChangeHoldsTheWholeChange) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("kor5-within-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        bool bound;
    };
    for (const Case& c : {Case{"with the server client", true}, Case{"without it", false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        StorageController::Initialize(folder.string());
        Sever().Bind(c.bound ? &_client : nullptr);
        int serialized = 0;
        StorageController::SerializeEvent().Add([&serialized] { ++serialized; });
        const std::size_t uploadsBefore = _server.Requests().size();

        StorageController::GameRoot().Set("Opened", true);
        Sever().ShangChuanCunDang();
        EXPECT_FALSE(std::filesystem::exists(folder / "Data1")) << "saved halfway through the change";
        StorageController::GameRoot().Set("Experience", 25);
        Sever().ShangChuanCunDang();
        EXPECT_TRUE(Sever().IsSaveDue());
        ASSERT_TRUE(StepUntilSent());

        EXPECT_FALSE(Sever().IsSaveDue());
        EXPECT_EQ(serialized, 1) << "one save for the frame's requests";
        kor::Storage disk(folder.string());
        const kor::StorageDictionary game = kor::StorageDictionary(disk.Root())
                                                .GetStorageDict(std::string(StorageController::CloudStorageRootKey))
                                                .GetStorageDict(std::string(StorageController::GameRootKey));
        EXPECT_TRUE(game.Get("Opened", false));
        EXPECT_EQ(game.Get("Experience", 0), 25);
        const std::vector<Received> requests = _server.Requests();
        ASSERT_EQ(requests.size(), uploadsBefore + (c.bound ? 1 : 0));
        if (c.bound) {
            const nlohmann::json body = nlohmann::json::parse(requests.back().body);
            const kor::StorageDictionary uploaded = StorageController::StringToStorage(body["file"].get<std::string>());
            EXPECT_EQ(uploaded.GetStorageDict(std::string(StorageController::GameRootKey)).Get("Experience", 0), 25);
        }
        StorageController::Shutdown();
    }
    std::filesystem::remove_all(folder);
}

TEST_F(MyGameSeverTest, ABaseAddressWithAFinalSlashGivesOneSlashBeforeTheRequestPath) {
    EXPECT_EQ(MyGameSever::RequestUrl("https://publisher.example", MyGameSever::UploadPath),
              "https://publisher.example/Home/Upload");
    EXPECT_EQ(MyGameSever::RequestUrl("https://publisher.example/", MyGameSever::UploadPath),
              "https://publisher.example/Home/Upload");
    EXPECT_EQ(MyGameSever::RequestUrl("https://publisher.example//", MyGameSever::UploadPath),
              "https://publisher.example/Home/Upload");
    // And on the wire: the loopback server sees the path with one slash.
    Sever().severurl = _server.Url() + "/";
    std::vector<int> codes;
    Sever().UpLoadFile(Recorder(codes));
    ASSERT_TRUE(StepUntilSent());
    const std::vector<Received> requests = _server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/Home/Upload");
}

}  // namespace
