#include "model/WelcomeSceneRequest.h"

#include "store/analytics/UserIdLogger.h"

#include "engine/core/Time.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "model/Model.h"
#include "analytics/Analytics.h"
#include "store/FirebaseManager.h"

namespace kor {

namespace {

// Keeps a handler on the trusted clock's confirmation event for as long as the wait lasts, also when
// the routine is dropped in the middle of it.
class ConfirmationSubscription {
public:
    explicit ConfirmationSubscription(AntiCheatDateTime::LastConfirmedTimestampUpdateHandler handler)
        : _handler(std::move(handler)) {
        AntiCheatDateTime::LastConfirmedTimestampUpdateEvent().Add(_handler);
    }
    ~ConfirmationSubscription() { AntiCheatDateTime::LastConfirmedTimestampUpdateEvent().Remove(_handler); }
    ConfirmationSubscription(const ConfirmationSubscription&) = delete;
    ConfirmationSubscription& operator=(const ConfirmationSubscription&) = delete;

private:
    AntiCheatDateTime::LastConfirmedTimestampUpdateHandler _handler;
};

}  // namespace

void WelcomeSceneRequest::SetCompletedProcesses(int count) {
    _completedProcesses = count;
    Progress = static_cast<float>(count) / static_cast<float>(TotalProcesses);
    CompletedProcessesChangedEvent.Invoke(count);
}

engine::Routine WelcomeSceneRequest::LoadDuringSceneSwitch() {
    // Waits for the messaging and remote-configuration facade to start. This build's facade has no
    // service behind it and is ready at once.
    SetCompletedProcesses(0);
    co_yield FirebaseManager::InitFirebaseApp();

    // Builds the model (the device, then the server services) and waits for the web service's pull
    // of the server's overrides and multipliers, 5 s at most.
    SetCompletedProcesses(1);
    SetOwnedModel(std::make_unique<kor::Model>(_httpClient, _paymentOrders, _videoPlugin));
    kor::Model& model = *Model();
    co_yield model.GameServer().WebService().SyncWithServer(WebServiceTimeoutSeconds);
    // Whether the save holds another web-service user id than the device (reported once).
    UserIdLogger::Log();

    // The cloud save's start-up pull (10 s at most), once the backend's own sign-in at start has
    // answered (10 s at most; nothing to wait for when nothing signs in). Three processes.
    SetCompletedProcesses(_completedProcesses + 1);
    GameSparksServer& backend = model.GameServer().GameSparksServer();
    while (backend.AuthenticationController() != nullptr && !backend.HasSynced()) co_yield engine::NextFrame();
    SetCompletedProcesses(_completedProcesses + 1);
    co_yield backend.CloudStorage().SyncWithServer();
    SetCompletedProcesses(_completedProcesses + 1);

    // From here every change of the backend account pulls the cloud save again. The analytics
    // facade hears the notifications setting; nothing is waited for.
    backend.CloudStorage().EnablePullOnAuthenticationChange();
    Analytics::SetNotificationsEnabled(model.Device().Settings().NotificationsEnabled());
    SetCompletedProcesses(5);

    // Waits at most 2 s of real time for the trusted clock to be confirmed by the game server (not
    // at all when it is already).
    if (AntiCheatDateTime::LastConfirmedTimestampSource() != TimestampSource::Server) {
        const double end = engine::Time::RealtimeSinceStartup() + ServerTimeWaitSeconds;
        ConfirmationSubscription subscription(
            [this](TimestampSource source) { _serverTimeConfirmed = source == TimestampSource::Server; });
        while (!_serverTimeConfirmed && engine::Time::RealtimeSinceStartup() < end) co_yield engine::NextFrame();
    }

    SetCompletedProcesses(TotalProcesses);
    Progress = 1.0f;
    HasCompleted = true;
}

}  // namespace kor
