/*
 * Talks to the backend over blocking HTTP on two threads. The request thread posts the jobs queued
 * by Send one at a time, while the poll thread keeps a long poll open for pushed messages.
 * Replies, messages and availability changes are handed to the main thread through the platform.
 * The mutex guards the job queue and the session token; the token is set by a successful sign-in
 * and read by Headers for both threads. _wake serves both threads too, so it is notified with
 * notify_all.
 */
#include "online/backend/HttpBackendClient.h"

#include "engine/net/BlockingHttp.h"
#include "online/backend/KorGameSparksPlatform.h"

namespace kor {
namespace {

// Gives transport failures the shape of a service error, so callers handle both through the
// reply's errors object.
BackendResponse ErrorReply(std::string_view value) {
    GSData errors;
    errors.AddString("error", value);
    return BackendResponse::Error(std::move(errors));
}

}  // namespace

HttpBackendClient::HttpBackendClient(HttpBackendClientOptions options) : _options(std::move(options)) {}

HttpBackendClient::~HttpBackendClient() { Stop(); }

void HttpBackendClient::Start(KorGameSparksPlatform& platform, IBackendClientListener& listener) {
    if (_started) return;
    // Stays set after Stop, so a client runs once and a later Start does nothing. The fields below
    // are filled before the threads exist, which lets the threads read them without the lock.
    _started = true;
    _platform = &platform;
    _listener = &listener;
    _apiKey = platform.ApiKey();
    _apiSecret = platform.ApiSecret();
    _deviceFields.AddString("deviceId", platform.DeviceId());
    _deviceFields.AddString("deviceOS", platform.DeviceOS());
    _deviceFields.AddString("deviceType", platform.DeviceType());
    _deviceFields.AddString("operatingSystem", platform.Platform());
    _requestThread = std::thread([this] { RunRequests(); });
    _pollThread = std::thread([this] { RunPoll(); });
}

void HttpBackendClient::Stop() {
    _stopping.store(true);
    {
        // Taking the lock between setting _stopping and notifying also prevents a lost wake-up: a
        // waiting thread has either seen the flag or is already asleep when the notification
        // comes.
        const std::lock_guard<std::mutex> lock(_mutex);
        _jobs.clear();
    }
    _wake.notify_all();
    // Joining waits for a running post, which is given _stopping as well. A second Stop, as from
    // the destructor after Shutdown, finds nothing to join. Neither worker may call this, as a
    // thread cannot join itself.
    if (_requestThread.joinable()) _requestThread.join();
    if (_pollThread.joinable()) _pollThread.join();
}

void HttpBackendClient::Shutdown(std::function<void()> completed) {
    Stop();
    if (completed) completed();
}

void HttpBackendClient::Reset() {
    const std::lock_guard<std::mutex> lock(_mutex);
    // Forgets the session but leaves the threads and queued jobs alone; jobs posted from now on
    // carry no X-Auth-Token until another sign-in succeeds.
    _authToken.clear();
}

void HttpBackendClient::Send(BackendRequest request, ReplyHandler onReply) {
    // A request sent before Start or after Stop is dropped, and its handler is not called.
    if (_stopping.load() || !_started) return;
    // The kind, the device's description for a device sign-in, then the request's own fields.
    GSData body;
    body.AddString("@class", request.Kind);
    if (request.Kind == BackendRequest::DeviceAuthentication) {
        for (const auto& entry : _deviceFields.BaseData()) body.AddValue(entry.Key, entry.Data);
    }
    for (const auto& entry : request.Fields.BaseData()) body.AddValue(entry.Key, entry.Data);
    // The body is fixed as text here, but the token is added when the job is posted. A request
    // queued behind a sign-in therefore carries the token which that sign-in brought.
    Job job{body.JSON(), request.IsSignIn(), std::move(onReply)};
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_all();
}

std::vector<std::pair<std::string, std::string>> HttpBackendClient::Headers(const std::string& body) const {
    std::vector<std::pair<std::string, std::string>> headers;
    headers.emplace_back("X-Api-Key", _apiKey);
    // Signs the very text that is posted; serialising the body again for either use could make the
    // two differ.
    headers.emplace_back("X-Signature", KorGameSparksPlatform::MakeHmac(body, _apiSecret));
    std::string token;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        token = _authToken;
    }
    if (!token.empty()) headers.emplace_back("X-Auth-Token", token);
    return headers;
}

