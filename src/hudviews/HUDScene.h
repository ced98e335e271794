// Builds the main heads-up display of the game scene: the level badge and the cash and gold counters
// top left (the "StatusPanel") with the token counter under them, the city bars beside them, the quests button below them, the
// minigames button bottom left and the leaderboards and social buttons bottom right (those four for
// the features the game has), the magnifying-glass and upgrades switches top right, each in its region; the visiting heads-up display beside it with the controller that switches between the two;
// and the currency animator with the flying icons of the currencies that have a counter.
#pragma once

#include "engine/core/GameObject.h"
#include "presentation/hud/CurrencyAnimator.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "hudviews/HUDController.h"
#include "hudviews/HUDLevelView.h"
#include "hudviews/HUDView.h"
#include "hudviews/VisitingHUDView.h"

namespace kor {

class FishingEventButton;
class HUDCraneOffer;
class HUDFlyingStartDealButton;
class HUDKeyDealsButton;

class HUDScene {
public:
    struct Built {
        HUDView* View = nullptr;
        HUDLevelView* Level = nullptr;
        CurrencyAnimator* Animator = nullptr;
        VisitingHUDView* VisitingView = nullptr;
        HUDController* Controller = nullptr;
        // The balances' region, which other counters of the display (the cranes) join.
        HUDRegion* CurrencyBarsRegion = nullptr;
        // The fishing event's button, beside the quests button (none without the feature).
        FishingEventButton* Fishing = nullptr;
        // The key-deals button and the crane offer's countdown (none without the features).
        HUDKeyDealsButton* KeyDeals = nullptr;
        HUDCraneOffer* CraneOffer = nullptr;
        HUDFlyingStartDealButton* FlyingStartDeal = nullptr;
    };

    // Which of the features around the city the game has: a button stands only for a feature that
    // exists, so no button opens nothing. The start-up says which are built.
    struct FeatureButtons {
        bool Quests = false;
        bool Minigames = false;
        bool Leaderboards = false;
        bool Social = false;
        bool Fishing = false;
        bool KeyDeals = false;
        bool CraneOffer = false;
        bool FlyingStartDeal = false;
    };

    HUDScene() = delete;

    // root: the main heads-up display's safe area (every widget of the main display lies under it,
    // so the controller hides them all by hiding it); canvas: its canvas, which takes the visiting
    // display (inactive) and the animator (drawn over the rest of the display). The regions are
    // added to the updater; the visiting display has an updater of its own.
    static Built Build(engine::GameObject& root, engine::GameObject& canvas, HUDRegionUpdater& regions,
                       const FeatureButtons& features);
    // The scene's pling templates, on a new object: the amount in the currency style, with the
    // currency's icon for currency plings; they pop in, rise and pop out.
    static void AddPlingTemplates();
};

}  // namespace kor
