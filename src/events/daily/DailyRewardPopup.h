// The daily reward's streak popup: one item per day of the running streak, the days before today
// ticked, today's highlighted (with today's reward as it stands, doubled when it was) and its collect
// button, which closes this popup and opens the collect popup.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "currency/Currency.h"
#include "engine/core/Handle.h"
#include "events/daily/DailyRewardItem.h"
#include "events/daily/DailyRewardItemStyle.h"
#include "localization/ILocalizedString.h"
#include "presentation/popups/Popup.h"

namespace kor {

class DailyRewardPopup final : public Popup {
public:
    static constexpr const char* ScreenName = "daily_reward";

    // The item of the index-th of `count` days shown, under the parent.
    using ItemTemplate = std::function<DailyRewardItem&(engine::GameObject& parent, int index, int count)>;

    struct Parts {
        engine::GameObject* ItemParent = nullptr;
        ItemTemplate Item;
        // By currency name: "Cash", "Gold", "XP", "SilverKey", "GoldKey", "Token".
        std::map<std::string, DailyRewardItemStyle> Styles;
    };

    // What a day shows of a reward: the name of its style and its amount text; none (with an error
    // logged) for a currency the popup has no style for. "LevelUp" shows in the experience style as a
    // number of levels.
    struct Appearance {
        std::string StyleName;
        ILocalizedStringPtr Amount;
    };
    static std::optional<Appearance> AppearanceOf(const Currency& reward);

    // The popup in code on the popup canvas: a panel with the title and the row of days.
    static DailyRewardPopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned).
    void SetParts(Parts parts);

    std::string AnalyticsScreenName() const override { return ScreenName; }
    void Open(PopupRequestPtr request) override;
    // Today's collect button: the collect popup with today's reward, then this popup closes.
    void OpenCollectPopup();

    const std::vector<engine::Handle<DailyRewardItem>>& Items() const { return _items; }

protected:
    void Closed() override;

private:
    void DestroyItems();

    engine::Handle<engine::GameObject> _itemParent;
    ItemTemplate _itemTemplate;
    std::map<std::string, DailyRewardItemStyle> _styles;
    std::vector<engine::Handle<DailyRewardItem>> _items;
    Currency _todaysReward = Currency::Invalid;
};

}  // namespace kor
