// Local development server for the game's servers: answers on loopback what the game asks of them.
// Usage: kor5-devserver [--host 127.0.0.1] [--port 18080] [--date UNIX_SECONDS] [--userprops FILE]
// --port 0 listens on a free port the system picks; the "listening on" line names it.
// --date fixes the time the server reports (scripted, reproducible runs start the game's clock there).
// --userprops answers the web service's user properties with the file's key=value lines (a play
// script that needs a tuned configuration names its file).
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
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
    long long fixedDate = -1;  // the server's clock when not negative
    std::string userProperties;  // the web service's answer
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--host") host = argv[i + 1];
        else if (flag == "--port") port = std::atoi(argv[i + 1]);
        else if (flag == "--date") fixedDate = std::atoll(argv[i + 1]);
        else if (flag == "--userprops") {
            std::ifstream file(argv[i + 1]);
            if (!file) {
                std::fprintf(stderr, "kor5-devserver: cannot read the user properties '%s'\n", argv[i + 1]);
                return 1;
            }
            std::ostringstream text;
            text << file.rdbuf();
            userProperties = text.str();
        }
    }

    httplib::Server server;
    g_server = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);

    // The trusted clock reads the "Date" header of this page.
    server.Get("/time.html", [fixedDate](const httplib::Request&, httplib::Response& response) {
        response.set_header("Date", HttpDate(fixedDate >= 0 ? static_cast<std::time_t>(fixedDate) : std::time(nullptr)));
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

    // The web service's user properties: one key=value pair per line. Unless given a file the local
    // server tunes nothing, so the game keeps its own configuration and multipliers.
    server.Post("/v2/kor5/userprops.php", [&userProperties](const httplib::Request&, httplib::Response& response) {
        response.set_content(userProperties, "text/plain");
    });

    // The publisher's save upload (a JSON object with "userId", "file", "token" and "Lang"): the last
    // one is kept, and each is acknowledged with the publisher's success code.
    std::mutex uploadMutex;
    std::string lastUpload;
    server.Post("/Home/Upload", [&](const httplib::Request& request, httplib::Response& response) {
        const nlohmann::json upload = nlohmann::json::parse(request.body, nullptr, false);
        if (!upload.is_object() || !upload.contains("file") || !upload["file"].is_string()) {
            std::fprintf(stderr, "kor5-devserver: refused a save upload that is not a JSON object with a file\n");
            response.set_content(R"({"code":0,"msg":"not a save upload","data":""})", "application/json");
            return;
        }
        const std::size_t saveLength = upload["file"].get_ref<const std::string&>().size();
        {
            std::lock_guard lock(uploadMutex);
            lastUpload = request.body;
        }
        std::fprintf(stderr, "kor5-devserver: save upload, %zu characters of save text\n", saveLength);
        response.set_content(R"({"code":1,"msg":"","data":""})", "application/json");
    });

    // Only this server may listen on its port: the library's default shares a port between sockets
    // that ask (SO_REUSEPORT), so a second server on a taken port would start without an error and
    // take a share of the first one's requests (two play scripts run at once on the same port).
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<void*>(&yes), sizeof(yes));
    });
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "kor5-devserver: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    port = bound;
    std::fprintf(stderr, "kor5-devserver: listening on http://%s:%d\n", host.c_str(), port);
    server.listen_after_bind();
    return 0;
}
