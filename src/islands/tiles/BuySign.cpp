/*
 * Picks the sign's picture when it is bound to a block and turns a tap into a popup request for
 * that block.
 */
#include "islands/tiles/BuySign.h"

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "islands/ExpansionBlock.h"
#include "islands/expansions/BuyExpansionPopupRequest.h"
#include "islands/grid/GridElement.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void BuySign::Initialize(ExpansionBlock& expansionBlock) {
    _expansionBlock = &expansionBlock;
    const GridElement* cell = Element();
    // A sign without a cell counts as standing on land.
    const bool onWater = cell != nullptr && cell->Type() == SurfaceType::Water;
    const engine::Sprite* sprite = onWater ? _waterSprite : _landSprite;
    GridTileSpriteRenderer* renderer = GetGridTileSpriteRenderer();
    // Without a sprite for the surface the picture already on the renderer stays.
    if (sprite != nullptr && renderer != nullptr && renderer->SpriteRenderer() != nullptr)
        renderer->SpriteRenderer()->SetSprite(sprite);
}

void BuySign::OnPointerClick(engine::PointerEventData&) {
    // A tap before Initialize has bound a block does nothing.
    if (_expansionBlock == nullptr || Context().popupManager == nullptr) return;
    Context().popupManager->RequestPopup(std::make_shared<BuyExpansionPopupRequest>(*_expansionBlock));
}

}  // namespace kor
