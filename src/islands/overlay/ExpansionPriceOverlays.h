// Shows the price of every land block that can be bought now over the middle of the block, in the
// island's overlay layer; a block's price goes when it is bought (or can no longer be bought).
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

class ExpansionBlock;
class IsometricGrid;
class KorExpansions;
class OverlayManager;

class ExpansionPriceOverlays : public engine::Component {
public:
    ExpansionPriceOverlays() { SetReceivesFrameCalls(false); }

    // The collaborators are components of the island and its scene.
    void Initialize(KorExpansions& expansions, IsometricGrid& grid, OverlayManager& overlayManager);
    // Blocks whose price is shown.
    int Shown() const { return static_cast<int>(_anchors.size()); }

protected:
    void OnDestroy() override;

private:
    void OnCanUnlockChanged(ExpansionBlock& block);
    void Show(ExpansionBlock& block);
    void Hide(const ExpansionBlock& block);

    engine::Handle<KorExpansions> _expansions;
    engine::Handle<IsometricGrid> _grid;
    engine::Handle<OverlayManager> _overlayManager;
    // The object over each block's middle that its price follows (children of this object).
    std::map<const ExpansionBlock*, engine::Handle<engine::GameObject>> _anchors;
};

}  // namespace kor
