// The welcome scene's bootstrapper: takes the model from the welcome request and initialises the
// scene's audio, welcome view, strip of the maker's other games and session services with it; forwards pause and quit to the autosaver
// and the session restarter, and on quit releases the model after the quit save.
#pragma once

#include "engine/core/Handle.h"
#include "startup/ModelSceneBootstrapper.h"
#include "online/promo/CrossSellingController.h"
#include "publisher/WelcomeView.h"

namespace kor {

class WelcomeBootstrapper final : public ModelSceneBootstrapper {
public:
    // Scene-side reference (not owned); the shared ones are set through ModelSceneBootstrapper.
    void SetWelcomeView(WelcomeView* welcomeView) { _welcomeView = welcomeView; }
    void SetCrossSelling(CrossSellingController* crossSelling) { _crossSelling = crossSelling; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Handle<WelcomeView> _welcomeView;
    engine::Handle<CrossSellingController> _crossSelling;
};

}  // namespace kor
