/*
 * Builds the scrolling list of other games and fills it when the cross promotion answers. Create
 * makes the empty list, Initialize asks for the games, and PopulateGrid adds an item for each
 * usable one. The answer can come after the view is destroyed, so a liveness token guards it.
 * Opening and closing the tab push and pop one request for an unlimited frame rate.
 */
#include "online/promo/BWPOtherGamesContentView.h"

#include <string>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/utilities/FPSLimiter.h"
#include "localization/Localization.h"
#include "online/promo/OtherGameItem.h"
#include "online/social/BWPMenuPopup.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/VerticalScroll.h"

namespace kor {

BWPOtherGamesContentView& BWPOtherGamesContentView::Create(engine::GameObject& contentArea) {
    engine::GameObject& root = kit::Element::Create("OtherGamesContent", contentArea, {0, 0}, {1, 1}).GetGameObject();
    auto& view = root.AddComponent<BWPOtherGamesContentView>();
    engine::RectTransform& window = kit::Element::Create("Window", root, {0, 0}, {1, 1});
    const kit::VerticalScroll scrolling = kit::VerticalScroll::In(window);
    engine::RectTransform& list = *scrolling.List;
    engine::ScrollRect& scroll = *scrolling.Scroll;
    view._scrollRectTransform = &list;
    view._scrollRect = &scroll;
    return view;
}

ILocalizedStringPtr BWPOtherGamesContentView::HeaderText() const {
    return Localization::Key(BWPMenuPopup::HeaderKey(Tab()));
}

void BWPOtherGamesContentView::Initialize(BWPMenuPopup& popup, Model* model) {
    BWPMenuContentView::Initialize(popup, model);
    if (_crossPromo == nullptr) return;
    // OnDestroy resets the shared token, which makes this weak copy expire. The callback tests it
    // before it touches the captured this.
    const std::weak_ptr<bool> alive = _alive;
    _crossPromo->GetOtherGamesList(
        false,
        [this, alive](CrossPromo::GameList games) {
            if (!alive.expired()) PopulateGrid(games);
        },
        true);
}

void BWPOtherGamesContentView::PopulateGrid(const CrossPromo::GameList& games) {
    engine::RectTransform* content = _scrollRectTransform.Get();
    if (content == nullptr) return;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const BrightcoGamePtr& game = games[i];
        if (!game || game->IsInstalled() || game->BannerImage() == nullptr) continue;
        // At least two digits: "00", "01", ... "10", "100".
        const std::string name = (i < 10 ? "0" : "") + std::to_string(i);
        // The name uses the position in the full list, the placement the number of items so far.
        // If the second of three games is skipped, "00" and "02" take places 0 and 1 without a
        // gap.
        OtherGameItem& item = OtherGameItem::Create(content->GetGameObject(), name, static_cast<int>(_items.size()), Spacing);
        item.Initialize(game);
        _items.push_back(&item);
    }
    // The last item has no spacing below it; an empty list gets height 0 instead of a negative
    // one.
    const float height = _items.empty() ? 0 : _items.size() * (OtherGameItem::Height + Spacing) - Spacing;
    content->SetSizeDelta({0, height});
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void BWPOtherGamesContentView::Open() {
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
    // The flag keeps a repeated Open from pushing a second request, since only one is popped.
    if (!_fpsRequested && FPSLimiter::IsAvailable()) {
        FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        _fpsRequested = true;
    }
}

void BWPOtherGamesContentView::Close() { ReleaseFrameRate(); }

void BWPOtherGamesContentView::ReleaseFrameRate() {
    if (_fpsRequested && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _fpsRequested = false;
}

void BWPOtherGamesContentView::OnDestroy() {
    // Covers a view destroyed while its tab is still open.
    ReleaseFrameRate();
    _alive.reset();
    BWPMenuContentView::OnDestroy();
}

}  // namespace kor
