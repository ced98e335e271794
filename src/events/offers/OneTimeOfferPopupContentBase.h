// What the one-time offer popup shows of one offer kind: the discount badge shared by both kinds,
// and the kind's own way of bringing its prices in and stopping that again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kor {

class OneTimeOfferPopupContentBase : public engine::Component {
public:
    static constexpr float StrikeSeconds = 0.3f;
    static constexpr float BadgePopSeconds = 0.25f;

    // The badge's text for a discount given as a fraction: 0.35 reads "-35%".
    static std::string DiscountText(float discount);

    void SetBadge(engine::GameObject* badge, engine::Text* text) {
        _badge = badge;
        _badgeText = text;
    }

    // Plays the content's entrance; the popup runs it once its star has played.
    virtual engine::Routine AnimateInRoutine() = 0;
    // Puts every animation back to its start.
    virtual void StopAnimation() = 0;

    bool BadgeShown() const;
    std::string BadgeText() const;

protected:
    void SetBadgeText(float discount);
    void ShowBadge(bool shown);
    // Grows the badge from nothing to its size.
    engine::Routine PopBadge();
    // Draws a strike-through line across a price, from its start to its end (a filled image).
    static engine::Routine Strike(engine::Handle<engine::Image> line);
    static void ResetStrike(engine::Image* line);

private:
    engine::Handle<engine::GameObject> _badge;
    engine::Handle<engine::Text> _badgeText;
};

}  // namespace kor
