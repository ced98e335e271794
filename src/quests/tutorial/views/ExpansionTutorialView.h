// Shows the expansion tutorial: four texts, then the pointer on the buy sign of its land block (the
// island's camera held there), then on the buy-with-gold button of the purchase popup, and the
// closing text. It follows the unlocks of the shown island's land and moves the tutorial on.
#pragma once

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"

namespace kor {

class BuyExpansionPopup;
class ExpansionBlock;
class ExpansionTutorial;
class KorExpansions;

class ExpansionTutorialView final : public TutorialView {
public:
    // Set up with the scene: the purchase popup (not owned; none: nothing is pointed at inside it).
    void SetBuyExpansionPopup(BuyExpansionPopup* buyExpansionPopup) { _buyExpansionPopup = buyExpansionPopup; }
    void Deinitialize() override;

    bool CanShow() const override;

protected:
    void Show() override;
    void Hide() override;
    void OnIslandChanged(IsometricIsland* isometricIsland) override;

private:
    ExpansionTutorial* Tutorial() const;
    void Unsubscribe();
    void OnExpansionUnlocked(ExpansionBlock& block);

    engine::Handle<BuyExpansionPopup> _buyExpansionPopup;
    engine::Handle<KorExpansions> _subscribedExpansions;
};

}  // namespace kor
