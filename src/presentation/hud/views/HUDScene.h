// Builds the main heads-up display of the game scene: the level badge and the cash and gold counters
// top left (the "StatusPanel"), the city bars beside them, each in its region, and the currency
// animator with the flying icons of the currencies that have a counter.
#pragma once

#include "engine/core/GameObject.h"
#include "presentation/hud/CurrencyAnimator.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "presentation/hud/views/HUDView.h"

namespace kor {

class HUDScene {
public:
    struct Built {
        HUDView* View = nullptr;
        CurrencyAnimator* Animator = nullptr;
    };

    HUDScene() = delete;

    // root: the heads-up display's safe area; canvas: its canvas, which takes the animator (drawn
    // over the rest of the display). The regions are added to the updater.
    static Built Build(engine::GameObject& root, engine::GameObject& canvas, HUDRegionUpdater& regions);
    // The scene's pling templates, on a new object: the amount in the currency style, with the
    // currency's icon for currency plings; they pop in, rise and pop out.
    static void AddPlingTemplates();
};

}  // namespace kor