void HttpBackendClient::ReportAvailable(bool available) {
    const int now = available ? 1 : 0;
    // The atomic exchange lets one thread report a change that both notice: if both see the
    // connection fail, the first swaps 1 for 0 and reports, the second finds 0 and stays silent.
    if (_available.exchange(now) == now) return;
    // Copied so that the queued call does not touch this client, which may be gone by then; the
    // listener itself must still exist.
    IBackendClientListener* listener = _listener;
    _platform->ExecuteOnMainThread([listener, available] { listener->OnAvailabilityChanged(available); });
}

void HttpBackendClient::RunRequests() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping.load() || !_jobs.empty(); });
            if (_stopping.load()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Posted without holding the lock, so Send and the poll thread are not blocked for the
        // length of a network call.
        const engine::BlockingHttpResult result =
            engine::BlockingHttp::Post(_options.Host + std::string(RequestPath), job.Body, "application/json",
                                       Headers(job.Body), _options.RequestTimeout, &_stopping);
        if (_stopping.load()) return;
        BackendResponse reply;
        // Status 0 is treated as no answer from the server. Any other status counts as available,
        // even when the body is unreadable or reports an error.
        if (result.Status == 0) {
            ReportAvailable(false);
            reply = ErrorReply("timeout");
        } else {
            ReportAvailable(true);
            std::optional<GSData> data = GSData::FromJSON(result.Body);
            if (!data) {
                reply = ErrorReply("badresponse");
            } else {
                reply = BackendResponse(std::move(*data));
                // An error status with a readable body keeps the service's own errors; "status"
                // fills in when the body names none, so a 500 with an empty object does not pass
                // as success.
                if (result.Status >= 400 && !reply.HasErrors()) reply = ErrorReply("status");
            }
            // The token is stored before the reply goes to the main thread, so a request sent from
            // the sign-in's own handler already uses the session.
            if (job.SignIn && !reply.HasErrors() && !reply.AuthToken().empty()) {
                {
                    const std::lock_guard<std::mutex> lock(_mutex);
                    _authToken = reply.AuthToken();
                }
                // A poll waiting for a session goes out at once.
                _wake.notify_all();
            }
        }
        _platform->ExecuteOnMainThread([onReply = std::move(job.OnReply), reply = std::move(reply)] {
            if (onReply) onReply(reply);
        });
    }
}

void HttpBackendClient::RunPoll() {
    while (!_stopping.load()) {
        bool session = false;
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            session = !_authToken.empty();
        }
        GSData request;
        request.AddNumber("waitMillis", static_cast<std::int64_t>(_options.PollWait.count()));
        const std::string body = request.JSON();
        const engine::BlockingHttpResult result =
            engine::BlockingHttp::Post(_options.Host + std::string(PollPath), body, "application/json", Headers(body),
                                       _options.PollWait + _options.RequestTimeout, &_stopping);
        if (_stopping.load()) return;
        std::optional<GSData> answer = result.Status == 200 ? GSData::FromJSON(result.Body) : std::nullopt;
        if (!answer) {
            ReportAvailable(result.Status != 0);
            std::unique_lock<std::mutex> lock(_mutex);
            // Keeps a failing server from being polled in a tight loop. Stop ends the delay early;
            // a sign-in does not.
            _wake.wait_for(lock, _options.RetryDelay, [this] { return _stopping.load(); });
            continue;
        }
        ReportAvailable(true);
        if (const std::optional<std::vector<const GSData*>> messages = answer->GetGSDataList("messages")) {
            for (const GSData* message : *messages) {
                // The token is cleared before the message is passed on, so requests the listener
                // sends in answer go out without the ended session.
                if (message->GetString("@class").value_or("") == IBackendClient::SessionTerminatedMessage) {
                    const std::lock_guard<std::mutex> lock(_mutex);
                    _authToken.clear();
                }
                IBackendClientListener* listener = _listener;
                // The message is copied because the pointer refers into answer, which ends with
                // this round of the loop.
                _platform->ExecuteOnMainThread([listener, message = *message] { listener->OnMessage(message); });
            }
        }
        if (!session) {
            // Nothing is pushed to a poll without a session, and the server answers one at once: the
            // next waits for a sign-in, or checks the server's availability again after PollWait.
            std::unique_lock<std::mutex> lock(_mutex);
            // If a sign-in finished while the poll was running, the token is already set and the
            // wait returns at once, so no notification is missed.
            _wake.wait_for(lock, _options.PollWait, [this] { return _stopping.load() || !_authToken.empty(); });
        }
    }
}

}  // namespace kor
