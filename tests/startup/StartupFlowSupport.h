// Test support for the start-up scenes on the harness: the real scenes from the first scene to the
// game scene, frames that wait on real sockets without moving the clock, mouse clicks on screen
// points and the labels and objects of the scene by name.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/Text.h"
#include "startup/GameBootstrapper.h"
#include "foundation/loading/Loader.h"
#include "model/ModelTestSupport.h"
#include "foundation/loading/SplashBrightmoor.h"
#include "startup/StartupScenes.h"
#include "model/WelcomeSceneRequest.h"
#include "presentation/popups/Popup.h"
#include "publisher/WelcomeView.h"
#include "publisher/MyGameSever.h"
#include "publisher/SDKManager.h"
#include "devserver/publisher/PublisherServer.h"
#include "engine/testing/HangLimit.h"

namespace kor::testing {

using engine::SceneManager;

class StartupFlowFixture : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Every start waits for the publisher's login: its server on loopback, with a key of its own.
        devserver::PublisherServerOptions options;
        options.aesKey = PublisherKey;
        _publisher = std::make_unique<devserver::PublisherServer>(options);
        ASSERT_GT(_publisher->Start(), 0);
        PointServersAt(Server().Url(), WebService().Host(), _publisher->Url(), PublisherKey);
        MyGameSever::Instance().Reset();
        MyGameSever::Instance().Bind(Http());
        SDKManager::Instance().IsLogin = false;
        WebService().Answer(200, "");
        engine::PointerInput::Reset();
        StartupScenes::Register(Http());
        _loadedId = SceneManager::AddSceneLoaded(
            [this](engine::Scene scene, engine::LoadSceneMode) { _loaded.push_back(scene.Name()); });
    }
    void TearDown() override {
        SceneManager::RemoveSceneLoaded(_loadedId);
        engine::PointerInput::Reset();
        MyGameSever::Instance().Bind(nullptr);
        MyGameSever::Instance().Reset();
        SDKManager::Instance().IsLogin = false;
        _publisher->Shutdown();
        ModelTest::TearDown();
    }

    static constexpr const char* PublisherKey = "kor5-flow-key-16";
    devserver::PublisherServer& Publisher() { return *_publisher; }

    // Frames of 50 ms until the condition holds, without moving the clock while the welcome request
    // or a publisher request waits on a real socket (its answer must come before its time limits run
    // out).
    bool RunUntil(const std::function<bool()>& condition) {
        // Only there to end a hang: the frames decide, however slow the machine.
        const engine::testing::HangDeadline deadline;
        while (!condition()) {
            if (deadline.Passed()) return false;
            auto* request = dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest());
            // The publisher's login and download too wait on the socket, with time limits of their own.
            const bool waitingOnNetwork =
                (request != nullptr && request->CompletedProcesses() >= 1 && !request->HasCompleted) ||
                MyGameSever::Instance().RequestsInFlight() > 0;
            Harness().Step(1, waitingOnNetwork ? 0.0f : 0.05f);
            if (waitingOnNetwork) std::this_thread::yield();
        }
        return true;
    }

    template <class T>
    static T* Find() {
        return engine::Object::FindObjectOfType<T>();
    }
    // Clicks the screen point (pixels from the bottom left) with the mouse: down for a frame, then up,
    // on frames of real length, so what a click starts (a popup's animation) moves on as in the game.
    void Click(engine::Vector2 point) {
        engine::PointerInput::ReportMouseMove(point);
        engine::PointerInput::ReportMouseButton(0, true, point);
        Harness().Step(1);
        engine::PointerInput::ReportMouseButton(0, false, point);
        Harness().Step(1);
    }
    // No popup plays its open or close animation.
    static bool PopupsSettled() {
        for (const Popup* popup : engine::Object::FindObjectsOfType<Popup>())
            if (popup->IsAnimating()) return false;
        return true;
    }
    // A click that opens or closes a popup, and the frames until its animation has played out.
    void ClickAndSettle(engine::Vector2 point) {
        Click(point);
        EXPECT_TRUE(RunUntil(PopupsSettled));
    }
    // The object of that name, also when inactive.
    static engine::GameObject* Any(std::string_view name) {
        for (engine::Transform* transform : engine::Object::FindObjectsOfType<engine::Transform>(true))
            if (transform->GetGameObject().Name() == name) return &transform->GetGameObject();
        return nullptr;
    }
    static bool Shown(std::string_view name) {
        engine::GameObject* object = Any(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // The text of the label inside a named button.
    static std::string ButtonLabel(std::string_view name) {
        engine::GameObject* object = Any(name);
        engine::Text* text = object != nullptr ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
        return text != nullptr ? text->GetText() : std::string("(none)");
    }
    static std::string Label(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object != nullptr && object->GetComponent<engine::Text>() ? object->GetComponent<engine::Text>()->GetText()
                                                                          : std::string("(none)");
    }

    // From the first scene to the game scene, playing the splash out and tapping play; unless told
    // otherwise, until the heads-up display shows.
    GameBootstrapper& StartToGameScene(bool untilDisplayShows = true) {
        SceneManager::LoadSceneAsync(StartupScenes::FirstSceneName);
        // Once the splash has gone: while it fades out it covers the screen.
        EXPECT_TRUE(RunUntil([] {
            auto* view = Find<WelcomeView>();
            return view != nullptr && view->IsPlayButtonShown() && Find<SplashBrightmoor>() == nullptr;
        }));
        // The play button sits at the middle of the screen, a fifth of its height above the bottom.
        Click({640, 144});
        EXPECT_TRUE(Find<WelcomeView>()->HasClickedPlay());
        GameBootstrapper* game = nullptr;
        EXPECT_TRUE(RunUntil([&] { return (game = Find<GameBootstrapper>()) != nullptr && game->Model() != nullptr; }));
        EXPECT_TRUE(RunUntil([] { return !Loader::IsLoading() && SceneManager::SceneCount() == 1; }));
        if (untilDisplayShows) WaitForDisplay();
        return *game;
    }
    // A new game's first island opens with the airship coming down onto its platform, and the
    // heads-up display steps aside until it has moored.
    void WaitForDisplay() {
        EXPECT_TRUE(RunUntil([] { return engine::GameObject::Find("LevelBadge") != nullptr; }));
    }

    std::vector<std::string> _loaded;
    int _loadedId = 0;
    std::unique_ptr<devserver::PublisherServer> _publisher;
};

}  // namespace kor::testing
