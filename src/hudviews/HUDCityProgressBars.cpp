/*
 * Computes the fill and label of the happiness, population and jobs bars from five figures
 * supplied by the derived class. Each update reads the figures afresh and skips a bar whose handle
 * gives null, so the updates do not depend on each other's order.
 */
#include "hudviews/HUDCityProgressBars.h"

#include <algorithm>

#include "localization/Localization.h"

namespace kor {

namespace {

// numerator / divisor, 0 when the divisor is 0 (a city without housing or jobs has empty bars).
float Fraction(std::int32_t numerator, std::int32_t divisor) {
    if (divisor == 0) return 0.0f;
    // Converted before dividing, since integer division would turn 3 of 4 into 0 instead of 0.75.
    return static_cast<float>(numerator) / static_cast<float>(divisor);
}

ILocalizedStringPtr OfTotal(std::int32_t value, std::int32_t total) {
    return Localization::Concat({Localization::Integer(value), Localization::Literal("/"), Localization::Integer(total)});
}

}  // namespace

std::int32_t HUDCityProgressBars::Maximum() const {
    return std::max({Housing(), Jobs(), Happiness(), Population()});
}

float HUDCityProgressBars::HappinessRatio(std::int32_t happiness, std::int32_t housing) {
    if (housing == 0) return 1.0f;
    return std::max(0.0f, static_cast<float>(happiness) / static_cast<float>(housing));
}

const engine::Sprite* HUDCityProgressBars::HappinessSprite(float ratio) const {
    // Both limits belong to medium: with 100 housing, happiness 75 to 100 is medium and 101 is
    // high.
    if (ratio < 0.75f) return _happinessLowSprite;
    if (ratio > 1.0f) return _happinessHighSprite;
    return _happinessMediumSprite;
}

void HUDCityProgressBars::UpdateHappiness() {
    const std::int32_t maximum = Maximum();
    // Fill and label use different divisors: with happiness 50, housing 40, population 30 and jobs
    // 100, the bar fills to 50/100 while the label gets 50/40 = 1.25.
    const float progress = maximum == 0 ? 0.0f : std::min(1.0f, Fraction(Happiness(), maximum));
    const float ratio = HappinessRatio(Happiness(), Housing());
    if (HUDProgressBar* bar = _happinessProgressBar.Get()) bar->UpdateProgress(progress, Localization::Percentage(ratio, 0));
    if (engine::Image* image = _happinessImage.Get()) {
        if (const engine::Sprite* sprite = HappinessSprite(ratio)) image->SetSprite(sprite);
    }
}

void HUDCityProgressBars::UpdatePopulation() {
    // Housing can be 0 while jobs keep the maximum above 0; Fraction covers that case.
    const float progress = Maximum() == 0 ? 0.0f : Fraction(Population(), Housing());
    if (HUDProgressBar* bar = _populationProgressBar.Get()) bar->UpdateProgress(progress, OfTotal(Population(), Housing()));
}

void HUDCityProgressBars::UpdateJobs() {
    const float progress = Maximum() == 0 ? 0.0f : Fraction(Employees(), Jobs());
    if (HUDProgressBar* bar = _jobsProgressBar.Get()) bar->UpdateProgress(progress, OfTotal(Employees(), Jobs()));
}

}  // namespace kor
