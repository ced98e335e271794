// The switch to the welcome scene ("Welcome", behind the splash scene). Its loading routine starts
// the machinery of a session: it waits for the messaging facade, builds the Model, waits for the web
// service's pull (5 s at most), and waits at most 2 s of real time for the trusted clock to be
// confirmed by the game server. No step looks at the result of the one before: a failed or slow
// service only shortens or lengthens the wait. The progress counts six processes; the user-id report
// and the cloud-save synchronisation are counted among them but come with the online services, so
// nothing is waited for in their place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "foundation/messaging/Event.h"
#include "model/ModelSceneRequest.h"
#include "store/IPaymentOrders.h"
#include "store/ads/IRewardedVideoPlugin.h"

namespace kor {

class WelcomeSceneRequest final : public ModelSceneRequest {
public:
    static constexpr std::string_view WelcomeSceneName = "Welcome";
    static constexpr std::string_view SplashSceneName = "SplashBrightmoor";
    static constexpr float Weight = 0.4f;
    static constexpr int TotalProcesses = 6;
    static constexpr int WebServiceTimeoutSeconds = 5;
    static constexpr double ServerTimeWaitSeconds = 2.0;

    // The client is lent to the model; not owned.
    // The payment orders and the publisher's ad plugin (not owned; may be null) go to the model it
    // builds.
    explicit WelcomeSceneRequest(engine::HttpClient* httpClient, IPaymentOrders* paymentOrders = nullptr,
                                 IRewardedVideoPlugin* videoPlugin = nullptr)
        : _httpClient(httpClient), _paymentOrders(paymentOrders), _videoPlugin(videoPlugin) {}

    std::string SceneName() const override { return std::string(WelcomeSceneName); }
    std::string LoaderSceneName() const override { return std::string(SplashSceneName); }
    float LoadingWeight() const override { return Weight; }
    engine::Routine LoadDuringSceneSwitch() override;

    int CompletedProcesses() const { return _completedProcesses; }
    // Raised at every change of the count, Progress already set; also for the steps that follow one
    // another within a frame, which the loader (reading Progress once a frame) does not see.
    Event<void(int completedProcesses)> CompletedProcessesChangedEvent;
    // What the model it builds is given.
    IPaymentOrders* PaymentOrders() const { return _paymentOrders; }
    IRewardedVideoPlugin* RewardedVideoPlugin() const { return _videoPlugin; }
    // True once the trusted clock reported a server-confirmed time during the wait.
    bool ServerTimeConfirmed() const { return _serverTimeConfirmed; }

private:
    void SetCompletedProcesses(int count);

    engine::HttpClient* _httpClient;  // not owned
    IPaymentOrders* _paymentOrders;   // not owned; may be null
    IRewardedVideoPlugin* _videoPlugin;  // not owned; may be null
    int _completedProcesses = 0;
    bool _serverTimeConfirmed = false;
};

}  // namespace kor
