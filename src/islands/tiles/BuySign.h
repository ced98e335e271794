// The sign that stands on a land block the player can buy: a tap on it opens the buy popup of its
// block. On water it shows its water picture.
#pragma once

#include "engine/events/EventHandlers.h"
#include "islands/tiles/GridTile.h"

namespace engine {
class Sprite;
}

namespace kor {

class ExpansionBlock;

class BuySign final : public GridTile, public engine::IPointerClickHandler {
public:
    // Template side (not owned): the pictures on land and on water.
    void SetSprites(const engine::Sprite* landSprite, const engine::Sprite* waterSprite) {
        _landSprite = landSprite;
        _waterSprite = waterSprite;
    }

    // Binds the sign to its block (not owned; the block's island owns both) and picks its picture by
    // the surface of its anchor cell.
    void Initialize(ExpansionBlock& expansionBlock);
    ExpansionBlock* Block() const { return _expansionBlock; }

    // Requests the buy popup of the block.
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    const engine::Sprite* _landSprite = nullptr;   // not owned
    const engine::Sprite* _waterSprite = nullptr;  // not owned
    ExpansionBlock* _expansionBlock = nullptr;     // not owned
};

}  // namespace kor
