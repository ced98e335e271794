/*
 * Serves promotion lists and picture files over HTTPS, with answers that a test can replace or
 * make fail. The constructor loads the certificate pair and sets up both GET routes, Start binds
 * the port and moves the blocking listen loop to a thread, and Stop or the destructor ends that
 * thread. Handlers run on the HTTP library's threads, so scripted lists, failing images and
 * request counts share one mutex. RegisterControl offers the same setters as POST routes on
 * another HTTP server.
 */
#include "devserver/promo/CrossPromoServer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "devserver/LocalHttpHost.h"

namespace kor::devserver {

namespace {

// One row of the built-in list. BuiltInList derives three picture names from `image`: "harbour"
// gives harbour_icon.png, harbour_promo.png and harbour_banner.png.
struct Game {
    const char* image;  // file name prefix under images/
    int factor;
    const char* packageName;
    const char* displayName;
};

// The maker's games. "net.kor5.islands" is this game itself: the lists carry it, the game drops it.
constexpr Game Games[] = {
    {"harbour", 3, "net.kor5.harbour", "Harbour Lights"},
    {"orchard", 1, "net.kor5.orchard", "Orchard Isle"},
    {"lighthouse", 0, "net.kor5.lighthouse", "Lighthouse Keeper"},
    {"citybuilder", 5, "net.kor5.islands", "Island City"},
};

// Leaves `content` untouched when the file cannot be opened; an empty file counts as read. Binary
// mode keeps the picture bytes unchanged on platforms that translate line ends.
bool ReadFile(const std::filesystem::path& path, std::string& content) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    content = text.str();
    return true;
}

}  // namespace

std::string CrossPromoServer::DefaultFolder() { return KOR5_DEVSERVER_PROMO_DIR; }

CrossPromoServer::CrossPromoServer(CrossPromoServerOptions options) : _options(std::move(options)) {
    if (_options.folder.empty()) _options.folder = DefaultFolder();
    const std::filesystem::path certs = std::filesystem::path(_options.folder) / "certs";
    // Certificate and key switch together, because a key that does not belong to its certificate
    // cannot be loaded with it.
    const std::string certificate = (certs / (_options.rogueCertificate ? "rogue.pem" : "server.pem")).string();
    const std::string key = (certs / (_options.rogueCertificate ? "rogue-key.pem" : "server-key.pem")).string();
    // Files that cannot be loaded do not throw here. They show in is_valid(), which Start asks
    // before it binds.
    _server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());

    // The capture is the bare list name, the key that SetList uses: "/googleplay/more_games.php"
    // looks up "more_games".
    _server->Get(R"(/googleplay/(promo|more_games|other_games)\.php)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     const std::string list = request.matches[1];
                     std::string body;
                     {
                         // The scripted text is copied under the lock, so a SetList or Reset on
                         // another thread cannot change it while it is being sent.
                         std::lock_guard lock(_mutex);
                         ++_requests[request.path];
                         const auto scripted = _lists.find(list);
                         if (scripted != _lists.end()) body = scripted->second;
                     }
                     // An empty text counts as not scripted, so the built-in list goes out for it
                     // too.
                     if (body.empty()) body = BuiltInList();
                     Log("cross promotion list " + list + " for " + request.get_param_value("app"));
                     response.set_content(body, "application/json");
                 });
    // The pattern admits no slash and no dot but the one in ".png", so the name cannot lead out of
    // images/.
    _server->Get(R"(/images/([A-Za-z0-9_]+\.png))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string image = request.matches[1];
        bool failing = false;
        {
            std::lock_guard lock(_mutex);
            ++_requests[request.path];
            failing = _failingImages.contains(image);
        }
        std::string content;
        // Asked before the disk is read: an image set to fail answers 500 even when no such file
        // exists.
        if (failing) {
            response.status = 500;
            response.set_content("this image fails on request", "text/plain");
        } else if (!ReadFile(std::filesystem::path(_options.folder) / "images" / image, content)) {
            response.status = 404;
            response.set_content("no such image", "text/plain");
        } else {
            response.set_content(content, "image/png");
        }
    });
}

CrossPromoServer::~CrossPromoServer() { Stop(); }

