// Local development server for the game's servers: answers on loopback what the game asks of them.
// Usage: kor5-devserver [--host 127.0.0.1] [--port 18080] [--date UNIX_SECONDS] [--userprops FILE]
//                       [--data DIR] [--forced-update VERSION] [--down-url URL] [--default-pay 0|1] [--paid-order GOODS]
// --port 0 listens on a free port the system picks; the "listening on" line names it.
// --promo-port (default 18443, or a free one with --port 0; 0: a free one) is the HTTPS port of the
// cross-promotion server; its "cross promotion on" line, the second, names it and its test
// authority's certificate file.
// --date fixes the time the server reports (scripted, reproducible runs start the game's clock there);
// POST /_control/date {"seconds": UNIX_SECONDS} moves it (a script that plays a return a day later).
// --userprops answers the web service's user properties with the file's key=value lines (a play
// script that needs a tuned configuration names its file); POST /_control/userprops changes them
// (see web/WebServiceServer.h).
// --data keeps the servers' database ("devserver.sqlite") in that folder, so that accounts and saves
// outlive a restart; without it they are kept in memory.
// --forced-update answers the publisher's login of that game version with the forced update, whose
// notice links to --down-url; --default-pay is "pay" of new publisher accounts; --paid-order GOODS
// gives the first login an order of those goods, paid while the game was closed.
// The game's backend server (/gs/request, /gs/poll, control under /_control/gs/) checks requests
// against the game's settings Backend.ApiKey and Backend.ApiSecret.
// The publisher's request key is the game's setting Publisher.DecryptKey (content/settings.properties,
// or the environment's KOR5_PUBLISHER_DECRYPTKEY), the same one the game reads.
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pthread.h>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/LocalHttpHost.h"
#include "devserver/backend/BackendServer.h"
#include "devserver/promo/CrossPromoServer.h"
#include "devserver/publisher/PublisherServer.h"
#include "devserver/second/SecondServer.h"
#include "devserver/storage/SqliteDatabase.h"
#include "devserver/web/WebServiceServer.h"

namespace {

using kor::devserver::LocalHttpHost;
using kor::devserver::PublisherServer;
using kor::devserver::PublisherServerOptions;
using kor::devserver::SqliteDatabase;
using kor::devserver::WebServiceServer;

constexpr const char* DatabaseFileName = "devserver.sqlite";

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
    int promoPort = -1;  // 18443, or a free one when the HTTP port is
    long long startDate = -1;  // the server's clock when not negative
    std::string userProperties;  // the web service's answer
    std::string dataFolder;
    PublisherServerOptions publisherOptions;
    publisherOptions.log = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--host") host = argv[i + 1];
        else if (flag == "--port") port = std::atoi(argv[i + 1]);
        else if (flag == "--promo-port") promoPort = std::atoi(argv[i + 1]);
        else if (flag == "--date") startDate = std::atoll(argv[i + 1]);
        else if (flag == "--data") dataFolder = argv[i + 1];
        else if (flag == "--forced-update") publisherOptions.forcedUpdateVersion = argv[i + 1];
        else if (flag == "--down-url") publisherOptions.downUrl = argv[i + 1];
        else if (flag == "--default-pay") publisherOptions.defaultPay = std::atoi(argv[i + 1]);
        else if (flag == "--paid-order") publisherOptions.paidOrderAtFirstLogin = argv[i + 1];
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

    if (promoPort < 0) promoPort = port == 0 ? 0 : 18443;

    // SIGINT and SIGTERM are taken by sigwait below, on the main thread: every request thread starts
    // with them blocked, and the stop can release held answers (which a signal handler cannot).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<SqliteDatabase> database;
    std::unique_ptr<PublisherServer> publisher;
    std::unique_ptr<kor::devserver::BackendServer> backend;
    try {
        std::string databasePath(SqliteDatabase::InMemory);
        if (!dataFolder.empty()) {
            std::filesystem::create_directories(dataFolder);
            databasePath = (std::filesystem::path(dataFolder) / DatabaseFileName).string();
        }
        database = SqliteDatabase::Open(databasePath);
        publisher = std::make_unique<PublisherServer>(publisherOptions, database.get());
        kor::devserver::BackendServerOptions backendOptions;
        backendOptions.log = true;
        backend = std::make_unique<kor::devserver::BackendServer>(backendOptions, database.get());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kor5-devserver: cannot start: %s\n", error.what());
        return 1;
    }

