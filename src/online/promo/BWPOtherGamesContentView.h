// The social menu's other-games tab: the maker's games that are not installed, each shown by its
// banner, in the cross-promotion list's order; a game whose banner did not arrive is left out. The
// list is asked for once, when the menu initialises its views. While the tab shows, the frame rate
// is unlimited, so the list scrolls smoothly.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "online/promo/CrossPromo.h"
#include "online/social/BWPMenuContentView.h"

namespace kor {

class OtherGameItem;

class BWPOtherGamesContentView final : public BWPMenuContentView {
public:
    static constexpr float Spacing = 24;

    // Builds the tab's view under the menu's content area.
    static BWPOtherGamesContentView& Create(engine::GameObject& contentArea);

    // The process's cross promotion (not owned; it outlives the scene), set by the composition root
    // before the menu initialises. Without it the list stays empty.
    void SetCrossPromo(CrossPromo* crossPromo) { _crossPromo = crossPromo; }

    BWPMenuTab Tab() const override { return BWPMenuTab::OtherGames; }
    ILocalizedStringPtr HeaderText() const override;
    void Initialize(BWPMenuPopup& popup, Model* model) override;
    void Open() override;
    void Close() override;

    // One entry per game that is not installed and has its banner, named by its position in the
    // list ("00", "01", ...); then the list shows its top.
    void PopulateGrid(const CrossPromo::GameList& games);
    const std::vector<OtherGameItem*>& Items() const { return _items; }
    engine::ScrollRect* Scroll() const { return _scrollRect.Get(); }

protected:
    void OnDestroy() override;

private:
    void ReleaseFrameRate();

    engine::Handle<engine::RectTransform> _scrollRectTransform;
    engine::Handle<engine::ScrollRect> _scrollRect;
    std::vector<OtherGameItem*> _items;  // children of the scroll content
    CrossPromo* _crossPromo = nullptr;   // not owned
    bool _fpsRequested = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
