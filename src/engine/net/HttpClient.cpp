/*
 * Turns a request into a self-contained transfer on the main thread, then lets a worker thread
 * drive it through libcurl. Send checks the request, waits for libcurl to be loaded, configures
 * the transfer and queues it; the worker adds it to its multi handle, runs it and posts the
 * outcome back for the main thread to record. The worker's mutex guards the hand-over, and an
 * atomic flag carries aborts across threads. A process-wide count of live transfers lets a
 * lockstep Send wait until none is left, in whichever client.
 */
#include "engine/net/HttpClient.h"

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

// One redirect more makes libcurl fail the transfer, which Finish reports as a NetworkError. It is
// a long because curl_easy_setopt is variadic and reads numeric options as long.
constexpr long MaxRedirects = 10;

// Strips line ends and blanks from the end, but only blanks from the front. The result is a view
// into the caller's bytes, so it must be copied before libcurl reuses its buffer.
std::string_view TrimLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// Transfers that exist anywhere (set up, running or finishing), for lockstep sends.
struct LiveTransfers {
    std::mutex mutex;
    std::condition_variable ended;
    // Raised by Transfer's constructor and lowered by its destructor, so a transfer whose set-up
    // fails is counted for a moment too.
    int count = 0;  // guarded by mutex
};

// A function-local static: built on first use, and thread-safe when the main thread and a worker
// arrive together.
LiveTransfers& Live() {
    static LiveTransfers live;
    return live;
}

std::atomic<bool> g_lockstep{false};

}  // namespace

// Everything one request needs while it runs on the client's thread. Built on the main thread from
// the request (which the client's thread never reads), then owned by the client's thread.
struct HttpClient::Transfer {
    // A plain reference is enough, since the table is never destroyed.
    const CurlLibrary& curl;
    HttpRequestPtr request;
    // Held apart from the request, so the client's thread can test for an abort without touching
    // the request, even after Finish has moved the request pointer away.
    std::shared_ptr<std::atomic<bool>> abortRequested;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string body;
    HttpResponse response;
    // libcurl writes the text of a failure here. It stays empty when there is none, and callers
    // then fall back to a general message.
    char error[CURL_ERROR_SIZE] = {};

