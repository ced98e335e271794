// The number written on a building's upgrade sign: a decimal integer drawn in the island world, one
// digit picture per character, centred on its object and tinted with its face colour. The sign sits
// among the island's sprites and sorts with its building, so the number is drawn with sprites too
// rather than as interface text over every building.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kor {

class UpgradeSignLevelText : public engine::Component {
public:
    UpgradeSignLevelText() { SetReceivesFrameCalls(false); }

    // Template side: the pictures of 0 to 9 (not owned: the sprite library's; a missing one draws
    // as a gap) and the distance in world units from one digit's centre to the next.
    void SetDigitSprites(std::array<const engine::Sprite*, 10> digits, float advance);

    // Shows the text; only its digits are drawn.
    void SetText(std::string text);
    const std::string& Text() const { return _text; }
    void SetFaceColor(engine::Color color);
    engine::Color FaceColor() const { return _faceColor; }
    // Every digit is drawn at this order, on this sorting layer.
    void SetSortingOrder(int sortingOrder);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingLayerId(int layerId);

    // The digit renderers in use, left to right, for the checks of the sign.
    std::vector<const engine::SpriteRenderer*> DigitRenderers() const;

private:
    void Layout();

    std::array<const engine::Sprite*, 10> _digitSprites{};  // not owned
    float _advance = 0;
    std::string _text;
    engine::Color _faceColor;
    int _sortingOrder = 0;
    int _sortingLayerId = 0;
    // Children of this object, made as the text needs them and kept for the next text.
    std::vector<engine::Handle<engine::SpriteRenderer>> _digits;
    std::size_t _shown = 0;
};

}  // namespace kor
