// The three city bars of the heads-up display: happiness against housing (with a face for low,
// medium or high happiness), population against housing and employees against jobs. The values come
// from the concrete bars (the player's totals, or the island being visited).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "presentation/hud/HUDProgressBar.h"

namespace engine {
class Sprite;
}

namespace kor {

class HUDCityProgressBars : public engine::Component {
public:
    // Scene side (not owned).
    void SetBars(HUDProgressBar* happiness, HUDProgressBar* population, HUDProgressBar* jobs) {
        _happinessProgressBar = happiness;
        _populationProgressBar = population;
        _jobsProgressBar = jobs;
    }
    void SetHappinessImage(engine::Image* image, const engine::Sprite* low, const engine::Sprite* medium,
                           const engine::Sprite* high) {
        _happinessImage = image;
        _happinessLowSprite = low;
        _happinessMediumSprite = medium;
        _happinessHighSprite = high;
    }

    void UpdateHappiness();
    void UpdatePopulation();
    void UpdateJobs();

    // Happiness per housing, at least 0 (1 without housing), and the sprite the ratio shows.
    static float HappinessRatio(std::int32_t happiness, std::int32_t housing);
    const engine::Sprite* HappinessSprite(float ratio) const;

protected:
    HUDCityProgressBars() { SetReceivesFrameCalls(false); }

    virtual std::int32_t Happiness() const = 0;
    virtual std::int32_t Population() const = 0;
    virtual std::int32_t Housing() const = 0;
    virtual std::int32_t Employees() const = 0;
    virtual std::int32_t Jobs() const = 0;

private:
    std::int32_t Maximum() const;

    engine::Handle<HUDProgressBar> _happinessProgressBar;
    engine::Handle<HUDProgressBar> _populationProgressBar;
    engine::Handle<HUDProgressBar> _jobsProgressBar;
    engine::Handle<engine::Image> _happinessImage;
    const engine::Sprite* _happinessLowSprite = nullptr;     // not owned
    const engine::Sprite* _happinessMediumSprite = nullptr;  // not owned
    const engine::Sprite* _happinessHighSprite = nullptr;    // not owned
};

}  // namespace kor
