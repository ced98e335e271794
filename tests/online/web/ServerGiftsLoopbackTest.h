// A game against the local web service on loopback, for the tests of what pays through server
// gifts (the newsletter, the gift codes): the service, the device and HTTP client it sends with,
// the outside-amount limits, a tile configuration that knows no building (these gifts carry
// currencies only) and the popups the game opens. A test makes its ServerGifts with MakeGifts and
// lets go of what it built on them in ReleaseGiftUsers, which the teardown calls first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/Device.h"
#include "devserver/web/WebServiceServer.h"
#include "economy/state/GameStateTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "events/rewards/RewardProperties.h"
#include "events/rewards/ServerGifts.h"
#include "foundation/config/Parser.h"
#include "foundation/config/PropertiesDictionary.h"
#include "foundation/storage/StorageController.h"
#include "islands/tiles/ITileConfiguration.h"
#include "localization/Localization.h"
#include "online/web/WebService.h"

namespace kor::testing {

class ServerGiftsLoopbackTest : public GameStateTest {
protected:
    class NoTiles final : public ITileConfiguration {
    public:
        const GridTileProperties* GetGridTileProperties(std::string_view) override { return nullptr; }
        std::vector<std::string> BaseKeysWithType(std::string_view) override { return {}; }
    };

    static PropertiesDictionary Config(const char* text) {
        return PropertiesDictionary(Parser::ParsePropertyFileFormat(text));
    }

    void SetUp() override {
        GameStateTest::SetUp();
        ASSERT_GT(_server.Start(), 0);
        engine::Settings::LoadFromText("GameServer.Host=" + ClosedPortUrl() + "\nWebService.Host=" + _server.Url() + "\n");
        _device = std::make_unique<Device>(StorageController::DeviceRoot());
        _http = std::make_unique<engine::HttpClient>();
        _service = std::make_unique<WebService>(StorageController::ForeverRoot().GetStorageDict("WebService"), *_device,
                                                _http.get());
        _limits = std::make_unique<RewardProperties>(Config("rewards.maxAmountFromOutside=5000\n"),
                                                     RewardProperties::BaseKeyName);
        Popups().PopupOpenedEvent += PopupManager::PopupOpenedEventHandler(
            [this](const PopupRequestPtr& request) { _opened.push_back(request); });
    }
    void TearDown() override {
        _server.Shutdown();
        if (_canvas != nullptr) engine::Object::Destroy(_canvas);
        Harness().Step();
        Popups().ClearAllPopups();
        ReleaseGiftUsers();
        _gifts.reset();
        _service.reset();
        _http.reset();
        _device.reset();
        _server.Stop();
        Localization::ResetForTesting();
        GameStateTest::TearDown();
    }

    // The game's server gifts, on this game's save.
    void MakeGifts() {
        _gifts = std::make_unique<ServerGifts>(StorageController::GameRoot().GetStorageDict("ServerGifts"), *_service,
                                               Popups(), _tiles, *_limits);
    }
    // What the test built on the gifts goes first.
    virtual void ReleaseGiftUsers() {}

    devserver::WebServiceServer _server;
    std::unique_ptr<Device> _device;
    std::unique_ptr<engine::HttpClient> _http;
    std::unique_ptr<WebService> _service;
    std::unique_ptr<RewardProperties> _limits;
    NoTiles _tiles;
    std::unique_ptr<ServerGifts> _gifts;
    std::vector<PopupRequestPtr> _opened;
    engine::GameObject* _canvas = nullptr;  // the test's popup canvas, when it makes one
};

}  // namespace kor::testing
