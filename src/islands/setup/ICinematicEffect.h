// The cover that hides the island while islands are swapped: shown (animated or at once) before the
// old island goes, hidden once the new one stands. The islands view waits while it animates.
#pragma once

namespace kor {

class ICinematicEffect {
public:
    virtual ~ICinematicEffect() = default;

    // Covers the screen over its animation; scaleUp chooses the growing picture over the shrinking.
    virtual void ShowAnimated(bool scaleUp) = 0;
    virtual void ShowInstant() = 0;
    virtual void HideAnimated(bool scaleUp) = 0;
    virtual void HideInstant() = 0;
    // True while a show or hide animation runs.
    virtual bool IsAnimating() const = 0;
};

}  // namespace kor
