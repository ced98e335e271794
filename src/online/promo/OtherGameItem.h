// One entry of the social menu's other-games list: the game's banner, whole, as a button that opens
// the game's store page.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "online/promo/BrightcoGame.h"

namespace kor {

class OtherGameItem final : public engine::Component {
public:
    static constexpr float Width = 880;
    static constexpr float Height = 220;

    OtherGameItem() { SetReceivesFrameCalls(false); }

    // Builds an entry (not yet initialised) under the list's content, `index` entries from the top.
    static OtherGameItem& Create(engine::GameObject& content, const std::string& name, int index, float spacing);

    // Shows the game's banner texture (kept alive by the game) as a sprite pivoted at its centre.
    void Initialize(BrightcoGamePtr game);
    void OnDownloadButtonClick() const;

    const BrightcoGame* Game() const { return _game.get(); }
    const engine::Sprite* ShownSprite() const { return _sprite.get(); }

private:
    engine::Handle<engine::Image> _gameImage;
    BrightcoGamePtr _game;
    std::unique_ptr<engine::Sprite> _sprite;
};

}  // namespace kor
