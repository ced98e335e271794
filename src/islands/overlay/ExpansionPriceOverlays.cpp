/*
 * Keeps a map from land block to anchor object in step with the blocks' state. Initialize shows
 * the blocks that can be bought at the start; after that both expansion events lead to
 * OnCanUnlockChanged, which reads the block's present state and calls Show or Hide. Show puts an
 * anchor at the block's middle and requests a label for it, and Hide destroys the anchor. Either
 * may be repeated for a block without further effect.
 */
#include "islands/overlay/ExpansionPriceOverlays.h"

#include "engine/core/GameObject.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "currency/CurrenciesText.h"
#include "islands/ExpansionBlock.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"
#include "presentation/hud/OverlayManager.h"
#include "localization/Localization.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

void ExpansionPriceOverlays::Initialize(KorExpansions& expansions, IsometricGrid& grid, OverlayManager& overlayManager) {
    _expansions = &expansions;
    _grid = &grid;
    _overlayManager = &overlayManager;
    // The handles are set before this loop because Show does nothing without the grid and the
    // overlay manager.
    for (ExpansionBlock* block : expansions.AllBlocks()) {
        if (block->CanUnlock()) Show(*block);
    }
    expansions.ExpansionCanUnlockChangedEvent +=
        Callback<void(ExpansionBlock&)>::Bind(this, &ExpansionPriceOverlays::OnCanUnlockChanged);
    expansions.ExpansionUnlockedEvent +=
        Callback<void(ExpansionBlock&)>::Bind(this, &ExpansionPriceOverlays::OnCanUnlockChanged);
}

void ExpansionPriceOverlays::OnDestroy() {
    if (KorExpansions* expansions = _expansions.Get()) {
        expansions->ExpansionCanUnlockChangedEvent -=
            Callback<void(ExpansionBlock&)>::Bind(this, &ExpansionPriceOverlays::OnCanUnlockChanged);
        expansions->ExpansionUnlockedEvent -=
            Callback<void(ExpansionBlock&)>::Bind(this, &ExpansionPriceOverlays::OnCanUnlockChanged);
    }
}

void ExpansionPriceOverlays::OnCanUnlockChanged(ExpansionBlock& block) {
    // Unlocked is tested as well, so a bought block loses its price even if it still reports that
    // it can be unlocked.
    if (block.CanUnlock() && !block.Unlocked()) {
        Show(block);
    } else {
        Hide(block);
    }
}

void ExpansionPriceOverlays::Show(ExpansionBlock& block) {
    OverlayManager* overlays = _overlayManager.Get();
    IsometricGrid* grid = _grid.Get();
    if (overlays == nullptr || grid == nullptr || _anchors.contains(&block)) return;
    // The float factor keeps half cells: origin (8, 4) with size 5 by 4 gives the middle (10.5,
    // 6).
    const GridPoint middle(block.Origin().u + block.Size().u * 0.5f, block.Origin().v + block.Size().v * 0.5f);
    const engine::Vector3 world = grid->GetWorldPositionForGridPoint(middle);
    engine::GameObject& anchor = engine::GameObject::Create("Block" + block.Origin().ToString(), GetTransform());
    anchor.GetTransform().SetPosition({world.x, world.y, 0});
    // A box one cell wide: the price sits over the block's middle.
    anchor.AddComponent<engine::BoxCollider2D>().SetSize({IsometricGrid::ElementSize.x, IsometricGrid::ElementSize.y});
    _anchors[&block] = &anchor;
    // The text is made once, when the price appears. A later event for a block already shown stops
    // at the test above and does not rebuild it.
    const std::string text = CurrenciesText::LocalizedString(block.Price())->Translate();
    // The text is captured by value, so the template does not depend on this function's locals
    // whenever it is run.
    overlays->CreateOverlay(anchor, OverlayTemplate{"PriceOverlay", [text](engine::GameObject& object) {
                                                        auto& rect = object.AddComponent<engine::RectTransform>();
                                                        rect.SetSizeDelta({260, 40});
                                                        kit::Label::AddTo(object, 22, engine::TextAnchor::MiddleCenter,
                                                                          kit::Palette::White)
                                                            .SetText(text);
                                                    }});
}

void ExpansionPriceOverlays::Hide(const ExpansionBlock& block) {
    auto it = _anchors.find(&block);
    if (it == _anchors.end()) return;
    if (engine::GameObject* anchor = it->second.Get()) engine::Object::Destroy(*anchor);
    // The entry goes even when its anchor no longer exists, otherwise Show would never make a new
    // one for this block.
    _anchors.erase(it);
}

}  // namespace kor
