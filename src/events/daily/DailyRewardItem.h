// One day of the daily reward's streak popup: its panel and icon in the style of the day's currency,
// the day's number and amount, and its state: collected (ticked), today (highlighted, with the
// banner, the glowing rays and the collect button that can be pressed) or still to come (the collect
// button shows but cannot be pressed).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/daily/DailyRewardItemStyle.h"
#include "foundation/messaging/Callback.h"
#include "localization/ILocalizedString.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class DailyRewardItem final : public engine::Component {
public:
    enum class ItemState : std::int32_t { Collected = 0, Active = 1, Inactive = 2 };

    struct Parts {
        engine::Image* Panel = nullptr;
        engine::Image* Icon = nullptr;
        engine::Image* CurrencyImage = nullptr;
        LocalizedText* DayLabel = nullptr;
        LocalizedText* AmountLabel = nullptr;
        tweening::Tweener* RaysTweener = nullptr;
        tweening::Tweener* PulseTweener = nullptr;
        engine::GameObject* TodayBanner = nullptr;
        engine::GameObject* Checkmark = nullptr;
        engine::Button* CollectButton = nullptr;
        engine::Button* BackgroundButton = nullptr;
    };

    DailyRewardItem() { SetReceivesFrameCalls(false); }

    // Scene side (not owned).
    void SetParts(const Parts& parts);

    void Show(const DailyRewardItemStyle& style, std::int32_t dayIndex, ILocalizedStringPtr amount, ItemState state,
              Callback<void()> collectCallback);
    // The collect and background buttons' click.
    void OnCollectClicked();

    std::int32_t DayIndex() const { return _dayIndex; }
    ItemState State() const { return _state; }
    const engine::Button* CollectButton() const { return _collectButton.Get(); }
    const engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }
    const engine::GameObject* TodayBanner() const { return _todayBanner.Get(); }
    const engine::GameObject* Checkmark() const { return _checkmark.Get(); }
    const LocalizedText* AmountLabel() const { return _amountLabel.Get(); }
    const LocalizedText* DayLabel() const { return _dayLabel.Get(); }
    const engine::Image* Panel() const { return _panel.Get(); }
    bool IsGlowing() const;

private:
    engine::Handle<engine::Image> _panel, _icon, _currencyImage;
    engine::Handle<LocalizedText> _dayLabel, _amountLabel;
    engine::Handle<tweening::Tweener> _raysTweener, _pulseTweener;
    engine::Handle<engine::GameObject> _todayBanner, _checkmark;
    engine::Handle<engine::Button> _collectButton, _backgroundButton;
    std::int32_t _dayIndex = 0;
    ItemState _state = ItemState::Inactive;
    Callback<void()> _collectCallback;
};

}  // namespace kor
