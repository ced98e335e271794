// One HTTP server of the local servers on loopback, listening on a thread of its own: the binary
// serves every local server through one, and a test starts one in-process on a free port (port 0)
// and stops it at its end. The servers add their routes to Http() before Start.
//
// The host can play a server that is down while its process goes on: between the control requests
// POST /_control/refuse and POST /_control/resume (loopback callers only) every other request has its
// connection closed before any answer, as the game sees a stopped server, and the control API stays
// reachable so that a script or test can bring the server back.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace kor::devserver {

class LocalHttpHost {
public:
    LocalHttpHost();
    ~LocalHttpHost();
    LocalHttpHost(const LocalHttpHost&) = delete;
    LocalHttpHost& operator=(const LocalHttpHost&) = delete;

    httplib::Server& Http() { return _server; }

    // Listens on host:port (0: a free port the system picks) and serves on a thread of its own.
    // Returns the port, or -1 when the port cannot be had (another server holds it).
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    // Stops listening and waits for the request threads; held answers must be released first.
    void Stop();

    int Port() const { return _port; }
    // Whether the requests other than the control API are refused now (see above).
    bool IsRefusing() const { return _refusing.load(); }
    void SetRefusing(bool refusing) { _refusing.store(refusing); }

    // Whether an address the server saw is the machine's own (IPv4, IPv6 or IPv4 in IPv6).
    static bool IsLoopback(const std::string& address);
    static constexpr std::string_view ControlPrefix = "/_control/";
    // "http://host:port", no final "/".
    std::string Url() const { return "http://" + _host + ":" + std::to_string(_port); }

private:
    httplib::Server _server;
    std::thread _thread;
    std::string _host;
    int _port = -1;
    std::atomic<bool> _refusing{false};
};

}  // namespace kor::devserver
