/*
 * Runs the HTTP client against a real httplib server on the loopback address and checks both what
 * the server received and what the request reports. Three sides work at once: the server's threads
 * answer and record, the client works in the background, and the test thread acts as the main
 * thread. Outcomes travel through MainThreadQueue, so a test sends a request and then drains the
 * queue until the request is done. Data shared with the server's threads sits behind two mutexes,
 * one for the recorded request and one for the "/slow" handshake.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/testing/HangLimit.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpForm;
using engine::HttpRequest;
using engine::HttpResult;
using engine::MainThreadQueue;

using engine::testing::HangLimit;

// Drains the main-thread queue until `done` holds or the hang limit passes.
bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = HangLimit) {
    // The steady clock keeps the limit unaffected by changes of the system time. `done` is tested
    // before the deadline on each pass, so a condition met by the last Drain still counts as
    // success even if the limit has passed by then.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MainThreadQueue::Drain();
        std::this_thread::yield();
    }
    return true;
}

// Waiting has to drain: a finished answer stays in the queue, and IsDone stays false, until this
// thread takes it out.
bool DrainUntilDone(const engine::HttpRequestPtr& request) {
    return DrainUntil([&] { return request->IsDone(); });
}

// What the server saw, written on its threads and read by the test.
struct Seen {
    // Guards the fields below. Record holds it while writing on a server thread, and the tests
    // hold it while reading.
    std::mutex mutex;
    std::string method;
    std::string body;
    std::string contentType;
    // Multimaps, so a header or field that arrives twice shows up as two entries. Unlike httplib's
    // own header map, this one compares names with their case.
    std::multimap<std::string, std::string> headers;
    std::multimap<std::string, std::string> params;
    std::vector<httplib::MultipartFormData> parts;
};

// A loopback server whose "/slow" answer waits until the test releases it or a batch of requests is
// there, and says which ("together" or "alone" when its own hang limit ended the wait).
class HttpClientTest : public ::testing::Test {
protected:
    // The order matters: the main thread is named before a client exists, the port is bound before
    // the thread starts so that Url can use it, and the client is made once the server runs.
    void SetUp() override {
        MainThreadQueue::SetMainThread();
        _server.Get("/hello", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_header("X-Greeting", "hi");
            // httplib adds a header line on each set_header call, so X-Multi goes out twice, not
            // overwritten.
            response.set_header("X-Multi", "one");
            response.set_header("X-Multi", "two");
            response.set_content("hello world", "text/plain");
        });
        _server.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("got " + request.body, "text/plain");
        });
        _server.Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_slowMutex);
            ++_slowArrived;
            // Wakes the other "/slow" handlers, whose batch may now be complete, and a test that
            // waits for a request to arrive.
            _slowChanged.notify_all();
            // Waits at most half the hang limit, so that a batch that does not fill up is answered
            // "alone" before a test's own DrainUntil gives up. The test then fails on the text and
            // not on a bare timeout.
            const bool together =
                _slowChanged.wait_for(lock, HangLimit / 2, [this] { return _slowReleased || _slowArrived >= _slowBatch; });
            response.set_content(together ? "together" : "alone", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Stopping a server that has not begun to listen yet would leave it listening for good.
        while (!_server.is_running()) std::this_thread::yield();
        _client = std::make_unique<HttpClient>();
    }

    // Releases "/slow" first, so that no handler sits out its wait while the server stops. The
    // client goes before the server, and the last Drain empties the queue, which is shared by the
    // whole process, so that leftover outcomes do not reach the next test.
    void TearDown() override {
        {
            std::lock_guard lock(_slowMutex);
            _slowReleased = true;
        }
        _slowChanged.notify_all();
        _client.reset();
        _server.stop();
        // GoogleTest runs TearDown even when an assertion in SetUp failed. If the port could not
        // be bound, the thread was not started, and joining it would throw.
        if (_thread.joinable()) _thread.join();
        MainThreadQueue::Drain();
    }

    void Record(const httplib::Request& request) {
        // Runs on a server thread. Each request overwrites the one before, so `_seen` describes
        // the latest recorded request.
        std::lock_guard lock(_seen.mutex);
        _seen.method = request.method;
        _seen.body = request.body;
        _seen.contentType = request.get_header_value("Content-Type");
        // Copied as a range because httplib's map type has a different comparison and cannot be
        // assigned directly.
        _seen.headers = {request.headers.begin(), request.headers.end()};
        _seen.params = {request.params.begin(), request.params.end()};
        _seen.parts.clear();
        // The map's key is dropped, since each part carries its own name.
        for (const auto& [name, part] : request.files) _seen.parts.push_back(part);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::unique_ptr<HttpClient> _client;
    Seen _seen;

    // Guards the two counters and the flag below; a change to them is followed by a notify on
    // `_slowChanged`, except for the batch size, which is set before requests are sent.
    std::mutex _slowMutex;
    std::condition_variable _slowChanged;
    int _slowArrived = 0;
    int _slowBatch = 1 << 30;  // "/slow" answers once this many requests arrived
    bool _slowReleased = false;
};

TEST_F(HttpClientTest, GetReturnsStatusHeadersAndBody) {
    auto request = _client->Send(HttpRequest::Get(Url("/hello")));
    ASSERT_TRUE(DrainUntilDone(request));

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Text(), "hello world");
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->GetResponseHeader("x-greeting"), "hi") << "header names ignore case";
    EXPECT_EQ(request->GetResponseHeader("CONTENT-TYPE"), "text/plain");
    // The two X-Multi lines stay separate in HeaderValues, in the order sent, while
    // GetResponseHeader joins them with a comma and a space.
    EXPECT_EQ(request->Response().HeaderValues("X-Multi"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(request->GetResponseHeader("X-Multi"), "one, two");
    EXPECT_EQ(request->GetResponseHeader("X-Absent"), std::nullopt);
    std::lock_guard lock(_seen.mutex);
    EXPECT_EQ(_seen.method, "GET");
}

TEST_F(HttpClientTest, HeadFetchesHeadersOnly) {
    // httplib serves HEAD with the handler registered for GET and leaves the body out, so the
    // headers match the GET test while the text is empty.
    auto request = _client->Send(HttpRequest::Head(Url("/hello")));
    ASSERT_TRUE(DrainUntilDone(request));

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->GetResponseHeader("X-Greeting"), "hi");
    EXPECT_EQ(request->Text(), "");
    std::lock_guard lock(_seen.mutex);
    EXPECT_EQ(_seen.method, "HEAD");
}

TEST_F(HttpClientTest, FormFieldsArriveUrlEncoded) {
    HttpForm form;
    form.AddField("name", "a b&c=d+e/é").AddField("empty", "").AddField("n", "42");
    auto request = _client->Send(HttpRequest::Post(Url("/echo"), form));
    ASSERT_TRUE(DrainUntilDone(request));

    EXPECT_EQ(request->Result(), HttpResult::Success);
    std::lock_guard lock(_seen.mutex);
    EXPECT_EQ(_seen.method, "POST");
    EXPECT_EQ(_seen.contentType, "application/x-www-form-urlencoded");
    // A space becomes %20 and not "+", a real "+" becomes %2B, and "é" is written as its two UTF-8
    // bytes, %C3%A9. The empty field keeps its "=", and fields go out in the order they were
    // added.
    EXPECT_EQ(_seen.body, "name=a%20b%26c%3Dd%2Be%2F%C3%A9&empty=&n=42");
    using Param = std::pair<const std::string, std::string>;
    // The server's own parser must get the original values back from that body.
    EXPECT_EQ(_seen.params, (std::multimap<std::string, std::string>{
                                Param{"name", "a b&c=d+e/é"}, Param{"empty", ""}, Param{"n", "42"}}));
}

TEST_F(HttpClientTest, RawBodyArrivesWithItsContentType) {
    // The length is given because a plain literal would end at the NUL: 17 characters of JSON + 1
    // NUL + 4 for "tail" = 22.
    const std::string body("{\"parameter\":\"x\"}\0tail", 22);
    auto request = _client->Send(HttpRequest::Post(Url("/echo"), body, "application/json"));
    ASSERT_TRUE(DrainUntilDone(request));

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->Text(), "got " + body);
    std::lock_guard lock(_seen.mutex);
    EXPECT_EQ(_seen.contentType, "application/json");
    EXPECT_EQ(_seen.body, body) << "binary bytes, the NUL included";
}

TEST_F(HttpClientTest, MultipartCarriesFieldsAndFilesWithNames) {
    // Bytes that a text-based path would spoil: a zero, a value above 127, and a line break
    // followed by two dashes, which is how a multipart boundary line begins.
    const std::vector<std::uint8_t> bytes{0, 1, 255, '\r', '\n', '-', '-'};
    HttpForm form;
    // The file is what turns the form into multipart; a form of plain fields is sent URL-encoded.
    form.AddField("meta", "level 7").AddFile("file", bytes, "saveData", "application/octet-stream");
    auto request = _client->Send(HttpRequest::Post(Url("/echo"), form));
    ASSERT_TRUE(DrainUntilDone(request));

    EXPECT_EQ(request->Result(), HttpResult::Success);
    std::lock_guard lock(_seen.mutex);
    EXPECT_TRUE(_seen.contentType.starts_with("multipart/form-data; boundary=")) << _seen.contentType;
    ASSERT_EQ(_seen.parts.size(), 2u);
    // Looked up by name, so the test does not depend on the order of the parts.
    std::map<std::string, httplib::MultipartFormData> byName;
    for (const auto& part : _seen.parts) byName[part.name] = part;
    EXPECT_EQ(byName["meta"].content, "level 7");
    EXPECT_EQ(byName["meta"].filename, "");
    EXPECT_EQ(byName["file"].content, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(byName["file"].filename, "saveData");
    EXPECT_EQ(byName["file"].content_type, "application/octet-stream");
}

TEST_F(HttpClientTest, RequestHeadersAreSentAndLineBreaksRefused) {
    auto request = HttpRequest::Get(Url("/hello"));
    request->SetRequestHeader("X-Token", "first");
    request->SetRequestHeader("x-token", "abc");  // replaces, whatever the case
    // A line break in a value would end the header line and begin another, and a colon in a name
    // would shift where the value starts. Both calls leave the list unchanged, so the one X-Token
    // entry remains.
    request->SetRequestHeader("X-Evil", "1\r\nX-Injected: yes");
    request->SetRequestHeader("X-Bad:Name", "1");
    ASSERT_EQ(request->RequestHeaders().size(), 1u);
    _client->Send(request);
    ASSERT_TRUE(DrainUntilDone(request));

    std::lock_guard lock(_seen.mutex);
    // This lookup respects case, so it also shows that the header kept its first spelling,
    // "X-Token", and took over the value set through "x-token".
    EXPECT_EQ(_seen.headers.count("X-Token"), 1u);
    EXPECT_EQ(_seen.headers.find("X-Token")->second, "abc");
    EXPECT_EQ(_seen.headers.count("X-Evil"), 0u);
    EXPECT_EQ(_seen.headers.count("X-Injected"), 0u);
}

TEST_F(HttpClientTest, ErrorStatusIsAnHttpErrorWithItsBody) {
    struct Case {
        std::string path;
        int status;
        std::string error;
        std::string body;
    };
    // No handler is registered for "/missing", so httplib answers 404 with an empty body. An error
    // status still counts as an answer: its code and body stay readable, and it is not a network
    // error.
    for (const Case& c : {Case{"/missing", 404, "HTTP 404 Not Found", ""},
                          Case{"/fail", 500, "HTTP 500 Internal Server Error", "broken"}}) {
        auto request = _client->Send(HttpRequest::Get(Url(c.path)));
        ASSERT_TRUE(DrainUntilDone(request)) << c.path;
        EXPECT_EQ(request->Result(), HttpResult::HttpError) << c.path;
        EXPECT_TRUE(request->IsHttpError()) << c.path;
        EXPECT_FALSE(request->IsNetworkError()) << c.path;
        EXPECT_EQ(request->StatusCode(), c.status) << c.path;
        EXPECT_EQ(request->Error(), c.error) << c.path;
        EXPECT_EQ(request->Text(), c.body) << c.path;
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
    // A socket bound to a port without listening: connecting to it is refused, and no other
    // process can take the port meanwhile.
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    // Zero-initialised, so the port is 0 and the system picks a free one at bind; getsockname then
    // reads back which one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);

    auto request = _client->Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    ASSERT_TRUE(DrainUntilDone(request));
    ::close(socket);

    EXPECT_EQ(request->Result(), HttpResult::NetworkError);
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    // No response arrived, so there is no status to report, and the reason is found in Error.
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpClientTest, TimeoutIsANetworkError) {
    auto request = HttpRequest::Get(Url("/slow"));
    // Set before Send, so that it applies to the request from its start. The test does not release
    // "/slow", so the answer is held back while the 200 ms run out.
    request->SetTimeout(200ms);
    _client->Send(request);
    ASSERT_TRUE(DrainUntilDone(request));

    EXPECT_EQ(request->Result(), HttpResult::NetworkError);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
}

TEST_F(HttpClientTest, CompletesOnlyWhenTheMainThreadDrains) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id completedOn;
    int completions = 0;
    auto request = _client->Send(HttpRequest::Get(Url("/hello")));
    // Attaching the callback after Send misses nothing: the completion runs inside Drain, and this
    // thread has not drained yet.
    request->OnCompleted([&](engine::AsyncOperation&) {
        completedOn = std::this_thread::get_id();
        ++completions;
    });

    // The answer waits in the queue until the main thread drains it.
    const auto deadline = std::chrono::steady_clock::now() + HangLimit;
    while (MainThreadQueue::PendingCount() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_GT(MainThreadQueue::PendingCount(), 0u);
    // The outcome is already queued, yet the request still reports that it is in progress. Game
    // code on the main thread therefore does not see a request change between two drains.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::InProgress);
    EXPECT_EQ(completions, 0);

    MainThreadQueue::Drain();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOn, mainThread);
}

TEST_F(HttpClientTest, RequestsRunAtTheSameTime) {
    // Each "/slow" answer waits until all three requests reached the server: a client that ran
    // them one after another would get its answers only from the server's hang limit, as "alone".
    {
        // Set before the first Send. The first two arrivals then wait, and the third raises
        // `_slowArrived` to 3 and wakes them, so all three answer "together".
        std::lock_guard lock(_slowMutex);
        _slowBatch = 3;
    }
    std::vector<engine::HttpRequestPtr> requests;
    for (int i = 0; i < 3; ++i) requests.push_back(_client->Send(HttpRequest::Get(Url("/slow"))));
    ASSERT_TRUE(DrainUntil([&] { return requests[0]->IsDone() && requests[1]->IsDone() && requests[2]->IsDone(); }));

    for (const auto& request : requests) EXPECT_EQ(request->Text(), "together");
}

TEST_F(HttpClientTest, AbortCompletesAtOnceAndStaysAborted) {
    int completions = 0;
    auto request = _client->Send(HttpRequest::Get(Url("/slow")));
    request->OnCompleted([&](engine::AsyncOperation&) { ++completions; });
    {
        // Waits until the handler has been entered, so that Abort meets a request in flight and
        // not one that is yet to be sent.
        std::unique_lock lock(_slowMutex);
        ASSERT_TRUE(_slowChanged.wait_for(lock, HangLimit, [this] { return _slowArrived == 1; }));
    }

    // Completes the request inside the call, callback included: the checks below pass without a
    // Drain in between.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
    // An aborted request also answers true here, so code that must tell the two apart has to look
    // at Result.
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(completions, 1);

    // Once released, the server answers; the aborted request takes no outcome from it.
    {
        std::lock_guard lock(_slowMutex);
        _slowReleased = true;
    }
    _slowChanged.notify_all();
    // Draining for a second request gives a late outcome of the first one the chance to come
    // through the same queue. The count staying at 1 shows that the callback does not run again.
    auto later = _client->Send(HttpRequest::Get(Url("/hello")));
    ASSERT_TRUE(DrainUntilDone(later));
    EXPECT_EQ(request->Result(), HttpResult::Aborted);
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(completions, 1);
}

TEST_F(HttpClientTest, ShuttingDownCompletesRunningRequestsAsAborted) {
    // The test's pointer outlives the client, so the request must reach a final result and not
    // stay in progress after its client is gone.
    auto running = _client->Send(HttpRequest::Get(Url("/slow")));
    {
        std::unique_lock lock(_slowMutex);
        ASSERT_TRUE(_slowChanged.wait_for(lock, HangLimit, [this] { return _slowArrived == 1; }));
    }
    // TearDown resets the pointer again, which does nothing on an empty one.
    _client.reset();  // joins the client's thread without waiting for the answer

    ASSERT_TRUE(DrainUntilDone(running));
    EXPECT_EQ(running->Result(), HttpResult::Aborted);
    EXPECT_NE(running->Error().find("shut down"), std::string::npos);
}

TEST_F(HttpClientTest, RequestNobodyKeepsStillCompletes) {
    bool completed = false;
    std::string text;
    {
        auto request = HttpRequest::Get(Url("/hello"));
        request->OnCompleted([&](engine::AsyncOperation& operation) {
            completed = true;
            // The callback receives the base type; the cast is valid because the operation passed
            // in is the request it was attached to.
            text = static_cast<HttpRequest&>(operation).Text();
        });
        // Moves the test's last pointer away, so the request has to be kept alive elsewhere until
        // its callback has run.
        _client->Send(std::move(request));
    }
    ASSERT_TRUE(DrainUntil([&] { return completed; }));
    EXPECT_EQ(text, "hello world");
}

TEST_F(HttpClientTest, RequestsThatCannotStartFailThroughTheQueue) {
    auto empty = _client->Send(HttpRequest::Get(""));
    auto badScheme = _client->Send(HttpRequest::Get("file:///etc/passwd"));
    // Even a request that cannot start is not done when Send returns. Callers can thus attach
    // callbacks afterwards in the same way as for a real transfer.
    EXPECT_FALSE(empty->IsDone());
    ASSERT_TRUE(DrainUntil([&] { return empty->IsDone() && badScheme->IsDone(); }));
    EXPECT_EQ(empty->Result(), HttpResult::NetworkError);
    EXPECT_EQ(badScheme->Result(), HttpResult::NetworkError) << "only http and https are spoken";
    EXPECT_EQ(badScheme->Text(), "");

    auto twice = _client->Send(HttpRequest::Get(Url("/hello")));
    // Sending the same request a second time must not disturb the first sending: it still ends in
    // Success.
    _client->Send(twice);
    ASSERT_TRUE(DrainUntilDone(twice));
    EXPECT_EQ(twice->Result(), HttpResult::Success);
}

TEST(HttpForm, UrlEncodeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(HttpForm::UrlEncode("AZaz09-_.~"), "AZaz09-_.~");
    // Escapes use upper-case hex digits, and the percent sign is escaped too, as %25, so that
    // encoded text can be decoded without ambiguity.
    EXPECT_EQ(HttpForm::UrlEncode(" &=+/?%\n"), "%20%26%3D%2B%2F%3F%25%0A");
    // Works byte by byte: one two-byte UTF-8 character gives two escapes.
    EXPECT_EQ(HttpForm::UrlEncode("\xC3\xA9"), "%C3%A9");
    HttpForm form;
    form.AddField("a", "1").AddFile("f", std::string_view("x"), "f.bin").AddField("b c", "2");
    EXPECT_TRUE(form.HasFiles());
    // The file is left out of the URL-encoded text although it was added between the two fields,
    // and names are encoded like values: "b c" becomes "b%20c".
    EXPECT_EQ(form.UrlEncoded(), "a=1&b%20c=2");
}

}  // namespace
