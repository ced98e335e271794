// The icons above one grid tile or road agent: at most one per kind, of which only the one of
// highest priority is visible (on equal priority the one set first). Icons are created hidden from
// the kind's template in GridTileIconAssetCollection, through the overlay manager; none is visible
// while overlay interaction is off, and only those that show while tiles are hidden (the level)
// while the build mode hides the tiles.
#pragma once

#include <utility>
#include <vector>

#include "buildings/icons/GridTileIcon.h"
#include "buildings/icons/GridTileIconType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

class OverlayManager;

class GridTileIconManager : public engine::Component {
public:
    GridTileIconManager() { SetReceivesFrameCalls(false); }

    // Keeps the overlay manager (not owned; it outlives the island's tiles) and follows its
    // interaction switch and the build mode's tiles-hidden switch.
    void Initialize(OverlayManager* overlayManager);

    // The icon of the kind, created (hidden) from its template when missing; none without a template
    // or overlay manager, or when the template's icon is not a T (logged).
    template <class T = GridTileIcon>
    T* SetIcon(GridTileIconType type) {
        GridTileIcon* icon = FindOrCreate(type);
        if (icon == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(icon);
        if (typed == nullptr) LogWrongClass(type);
        return typed;
    }
    // Takes the kind's icon out, removes it (with its animation) and shows the next best; nothing when
    // none is set.
    void RemoveIcon(GridTileIconType type);
    // Whether an icon of the kind is set, visible or not.
    bool IsShowingIcon(GridTileIconType type) const;
    // The icon of the kind, or none.
    GridTileIcon* GetIcon(GridTileIconType type) const;
    // The icon chosen to be visible, or none.
    GridTileIcon* CurrentIcon() const { return _currentIcon.Get(); }

    // Shows the chosen icon when it may show; hides it with its animation. Owners call these when the
    // tile is picked up for moving and placed again.
    void ShowIcon();
    void HideIcon();

protected:
    void OnDestroy() override;

private:
    GridTileIcon* FindOrCreate(GridTileIconType type);
    void RefreshCurrentIcon();
    bool CanShowIcon(const GridTileIcon* icon) const;
    void PutAway(GridTileIcon& icon);
    void OnInteractionEnabledChanged(bool enabled);
    void OnTilesHiddenChanged(bool hidden);
    static void LogWrongClass(GridTileIconType type);

    engine::Handle<OverlayManager> _overlayManager;
    // In the order the icons were set.
    std::vector<std::pair<GridTileIconType, engine::Handle<GridTileIcon>>> _icons;
    engine::Handle<GridTileIcon> _currentIcon;
    bool _followsBuilder = false;
};

}  // namespace kor