int CrossPromoServer::Start(const std::string& host, int port) {
    if (!_server->is_valid()) {
        std::fprintf(stderr, "kor5-devserver: the cross promotion's certificates in %s/certs cannot be read\n",
                     _options.folder.c_str());
        return -1;
    }
    _host = host;
    // bind_to_port tells only success or failure, so the asked port is returned for it;
    // bind_to_any_port returns the port it chose. Both ways end in a positive port or -1.
    const int bound = port == 0 ? _server->bind_to_any_port(host) : (_server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return -1;
    _port = bound;
    // Binding stays on the caller's thread so that its failure can be returned. `_port` is set
    // before the thread starts, since handlers read it through Url().
    _thread = std::thread([this] { _server->listen_after_bind(); });
    return bound;
}

// Does nothing before Start or on a second call. The loop must be told to stop before the join,
// which would otherwise wait for ever.
void CrossPromoServer::Stop() {
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

std::string CrossPromoServer::Url() const { return "https://" + _host + ":" + std::to_string(_port) + "/"; }

std::string CrossPromoServer::CaFile() const {
    return (std::filesystem::path(_options.folder) / "certs" / "ca.pem").string();
}

void CrossPromoServer::SetList(const std::string& list, std::string body) {
    std::lock_guard lock(_mutex);
    _lists[list] = std::move(body);
}

void CrossPromoServer::FailImage(const std::string& image) {
    std::lock_guard lock(_mutex);
    _failingImages.insert(image);
}

// Request counts are kept, so a later RequestCount still includes the requests from before the
// reset.
void CrossPromoServer::Reset() {
    std::lock_guard lock(_mutex);
    _lists.clear();
    _failingImages.clear();
}

int CrossPromoServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(_mutex);
    const auto found = _requests.find(path);
    return found == _requests.end() ? 0 : found->second;
}

std::string CrossPromoServer::BuiltInList() const {
    nlohmann::json list = nlohmann::json::array();
    const std::string images = Url() + "images/";
    for (const Game& game : Games) {
        // Braced pairs that begin with a string become one JSON object, so each game adds one
        // object to the array.
        list.push_back({
            {"factor", game.factor},
            {"packageName", game.packageName},
            {"displayName", game.displayName},
            {"appIconUrl", images + game.image + "_icon.png"},
            {"largeImageUrl", images + game.image + "_promo.png"},
            {"bannerUrl", images + game.image + "_banner.png"},
            {"downloadUrl", std::string("https://store.invalid/details?id=") + game.packageName},
            {"appId", game.packageName},
            {"productId", std::string(game.packageName) + ".product"},
        });
    }
    return list.dump();
}

void CrossPromoServer::RegisterControl(httplib::Server& control) {
    // The handlers keep `this`, so this object must outlive the control server's use of them.
    // `handle` returns false for a body it cannot use, which becomes status 400.
    const auto route = [this, &control](const char* name, auto handle) {
        control.Post(std::string(LocalHttpHost::ControlPrefix) + name,
                     [this, handle](const httplib::Request& request, httplib::Response& response) {
                         if (!LocalHttpHost::IsLoopback(request.remote_addr)) {
                             response.status = 403;
                             return;
                         }
                         // With exceptions off, bad JSON gives a discarded value, which is then
                         // replaced by an empty object. That lets promo-reset work without a body,
                         // while the other two refuse it for its missing fields.
                         const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
                         if (!handle(body.is_object() ? body : nlohmann::json::object())) {
                             response.status = 400;
                             response.set_content("bad request", "text/plain");
                             return;
                         }
                         response.set_content("OK", "text/plain");
                     });
    };
    route("promo-list", [this](const nlohmann::json& body) {
        // The types are checked first because get<std::string>() throws on any other JSON type.
        if (!body.contains("list") || !body["list"].is_string() || !body.contains("body") || !body["body"].is_string()) return false;
        SetList(body["list"].get<std::string>(), body["body"].get<std::string>());
        return true;
    });
    route("promo-fail-image", [this](const nlohmann::json& body) {
        if (!body.contains("image") || !body["image"].is_string()) return false;
        FailImage(body["image"].get<std::string>());
        return true;
    });
    route("promo-reset", [this](const nlohmann::json&) {
        Reset();
        return true;
    });
}

void CrossPromoServer::Log(const std::string& message) const {
    if (_options.log) std::fprintf(stderr, "kor5-devserver: %s\n", message.c_str());
}

}  // namespace kor::devserver
