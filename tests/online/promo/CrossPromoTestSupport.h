// Test support for the cached requests and the cross promotion: the local cross-promotion server
// (HTTPS, test authority) started in-process on a free port, an HTTP client that trusts its
// authority, the settings pointed at it, the server routine runner, and an installed-app check that
// reports installed only the packages a test names. Mixed into a clock fixture, which supplies the
// frame-stepping harness and the trusted clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "devserver/promo/CrossPromoServer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Settings.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/utilities/AppInstalledChecker.h"
#include "online/promo/CrossPromo.h"
#include "online/web/CachedWebRequestBase.h"

namespace kor::testing {

class PromoServerEnvironment {
public:
    static constexpr const char* OwnAppId = "net.kor5.islands";

    // `gameServerHost` keeps the trusted clock's server setting of the clock fixture.
    void Start(const std::string& gameServerHost, devserver::CrossPromoServerOptions options = {}) {
        for (const char* name : {"KOR5_CROSSPROMO_HOST", "KOR5_APPLICATION_IDENTIFIER",
                                 "KOR5_APPINSTALLEDCHECKER_MISSINGPACKAGES", "KOR5_HTTP_CAFILE"})
            unsetenv(name);
        _server = std::make_unique<devserver::CrossPromoServer>(options);
        ASSERT_GT(_server->Start(), 0);
        engine::Settings::LoadFromText("GameServer.Host=" + gameServerHost + "\nCrossPromo.Host=" + _server->Url() +
                                       "\nApplication.Identifier=" + OwnAppId + "\n");
        // Always the test authority's file: a rogue server's certificate is refused by it.
        _client = std::make_unique<engine::HttpClient>(
            engine::HttpClientOptions{.CaFile = devserver::CrossPromoServer::DefaultFolder() + "/certs/ca.pem"});
        _runner = std::make_unique<RoutineRunner>("ServerRoutineRunner");
        // Each transfer ends before Send returns: its answer arrives at the next frame, whatever the
        // server's speed.
        engine::HttpClient::SetLockstep(true);
        AppInstalledChecker::SetCheck([this](std::string_view package) { return Installed.contains(std::string(package)); });
    }
    void Stop() {
        AppInstalledChecker::SetCheck({});
        engine::HttpClient::SetLockstep(false);
        _crossPromo.reset();
        _runner.reset();
        _client.reset();
        if (_server) _server->Stop();
        _server.reset();
    }

    CrossPromo& Promo(CrossPromo::IndexDraw draw = {}) {
        if (!_crossPromo) _crossPromo = std::make_unique<CrossPromo>(*_runner, _client.get(), std::move(draw));
        return *_crossPromo;
    }
    devserver::CrossPromoServer& Server() { return *_server; }
    engine::HttpClient& Client() { return *_client; }
    RoutineRunner& Runner() { return *_runner; }

    // A request maker that sends every address's GET to `target` on the server instead, counting the
    // addresses asked for (a stand-in network for addresses the server does not know).
    CachedWebRequestBase::RequestMaker MakerTo(const std::string& target, std::vector<std::string>& asked) {
        return [this, target, &asked](const std::string& url) {
            asked.push_back(url);
            return _client->Send(engine::HttpRequest::Get(target));
        };
    }
    // The real network.
    CachedWebRequestBase::RequestMaker Network(std::vector<std::string>& asked) {
        return [this, &asked](const std::string& url) {
            asked.push_back(url);
            return _client->Send(engine::HttpRequest::Get(url));
        };
    }

    std::set<std::string> Installed;

private:
    std::unique_ptr<devserver::CrossPromoServer> _server;
    std::unique_ptr<engine::HttpClient> _client;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<CrossPromo> _crossPromo;
};

}  // namespace kor::testing
