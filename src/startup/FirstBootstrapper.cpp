/*
 * Turns the screen's sleep off, starts the exception reporter if one was set, and only then
 * requests the welcome scene, so the reporter is initialised before loading is asked for.
 */
#include "startup/FirstBootstrapper.h"

#include <memory>

#include "engine/core/Screen.h"
#include "foundation/loading/Loader.h"
#include "model/WelcomeSceneRequest.h"
#include "publisher/helper/PublisherRewardedVideoPlugin.h"
#include "publisher/payment/ThirdManager.h"

namespace kor {

void FirstBootstrapper::Start() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (ExceptionReporter* reporter = _exceptionReporter.Get()) reporter->Initialize();
    // The request receives the HTTP client as a borrowed pointer.
    Loader::LoadScene(std::make_unique<WelcomeSceneRequest>(_httpClient, &ThirdManager::Instance(),
                                                           &SDKHelp::PublisherRewardedVideoPlugin::Instance()));
}

}  // namespace kor
