/*
 * Dresses one strip entry from the game it is given, reading the installed state once so that tint
 * and badge agree.
 */
#include "online/promo/MoreGamesIcon.h"

#include <utility>

namespace kor {

void MoreGamesIcon::Initialize(BrightcoGamePtr game) {
    _item = std::move(game);
    if (!_item) return;
    const bool installed = _item->IsInstalled();
    if (engine::Image* icon = _icon.Get()) {
        _iconSprite = _item->AppIcon() ? engine::Sprite::Create(_item->AppIcon(), {0.5f, 0.5f}) : nullptr;
        // The image gets a bare pointer, so _iconSprite must stay alive while it is shown.
        icon->SetSprite(_iconSprite.get());
        icon->SetColor(installed ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : engine::Color{1, 1, 1, 1});
    }
    if (engine::Image* badge = _badge.Get()) badge->SetSprite(installed ? _installedBadge : _notInstalledBadge);
}

void MoreGamesIcon::OnIconClicked() {
    if (_item) _item->OpenInAppStore();
}

}  // namespace kor