    explicit Transfer(const CurlLibrary& library) : curl(library) {
        std::lock_guard lock(Live().mutex);
        ++Live().count;
    }
    // Destroyed once its outcome has been handed to the main thread (or it was dropped).
    ~Transfer() {
        // The easy handle refers to the form and the header list, so it is released before them.
        if (easy) curl.easy_cleanup(easy);
        if (mime) curl.mime_free(mime);
        if (headers) curl.slist_free_all(headers);
        {
            // The count changes under the mutex, so a lockstep Send cannot miss the change between
            // testing the count and going to sleep.
            std::lock_guard lock(Live().mutex);
            --Live().count;
        }
        Live().ended.notify_all();
    }
    // libcurl keeps pointers to this object, its error buffer and its body, so a transfer must
    // stay at one address; only the unique_ptr that owns it moves.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        // libcurl delivers the body in pieces of any size, so each one is appended.
        static_cast<Transfer*>(self)->response.AppendBody(data, size * count);
        // Returning anything but the full byte count would make libcurl fail the transfer with a
        // write error.
        return size * count;
    }

    // Called once per header line of each answer; a status line starts a new answer (redirects,
    // "100 Continue"), so only the final answer's headers remain.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& response = static_cast<Transfer*>(self)->response;
        std::string_view line = TrimLineEnd(std::string_view(data, size * count));
        // For "HTTP/1.1 404 Not Found", the first space is at index 8, rest is "404 Not Found",
        // the code is 404 and the reason "Not Found". An HTTP/2 line such as "HTTP/2 200" has no
        // second space, so its reason stays empty.
        if (line.starts_with("HTTP/")) {
            std::size_t codeStart = line.find(' ');
            int code = 0;
            std::string reason;
            if (codeStart != std::string_view::npos) {
                std::string_view rest = line.substr(codeStart + 1);
                // Stops at the first non-digit; without a leading number the code stays 0.
                std::from_chars(rest.data(), rest.data() + rest.size(), code);
                std::size_t reasonStart = rest.find(' ');
                if (reasonStart != std::string_view::npos) reason = std::string(TrimLineEnd(rest.substr(reasonStart + 1)));
            }
            response.ClearHeaders();
            response.SetStatus(code, std::move(reason));
        } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            response.AddHeader(std::string(TrimLineEnd(line.substr(0, colon))),
                               std::string(TrimLineEnd(line.substr(colon + 1))));
        }
        return size * count;
    }

    // libcurl calls this regularly during a transfer, so an abort can also stop one in the middle
    // of multi_perform. The resulting error is not reported, because Finish returns early when the
    // flag is set.
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(self)->abortRequested->load() ? 1 : 0;  // non-zero stops the transfer
    }

    // Main thread. False when libcurl refused the request's settings.
    bool Configure(const HttpRequest& source, const HttpClientOptions& options) {
        easy = curl.easy_init();
        if (!easy) return false;
        bool ok = true;
        // After the first failure the remaining options are skipped and ok stays false. The value
        // goes through a variadic call, so its type must be exactly what the option expects: long
        // for switches and numbers, curl_off_t for the LARGE and mime-free size options.
        auto set = [&](CURLoption option, auto value) { ok = ok && curl.easy_setopt(easy, option, value) == CURLE_OK; };
        set(CURLOPT_URL, source.Url().c_str());
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ERRORBUFFER, error);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, MaxRedirects);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.CaFile.empty()) set(CURLOPT_CAINFO, options.CaFile.c_str());
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(source.Timeout().count()));
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(source.ConnectTimeout().count()));
        set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        set(CURLOPT_XFERINFODATA, this);

        switch (source.Method()) {
            case HttpMethod::Get: set(CURLOPT_HTTPGET, 1L); break;
            case HttpMethod::Head: set(CURLOPT_NOBODY, 1L); break;
            case HttpMethod::Post:
                if (source.IsMultipart()) {
                    ok = ok && ConfigureMultipart(source.Form());
                } else {
                    // Copied because libcurl does not copy POSTFIELDS, and the request may be gone
                    // before the transfer ends. The size is set explicitly, so a body containing
                    // zero bytes is sent whole.
                    body = source.Body();  // libcurl reads the body from here while sending
                    set(CURLOPT_POST, 1L);
                    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
                    set(CURLOPT_POSTFIELDS, body.data());
                }
                break;
        }
        for (const auto& [name, value] : source.RequestHeaders()) {
            // "Name;" is libcurl's way to send a header with an empty value ("Name:" would remove it).
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            // On failure the append returns null and leaves the old list intact. Keeping the
            // result apart means headers still points at that list, so the destructor can free it.
            curl_slist* extended = curl.slist_append(headers, line.c_str());
            if (!extended) return false;
            headers = extended;
        }
        // libcurl does not copy the list either; it has to live as long as the easy handle.
        if (headers) set(CURLOPT_HTTPHEADER, headers);
        return ok;
    }

    // The form is stored in mime before any part is added, so an early return leaves the clean-up
    // to the destructor. libcurl copies the names and data, so the source form need not outlive
    // this call.
    bool ConfigureMultipart(const HttpForm& form) {
        mime = curl.mime_init(easy);
        if (!mime) return false;
        for (const HttpForm::Part& source : form.Parts()) {
            curl_mimepart* part = curl.mime_addpart(mime);
            if (!part || curl.mime_name(part, source.Name.c_str()) != CURLE_OK ||
                curl.mime_data(part, source.Data.data(), source.Data.size()) != CURLE_OK) {
                return false;
            }
            // Only file parts get a file name and a content type; a text field is sent with its
            // name and data alone.
            if (source.FileName && (curl.mime_filename(part, source.FileName->c_str()) != CURLE_OK ||
                                    curl.mime_type(part, source.ContentType.c_str()) != CURLE_OK)) {
                return false;
            }
        }
        return curl.easy_setopt(easy, CURLOPT_MIMEPOST, mime) == CURLE_OK;
    }
};

