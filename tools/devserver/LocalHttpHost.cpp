#include "devserver/LocalHttpHost.h"

#include <sys/socket.h>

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
