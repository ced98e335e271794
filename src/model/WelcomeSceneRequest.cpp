#include "model/WelcomeSceneRequest.h"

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
}

engine::Routine WelcomeSceneRequest::LoadDuringSceneSwitch() {
    SetCompletedProcesses(0);
    co_yield FirebaseManager::InitFirebaseApp();

    SetCompletedProcesses(1);
    SetOwnedModel(std::make_unique<kor::Model>(_httpClient));
    kor::Model& model = *Model();
    co_yield model.GameServer().WebService().SyncWithServer(WebServiceTimeoutSeconds);

    // The user-id report and the cloud-save synchronisation (online services) belong here.
    SetCompletedProcesses(_completedProcesses + 1);
    SetCompletedProcesses(_completedProcesses + 1);
    SetCompletedProcesses(_completedProcesses + 1);

    Analytics::SetNotificationsEnabled(model.Device().Settings().NotificationsEnabled());
    SetCompletedProcesses(5);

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