// The client's thread and the transfers handed to it. The thread loads libcurl first (the game's
// first frame does not wait for it) and makes its transfer handle; a request sent before that waits.
struct HttpClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    bool stopping = false;                            // guarded by mutex
    bool ready = false;                               // guarded by mutex: curl and multi are set
    const CurlLibrary* curl = nullptr;                // written once before ready, then only read
    CURLM* multi = nullptr;                           // likewise
    // Declared last on purpose of order: the thread starts in the constructor and uses the members
    // above at once, so they must be built first.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}

    // Stops in a fixed order: set the flag, wake the thread wherever it waits, join it, then free
    // the multi handle. Freeing it before the join would pull it from under a running loop.
    ~Worker() {
        bool started = false;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // Before ready is set, Load may still be writing curl and multi, so they are not used.
            // The thread then finds stopping set at its first wait.
            started = ready && multi != nullptr;
        }
        wake.notify_all();
        if (started) curl->multi_wakeup(multi);
        thread.join();
        if (multi) curl->multi_cleanup(multi);
    }

    // Main thread: libcurl and the transfer handle, once the thread has them; nullptr when libcurl
    // could not be loaded or set up.
    const CurlLibrary* Ready() {
        // Blocks the main thread only when a request is sent before loading has ended; later calls
        // return at once.
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return ready; });
        return multi != nullptr ? curl : nullptr;
    }

    // Call only after Ready has returned non-null, since curl and multi are used here without a
    // check. The transfer is queued before the wake-ups, so a woken thread finds it. Two are
    // needed: the condition variable reaches an idle thread, multi_wakeup one that is polling
    // sockets.
    void Add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(transfer));
        }
        wake.notify_all();
        curl->multi_wakeup(multi);  // also wakes a poll that has not started yet
    }

    // The client's thread: libcurl and the transfer handle, or neither.
    void Load() {
        const CurlLibrary* library = CurlLibrary::Get();
        CURLM* handle = library != nullptr ? library->multi_init() : nullptr;
        if (library != nullptr && handle == nullptr) Log::Error("HttpClient: libcurl could not create its transfer handle");
        {
            // Both pointers and ready are published under one lock, so whoever sees ready also
            // sees their final values. If only the multi handle failed, curl is set but multi is
            // null, which is why Ready tests multi.
            std::lock_guard lock(mutex);
            curl = library;
            multi = handle;
            ready = true;
        }
        wake.notify_all();
    }

    void Run() {
        Load();
        // Keyed by easy handle, because that is how libcurl's completion messages identify a
        // transfer.
        std::map<CURL*, std::unique_ptr<Transfer>> running;
        while (multi != nullptr) {
            {
                std::unique_lock lock(mutex);
                // Sleeps only when there is nothing to do. With transfers running the condition
                // holds at once, and the poll at the end of the loop sets the pace instead.
                wake.wait(lock, [&] { return stopping || !incoming.empty() || !running.empty(); });
                // Leaves queued transfers in incoming; ShutDown completes them.
                if (stopping) break;
                for (auto& transfer : incoming) {
                    curl->multi_add_handle(multi, transfer->easy);
                    running.emplace(transfer->easy, std::move(transfer));
                }
                incoming.clear();
            }
            int active = 0;
            // Does the work that is possible now, without waiting for sockets.
            curl->multi_perform(multi, &active);
            int queued = 0;
            while (CURLMsg* message = curl->multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                CURLcode code = message->data.result;  // read before the handle is removed
                // The handle must leave the multi handle before running.erase destroys the
                // transfer and with it the easy handle.
                curl->multi_remove_handle(multi, easy);
                auto found = running.find(easy);
                if (found == running.end()) continue;
                // The outcome is posted before the erase lowers the live count, so when a lockstep
                // Send sees zero, the outcome is already in the main thread's queue.
                Finish(*found->second, code);
                running.erase(found);
            }
            // Aborted requests have completed already; their transfers just stop.
            for (auto it = running.begin(); it != running.end();) {
                if (!it->second->abortRequested->load()) {
                    ++it;
                    continue;
                }
                curl->multi_remove_handle(multi, it->first);
                // erase returns the next entry, so the loop goes on without touching the removed
                // one.
                it = running.erase(it);
            }
            // Bounded so that an abort is noticed even while no socket is ready.
            if (!running.empty()) curl->multi_poll(multi, nullptr, 0, 100, nullptr);
        }
        ShutDown(running);
    }

    static void Finish(Transfer& transfer, CURLcode code) {
        const CurlLibrary& curl = transfer.curl;
        // Abort has completed the request on the main thread already, so there is nothing to post.
        if (transfer.abortRequested->load()) return;
        if (code != CURLE_OK) {
            // The error buffer holds the more specific text; easy_strerror only describes the code
            // in general.
            std::string error = transfer.error[0] != '\0' ? transfer.error : curl.easy_strerror(code);
            // Headers or body received before the failure are dropped: the request gets an empty
            // response.
            PostOutcome(std::move(transfer.request), HttpResult::NetworkError, std::move(error), HttpResponse{});
            return;
        }
        long status = 0;
        curl.easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse& response = transfer.response;
        // libcurl's status is authoritative. The parsed reason is kept only if it came with the
        // same code, so a reason never stands beside a status it does not belong to.
        response.SetStatus(static_cast<int>(status), response.StatusCode() == status ? response.ReasonPhrase() : "");
        if (status >= 400) {
            // Gives "HTTP 404 Not Found", or just "HTTP 404" when the answer had no reason. The
            // response goes along, so the sender can still read the error page.
            std::string error = "HTTP " + std::to_string(status);
            if (!response.ReasonPhrase().empty()) error += " " + response.ReasonPhrase();
            PostOutcome(std::move(transfer.request), HttpResult::HttpError, std::move(error), std::move(response));
        } else {
            PostOutcome(std::move(transfer.request), HttpResult::Success, {}, std::move(response));
        }
    }

    // Client's thread, when the client goes away: every request still waiting completes as Aborted.
    void ShutDown(std::map<CURL*, std::unique_ptr<Transfer>>& running) {
        // Gathers queued and running transfers in one list. If libcurl never loaded, both are
        // empty, because Send adds nothing then, and the null curl is not used.
        std::vector<std::unique_ptr<Transfer>> left;
        {
            std::lock_guard lock(mutex);
            left.swap(incoming);
        }
        for (auto& [easy, transfer] : running) {
            // Only running transfers were added to the multi handle, so only they are removed from
            // it.
            curl->multi_remove_handle(multi, easy);
            left.push_back(std::move(transfer));
        }
        running.clear();
        for (auto& transfer : left) {
            // An aborted request is done already. The rest are destroyed with the list on return,
            // before the worker's destructor frees the multi handle.
            if (transfer->abortRequested->load()) continue;
            PostOutcome(std::move(transfer->request), HttpResult::Aborted, "Request aborted: the HTTP client shut down",
                        HttpResponse{});
        }
    }
};

