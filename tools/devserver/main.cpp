// Local development server for the game's servers: answers on loopback what the game asks of them.
// Usage: kor5-devserver [--host 127.0.0.1] [--port 18080]
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

httplib::Server* g_server = nullptr;

void Stop(int) {
    if (g_server) g_server->stop();
}

std::string HttpDate(std::time_t now) {
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buffer;
}

}  // namespace

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 18080;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--host") host = argv[i + 1];
        else if (flag == "--port") port = std::atoi(argv[i + 1]);
    }

    httplib::Server server;
    g_server = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);

    // The trusted clock reads the "Date" header of this page.
    server.Get("/time.html", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", HttpDate(std::time(nullptr)));
        response.set_content("", "text/html");
    });

    // Error reports of the game (a form per reported error, assertion or exception): logged here.
    server.Post("/v2/kor5/error.php", [](const httplib::Request& request, httplib::Response& response) {
        std::fprintf(stderr, "kor5-devserver: error report\n");
        for (const auto& [name, value] : request.params) {
            std::fprintf(stderr, "  %s=%s\n", name.c_str(), value.c_str());
        }
        response.set_content("OK", "text/plain");
    });

    // The web service's user properties: one key=value pair per line. The local server tunes
    // nothing, so the game keeps its own configuration and multipliers.
    server.Post("/v2/kor5/userprops.php", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("", "text/plain");
    });

    if (!server.bind_to_port(host, port)) {
        std::fprintf(stderr, "kor5-devserver: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::fprintf(stderr, "kor5-devserver: listening on http://%s:%d\n", host.c_str(), port);
    server.listen_after_bind();
    return 0;
}
