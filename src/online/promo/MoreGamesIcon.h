// One game of the welcome strip: its app icon (grey when the game is installed) with the installed
// or the not-installed badge; a tap opens its page in the app store.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "online/promo/BrightcoGame.h"

namespace kor {

class MoreGamesIcon final : public engine::Component {
public:
    // Scene-side parts (not owned): the icon, the badge, and the badges' pictures.
    void SetParts(engine::Image* icon, engine::Image* badge, const engine::Sprite* notInstalledBadge,
                  const engine::Sprite* installedBadge) {
        _icon = icon;
        _badge = badge;
        _notInstalledBadge = notInstalledBadge;
        _installedBadge = installedBadge;
    }

    void Initialize(BrightcoGamePtr game);
    void OnIconClicked();

    const BrightcoGame* Item() const { return _item.get(); }

private:
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Image> _badge;
    const engine::Sprite* _notInstalledBadge = nullptr;  // not owned
    const engine::Sprite* _installedBadge = nullptr;     // not owned
    BrightcoGamePtr _item;
    std::unique_ptr<engine::Sprite> _iconSprite;  // of the game's icon texture, which the game owns
};

}  // namespace kor