// Creating the worker starts its thread, so libcurl begins loading now and not at the first Send.
HttpClient::HttpClient(HttpClientOptions options)
    : _options(std::move(options)), _worker(std::make_unique<Worker>()) {}

// Defined here, where Worker is a complete type, as unique_ptr needs to destroy it. It blocks
// until the thread has been joined.
HttpClient::~HttpClient() = default;

HttpRequestPtr HttpClient::Send(HttpRequestPtr request) {
    if (!request) return request;
    if (request->IsDone()) return request;  // aborted before it was sent
    if (request->IsSent()) {
        Log::Error("HttpClient: the request to " + request->Url() + " was sent already");
        return request;
    }
    // Set before the checks below, so a request that fails to start counts as sent and cannot be
    // sent again.
    request->_sent = true;
    if (request->Url().empty()) {
        Log::Error("HttpClient: a request without an address");
        // Posted rather than finished here, so handlers do not run inside Send and the caller can
        // still attach them to the returned request.
        PostOutcome(request, HttpResult::NetworkError, "No address given", HttpResponse{});
        return request;
    }
    const CurlLibrary* curl = _worker->Ready();
    if (curl == nullptr) {
        PostOutcome(request, HttpResult::NetworkError, "No HTTP transport: libcurl is not available", HttpResponse{});
        return request;
    }
    auto transfer = std::make_unique<Transfer>(*curl);
    transfer->request = request;
    transfer->abortRequested = request->_abortRequested;
    // On failure the transfer is destroyed on return, which frees its handles and lowers the live
    // count.
    if (!transfer->Configure(*request, _options)) {
        std::string error = transfer->error[0] != '\0' ? transfer->error : "The request could not be set up";
        PostOutcome(request, HttpResult::NetworkError, std::move(error), HttpResponse{});
        return request;
    }
    // From here the transfer belongs to the client's thread and may already be gone, so only the
    // request is used below.
    _worker->Add(std::move(transfer));
    if (g_lockstep.load()) {
        std::unique_lock lock(Live().mutex);
        // Waits for the count of all clients, not just this transfer. False means the limit passed
        // with some still live.
        if (!Live().ended.wait_for(lock, LockstepLimit, [] { return Live().count == 0; }))
            Log::Warning("HttpClient: the request to " + request->Url() + " is still running after " +
                         std::to_string(LockstepLimit.count()) + " s; lockstep goes on without it");
    }
    return request;
}

void HttpClient::SetLockstep(bool lockstep) { g_lockstep.store(lockstep); }
bool HttpClient::IsLockstep() { return g_lockstep.load(); }

// The queued function shares ownership of the request, so it survives even if its sender lets go.
// Its captures are moved out when it runs, so it can run only once. If the request was aborted in
// the meantime, HttpRequest::Finish ignores the outcome.
void HttpClient::PostOutcome(HttpRequestPtr request, HttpResult result, std::string error, HttpResponse response) {
    MainThreadQueue::Post([request = std::move(request), result, error = std::move(error),
                           response = std::move(response)]() mutable {
        request->Finish(result, std::move(error), std::move(response));
    });
}

}  // namespace engine
