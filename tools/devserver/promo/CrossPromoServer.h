// The maker's cross-promotion server on loopback, over HTTPS with the test certificate authority of
// certs/ (made by make-test-ca): the lists "googleplay/promo.php", "more_games.php" and
// "other_games.php" (each "?app=..." answered with a JSON array of the maker's games, the asking app's
// own entry included, as the real one sends it) and the games' pictures under "images/" (made by
// make-images). Tests start it in-process on a free port; the development server binary serves it
// beside its HTTP servers. Tests and the control API can script a list's answer and make single
// images fail.
#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace kor::devserver {

struct CrossPromoServerOptions {
    // The folder with certs/ and images/ (this source folder by default).
    std::string folder;
    // Serve with the rogue certificate, which the test authority did not sign (tests of the refusal).
    bool rogueCertificate = false;
    bool log = false;
};

class CrossPromoServer {
public:
    static constexpr const char* Lists[] = {"promo", "more_games", "other_games"};

    explicit CrossPromoServer(CrossPromoServerOptions options = {});
    ~CrossPromoServer();
    CrossPromoServer(const CrossPromoServer&) = delete;
    CrossPromoServer& operator=(const CrossPromoServer&) = delete;

    // Listens on host:port (0: a free port) and serves on a thread of its own; the port, or -1.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    void Stop();
    int Port() const { return _port; }
    // "https://127.0.0.1:PORT/".
    std::string Url() const;
    // The test authority's certificate (PEM), which the game's client is handed to trust the server.
    std::string CaFile() const;
    static std::string DefaultFolder();

    // A list's answer from now on (any text: a test sends one that is no array); Reset goes back to
    // the built-in lists.
    void SetList(const std::string& list, std::string body);
    // The image (a file name under images/) answers 500 from now on.
    void FailImage(const std::string& image);
    void Reset();
    // Requests received for a path ("/googleplay/promo.php", "/images/harbour_icon.png").
    int RequestCount(const std::string& path) const;

    // The built-in list as sent: every game, its pictures on this server.
    std::string BuiltInList() const;

    // The control API on the development server's HTTP host (loopback callers only):
    // POST /_control/promo-list {"list": "promo", "body": "..."}, /_control/promo-fail-image
    // {"image": "harbour_promo.png"}, /_control/promo-reset.
    void RegisterControl(httplib::Server& control);

private:
    void Log(const std::string& message) const;

    CrossPromoServerOptions _options;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    std::string _host = "127.0.0.1";
    int _port = -1;
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _lists;  // scripted answers
    std::set<std::string> _failingImages;
    std::map<std::string, int> _requests;
};

}  // namespace kor::devserver
