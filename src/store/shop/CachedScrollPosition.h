// Where a tab of the shop was scrolled when the player left it: the width of its content then and
// the horizontal position (0 the start, 1 the end). Coming back to content of another width keeps the
// same distance from the start in content units, as far as the new content allows.
#pragma once

namespace kor {

struct CachedScrollPosition {
    float ContentWidth = 0;
    float NormalizedHorizontalPosition = 0;

    // The normalized position to restore on content `currentWidth` wide; 0 for content without width.
    float RestoredPosition(float currentWidth) const {
        if (currentWidth <= 0) return 0;
        return ContentWidth / currentWidth * NormalizedHorizontalPosition;
    }
};

}  // namespace kor
