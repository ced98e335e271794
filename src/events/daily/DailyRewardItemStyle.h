// How one day of the streak popup looks for the currency it pays: the day's panel, the big icon on it
// and the small currency picture beside the amount.
#pragma once

namespace engine {
class Sprite;
}

namespace kor {

struct DailyRewardItemStyle {
    const engine::Sprite* PanelSprite = nullptr;
    const engine::Sprite* IconSprite = nullptr;
    const engine::Sprite* CurrencySprite = nullptr;
};

}  // namespace kor