    LocalHttpHost host_;
    httplib::Server& server = host_.Http();

    // The trusted clock reads the "Date" header of this page.
    std::atomic<long long> fixedDate{startDate};
    // The backend's link codes and upload addresses expire on the same date as the game's trusted
    // clock reads, so that a play script sees a code's whole lifetime.
    if (startDate >= 0) backend->SetNowMillis(static_cast<std::int64_t>(startDate) * 1000);
    server.Get("/time.html", [&fixedDate](const httplib::Request&, httplib::Response& response) {
        const long long date = fixedDate.load();
        response.set_header("Date", HttpDate(date >= 0 ? static_cast<std::time_t>(date) : std::time(nullptr)));
        response.set_content("", "text/html");
    });
    // Registered before the publisher's control routes, whose pattern would take it too.
    server.Post("/_control/date", [&fixedDate, &backend](const httplib::Request& request, httplib::Response& response) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!LocalHttpHost::IsLoopback(request.remote_addr)) {
            response.status = 403;
        } else if (!body.is_object() || !body.contains("seconds") || !body["seconds"].is_number_integer()) {
            response.status = 400;
            response.set_content("expected {\"seconds\": UNIX_SECONDS}", "text/plain");
        } else {
            fixedDate.store(body["seconds"].get<long long>());
            backend->SetNowMillis(static_cast<std::int64_t>(fixedDate.load()) * 1000);
            std::fprintf(stderr, "kor5-devserver: the date is now %s\n", HttpDate(static_cast<std::time_t>(fixedDate.load())).c_str());
            response.set_content("OK", "text/plain");
        }
    });

    // The maker's web service: the user properties (unless given a file the local server tunes
    // nothing, so the game keeps its own configuration and multipliers), "api.php", the error
    // reports, and its control API (before the publisher's, whose pattern would take it too).
    WebServiceServer webService(userProperties, /*log=*/true);
    webService.Register(server);

    // The cross-promotion server answers over HTTPS on a port of its own; its control API is here,
    // before the publisher's control routes, whose pattern would take it too.
    kor::devserver::CrossPromoServerOptions promoOptions;
    promoOptions.log = true;
    kor::devserver::CrossPromoServer promo(promoOptions);
    promo.RegisterControl(server);
    // The game's backend server, before the publisher's control routes, whose pattern would take its own.
    backend->Register(server);
    // The publisher's game server and its control API.
    publisher->Register(server);
    // The publisher's second server (nothing in the game queries it).
    kor::devserver::SecondServer second;
    second.Register(server);

    const int bound = host_.Start(host, port);
    if (bound <= 0) {
        std::fprintf(stderr, "kor5-devserver: cannot listen on %s:%d\n", host.c_str(), port);
        return 1;
    }
    std::fprintf(stderr, "kor5-devserver: listening on http://%s:%d\n", host.c_str(), bound);
    // The cloud save's upload and download addresses point here.
    backend->SetPublicUrl("http://" + host + ":" + std::to_string(bound));
    // The second line: scripts read the first for the HTTP port, then wait for this one.
    if (promo.Start(host, promoPort) <= 0) {
        std::fprintf(stderr, "kor5-devserver: cannot listen on %s:%d for the cross promotion\n", host.c_str(), promoPort);
        host_.Stop();
        return 1;
    }
    std::fprintf(stderr, "kor5-devserver: cross promotion on %s (certificate authority %s)\n", promo.Url().c_str(),
                 promo.CaFile().c_str());

    int signal = 0;
    sigwait(&stopSignals, &signal);
    publisher->Shutdown();
    promo.Stop();
    webService.Shutdown();
    backend->Shutdown();
    host_.Stop();
    return 0;
}
