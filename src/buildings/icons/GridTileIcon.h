// An icon above a grid tile: an overlay with a priority (larger wins) that its tile's
// GridTileIconManager shows or hides. Showing plays the overlay's show animation forwards, hiding
// plays it backwards and then deactivates the icon, which stays set; an icon without an animation
// appears and disappears at once.
#pragma once

#include <cstdint>

#include "presentation/hud/Overlay.h"

namespace kor {

class GridTileIcon : public Overlay {
public:
    // The priority of the icon's kind, set on its template.
    void SetPriority(std::int32_t priority) { _priority = priority; }
    std::int32_t Priority() const { return _priority; }

    // Shown (or on its way in).
    bool IsShowing() const { return _isShowing; }
    // Whether the icon may show while the build mode hides the tiles.
    virtual bool ShowWhileTilesHidden() const { return false; }

    // Activates the object and plays the animation forwards; nothing while showing.
    void Show() override;
    // Plays the animation backwards, then OnIconHidden; nothing while hidden.
    virtual void Hide();
    // Hidden at once, without the animation.
    void HideInstant();
    // Deactivates the object (the icon stays set).
    virtual void OnIconHidden();
    // Drops a pending hide, then the overlay's stop (a pending show or removal dropped too).
    void TryStopTweener() override;

private:
    void OnHideFinished(tweening::Tweener& tweener);

    std::int32_t _priority = 0;
    bool _isShowing = true;  // a new icon counts as showing until it is hidden
};

}  // namespace kor
