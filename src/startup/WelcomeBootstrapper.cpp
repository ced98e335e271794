#include "startup/WelcomeBootstrapper.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "foundation/loading/Loader.h"
#include "model/Model.h"
#include "model/WelcomeSceneRequest.h"
#include "online/cloud/WelcomeSceneCloudSaveResolver.h"
#include "publisher/MyGameSever.h"

namespace kor {

void WelcomeBootstrapper::Start() {
    kor::Model* taken = TakeModelFrom(dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest()));
    if (taken == nullptr) return;
    kor::Model& model = *taken;
    // Every save of this model after the publisher's login marks the local save as newer than the
    // server's, until an upload of it succeeds.
    model.SetSerializeListener([] { MyGameSever::Instance().OnSaving(); });
    if (AudioManager* audio = GetAudioManager()) audio->Initialize(model.Device().Settings());
    if (WelcomeView* view = _welcomeView.Get()) view->Initialize(model, GetSceneLoader());
    // The strip of the maker's other games shows one of them once its list and icon have arrived.
    if (CrossSellingController* crossSelling = _crossSelling.Get()) crossSelling->Initialize(model.GameServer().CrossPromo());
    if (SessionRestarter* restarter = GetSessionRestarter()) restarter->Initialize(model, GetSceneLoader());
    if (AutoSaver* autoSaver = GetAutoSaver()) autoSaver->Initialize();
    engine::Log::Info("Welcome scene initialised");
    // After the other views: applies the start-up pull's decision, or leaves it to the game scene.
    GetGameObject().AddComponent<WelcomeSceneCloudSaveResolver>().Initialize(
        model.GameServer().GameSparksServer().CloudStorage(), [&model] { model.StartGame(); });
}

void WelcomeBootstrapper::OnApplicationPause(bool paused) {
    if (Model() == nullptr) return;
    if (AutoSaver* autoSaver = GetAutoSaver()) autoSaver->ApplicationPause(paused);
    if (SessionRestarter* restarter = GetSessionRestarter()) restarter->ApplicationPause(paused);
    if (paused) engine::Preferences::Save();
}

void WelcomeBootstrapper::OnApplicationQuit() { SaveAndReleaseModel(); }

}  // namespace kor
