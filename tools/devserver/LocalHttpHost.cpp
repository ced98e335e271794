#include "devserver/LocalHttpHost.h"

#include <sys/socket.h>

#include <cstdio>

namespace kor::devserver {
namespace {

// Held answers occupy a request thread each while the test or the player goes on sending: enough
// threads that the control requests which release them always find one.
constexpr std::size_t RequestThreads = 32;

}  // namespace

LocalHttpHost::LocalHttpHost() {
    _server.new_task_queue = [] { return new httplib::ThreadPool(RequestThreads); };
    // Only this server may listen on its port: the library's default shares a port between sockets
    // that ask (SO_REUSEPORT), so a second server on a taken port would start without an error and
    // take a share of the first one's requests (two play scripts run at once on the same port).
    _server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<void*>(&yes), sizeof(yes));
    });
    // Registered before any server's routes, so the servers' own control patterns never take them.
    const auto switchRefusing = [this](bool refusing) {
        return [this, refusing](const httplib::Request& request, httplib::Response& response) {
            if (!IsLoopback(request.remote_addr)) {
                response.status = 403;
                response.set_content("the control API answers loopback callers only", "text/plain");
                return;
            }
            SetRefusing(refusing);
            std::fprintf(stderr, "kor5-devserver: %s\n", refusing ? "refusing every request" : "answering again");
            response.set_content(refusing ? "refusing" : "answering", "text/plain");
        };
    };
    _server.Post(std::string(ControlPrefix) + "refuse", switchRefusing(true));
    _server.Post(std::string(ControlPrefix) + "resume", switchRefusing(false));
    _server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!IsRefusing() || request.path.rfind(ControlPrefix, 0) == 0) return httplib::Server::HandlerResponse::Unhandled;
        // A provider that writes nothing closes the connection: the caller gets no answer at all.
        response.set_content_provider(
            64, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return httplib::Server::HandlerResponse::Handled;
    });
}

bool LocalHttpHost::IsLoopback(const std::string& address) {
    return address == "::1" || address.rfind("127.", 0) == 0 || address.rfind("::ffff:127.", 0) == 0;
}

LocalHttpHost::~LocalHttpHost() { Stop(); }

int LocalHttpHost::Start(const std::string& host, int port) {
    _host = host;
    const int bound = port == 0 ? _server.bind_to_any_port(host) : (_server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    _port = bound;
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // A stop before the loop runs would be lost (the library stops only a running server).
    while (!_server.is_running()) std::this_thread::yield();
    return _port;
}

void LocalHttpHost::Stop() {
    if (!_thread.joinable()) return;
    _server.stop();
    _thread.join();
}

}  // namespace kor::devserver
