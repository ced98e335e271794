// A fixture for the backend's popups against the game's backend server on loopback (in-process,
// port 0): the device's settings with the sign-in allowed, a popup view layer with the message
// popup, and games started as installations that sign in by device at start. Frames are 1/60 s of
// the harness clock; real time bounds a wait only to end a hang, as answers come over a real socket.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/Settings.h"
#include "devserver/backend/BackendServer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HangLimit.h"
#include "engine/testing/Harness.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/StorageController.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/backend/HttpBackendClient.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor::testing {

class LoopbackBackendPopups : public ::testing::Test {
protected:
    static constexpr const char* Key = "testkey00001";
    static constexpr const char* Secret = "testsecret0000000000000000000001";

    void SetUp() override {
        devserver::BackendServerOptions options;
        options.apiKey = Key;
        options.apiSecret = Secret;
        _backend = std::make_unique<devserver::BackendServer>(options);
        ASSERT_GT(_backend->Start(0), 0);
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _settings->ToggleAuthenticationAllowed(true);
        _canvas = &loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &_canvas->AddComponent<PopupManagerView>();
        kit::PopupShell shell;
        _view->AddPopup(kit::PopupShell::CreateBare<GenericPopup>("GenericPopup", *_canvas, shell));
    }
    void TearDown() override {
        // The views first: they hold the popup queue, the backend and the test's stand-ins.
        if (_canvas != nullptr) engine::Object::Destroy(_canvas);
        _harness.Step();
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
        _backend->Stop();
    }

    // The game's server is about to end (a new start): whatever holds it lets go first.
    virtual void ServerEnding() {}

    // After the popups are added.
    void InitializeView() { _view->Initialize(_popups, nullptr); }

    // A game of the installation, signed in by device once the start's sign-in has answered.
    GameSparksServer& StartGame(const std::string& deviceId) {
        if (_server) ServerEnding();
        _server.reset();
        HttpBackendClientOptions client;
        client.Host = _backend->Url();
        client.PollWait = std::chrono::milliseconds(200);
        client.RetryDelay = std::chrono::milliseconds(50);
        GameSparksServer::Options options;
        options.Client = std::make_unique<HttpBackendClient>(client);
        options.Platform = std::make_unique<KorGameSparksPlatform>(deviceId, Key, Secret);
        options.SignIn = true;
        options.SocialType = AuthenticationType::Username;
        _server = std::make_unique<GameSparksServer>(*_settings, std::move(options));
        EXPECT_TRUE(StepUntil([this] { return _server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>(); }));
        return *_server;
    }

    bool StepUntil(const std::function<bool()>& condition) {
        const engine::testing::HangDeadline deadline;
        while (!condition()) {
            if (deadline.Passed()) return false;
            _harness.Step(1);
        }
        return true;
    }
    // A few frames for answers that must not come.
    void StepFrames(int frames) { _harness.Step(frames); }

    // The message popups open now, oldest first, by their screen names and bodies ("gs_error:KEY"
    // for an error, with the body's key).
    std::vector<std::string> Messages() const {
        std::vector<std::string> shown;
        for (const PopupRequestPtr& request : _popups.OpenedPopupRequests()) {
            const auto generic = std::dynamic_pointer_cast<GenericPopupRequest>(request);
            if (!generic) continue;
            std::string text = generic->AnalyticsScreenName();
            if (generic->Body()) text += ":" + generic->Body()->Translate();
            shown.push_back(text);
        }
        return shown;
    }
    static std::string Error(const char* key) { return "gs_error:" + Localization::Key(key)->Translate(); }
    // Presses OK on the message popup on top.
    void PressOk() {
        if (GenericPopup* popup = _view->GetPopup<GenericPopup>()) popup->OnGreenButtonClicked();
        StepFrames(2);
    }
    bool IsOpen(const PopupType& type) const {
        for (const PopupRequestPtr& request : _popups.OpenedPopupRequests())
            if (request->PopupType() == type) return true;
        return false;
    }

    engine::testing::Harness _harness;
    std::unique_ptr<devserver::BackendServer> _backend;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    PopupManager _popups;
    engine::GameObject* _canvas = nullptr;
    PopupManagerView* _view = nullptr;
};

}  // namespace kor::testing
