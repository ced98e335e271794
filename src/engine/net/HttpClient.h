// Runs HTTP requests on libcurl, off the main thread: one thread of its own drives every transfer
// at once (a curl multi handle) and hands each outcome to the main thread (MainThreadQueue), where
// the request completes. TLS certificates and host names are always verified for https.
//
// Ownership: the application owns its client (std::unique_ptr) and lends others a non-owning
// pointer; a request is shared (HttpRequestPtr) between its sender and the client until it completes,
// so a request nobody keeps still runs to its end. Destroying the client (on the main thread) stops
// its thread at once; requests still running complete as Aborted at the next drain.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine {

struct HttpClientOptions {
    // A file of trusted CA certificates (PEM) used to verify servers; empty: the system's store.
    std::string CaFile;
};

class HttpClient {
public:
    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. Starts the request and returns it. A request that cannot start (an empty address,
    // an already sent request) is logged; a new one that cannot start completes as a NetworkError.
    HttpRequestPtr Send(HttpRequestPtr request);

    // Lockstep (scripted, reproducible runs): Send returns only once every transfer of every client
    // has ended (bounded by LockstepLimit, after which it goes on with a warning). The outcome still
    // completes its request at the next drain, as always, but now at a frame that does not depend on
    // how fast the server answered. Off by default.
    static void SetLockstep(bool lockstep);
    static bool IsLockstep();
    static constexpr std::chrono::seconds LockstepLimit{30};

private:
    struct Transfer;
    struct Worker;

    // Any thread: hands an outcome to the main thread, where the request completes.
    static void PostOutcome(HttpRequestPtr request, HttpResult result, std::string error, HttpResponse response);

    HttpClientOptions _options;
    std::unique_ptr<Worker> _worker;
};

}  // namespace engine
