/*
 * Holds the discount badge and the timed effects that the offer contents combine into their
 * entrance. The routines advance once a frame, look their object up again each time and finish on
 * the exact end value, so a destroyed object is skipped and a long frame can't leave an effect
 * half done.
 */
#include "events/offers/OneTimeOfferPopupContentBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace kor {

std::string OneTimeOfferPopupContentBase::DiscountText(float discount) {
    // Rounds instead of truncating: 0.35 as a float times 100 is slightly under 35 and would
    // otherwise read 34.
    const long percent = std::lround(static_cast<double>(discount) * 100.0);
    return "-" + std::to_string(percent) + "%";
}

bool OneTimeOfferPopupContentBase::BadgeShown() const {
    const engine::GameObject* badge = _badge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

std::string OneTimeOfferPopupContentBase::BadgeText() const {
    const engine::Text* text = _badgeText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

void OneTimeOfferPopupContentBase::SetBadgeText(float discount) {
    if (engine::Text* text = _badgeText.Get()) text->SetText(DiscountText(discount));
}

void OneTimeOfferPopupContentBase::ShowBadge(bool shown) {
    if (engine::GameObject* badge = _badge.Get()) {
        badge->SetActive(shown);
        // Restores full size, since a PopBadge stopped midway leaves the badge at some other
        // scale.
        badge->GetTransform().SetLocalScale({1, 1, 1});
    }
}

engine::Routine OneTimeOfferPopupContentBase::PopBadge() {
    for (float t = 0; t < BadgePopSeconds; t += engine::Time::DeltaTime()) {
        // A little past its size, then back.
        const float k = t / BadgePopSeconds;
        // Rises to 1.2 over the first 70% of the time, then falls back to 1: k = 0.35 gives 0.6,
        // 0.7 gives 1.2 and 0.85 gives 1.1.
        const float scale = k < 0.7f ? 1.2f * k / 0.7f : 1.2f - 0.2f * (k - 0.7f) / 0.3f;
        if (engine::GameObject* badge = _badge.Get()) badge->GetTransform().SetLocalScale({scale, scale, 1});
        co_yield engine::NextFrame();
    }
    if (engine::GameObject* badge = _badge.Get()) badge->GetTransform().SetLocalScale({1, 1, 1});
}

engine::Routine OneTimeOfferPopupContentBase::Strike(engine::Handle<engine::Image> line) {
    if (engine::Image* image = line.Get()) image->GetGameObject().SetActive(true);
    for (float t = 0; t < StrikeSeconds; t += engine::Time::DeltaTime()) {
        if (engine::Image* image = line.Get()) image->SetFillAmount(std::clamp(t / StrikeSeconds, 0.0f, 1.0f));
        co_yield engine::NextFrame();
    }
    if (engine::Image* image = line.Get()) image->SetFillAmount(1.0f);
}

void OneTimeOfferPopupContentBase::ResetStrike(engine::Image* line) {
    if (line == nullptr) return;
    line->SetFillAmount(0.0f);
    line->GetGameObject().SetActive(false);
}

}  // namespace kor
