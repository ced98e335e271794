// The request of the buy popup of one land block: queued, dismissable, over the modal background,
// keeping the level, balance and city bars in sight. It names the block by its island's expansions
// and its block coordinates, so an answer that comes after the island has gone finds no block
// rather than a dangling one.
#pragma once

#include "engine/core/Handle.h"
#include "foundation/config/tiles/GridIndex.h"
#include "islands/ExpansionBlock.h"
#include "islands/KorExpansions.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class BuyExpansionPopup;

class BuyExpansionPopupRequest final : public PopupRequest {
public:
    explicit BuyExpansionPopupRequest(const ExpansionBlock& block)
        : PopupRequest(kor::PopupType::Of<BuyExpansionPopup>(), /*enqueue=*/true, /*dismissable=*/true,
                       /*showModalBackground=*/true, /*firstInQueue=*/false, DefaultHiddenHudRegion),
          _expansions(block.Owner()),
          _blockIndex(block.U(), block.V()) {}

    // The block, or none once its island has gone.
    ExpansionBlock* Block() const {
        KorExpansions* expansions = _expansions.Get();
        return expansions != nullptr ? expansions->GetBlock(_blockIndex.u, _blockIndex.v) : nullptr;
    }
    const engine::Handle<KorExpansions>& Expansions() const { return _expansions; }
    GridIndex BlockIndex() const { return _blockIndex; }

private:
    engine::Handle<KorExpansions> _expansions;
    GridIndex _blockIndex;
};

}  // namespace kor
