/*
 * Turns a streak request into a row of day items and hands over to the collect popup. Open first
 * reduces the streak to the days that have both an appearance and a style, then builds an item for
 * each of them through the template that SetParts stored, so SetParts has to run before Open for
 * any day to show. Today's reward is copied from the request and serves twice: for today's item
 * and for the request that OpenCollectPopup sends.
 */
#include "events/daily/DailyRewardPopup.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "events/daily/DailyRewardCollectPopupRequest.h"
#include "events/daily/DailyRewardPopupRequest.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

std::optional<DailyRewardPopup::Appearance> DailyRewardPopup::AppearanceOf(const Currency& reward) {
    const std::string& name = reward.Name();
    for (const char* plain : {"Cash", "Gold", "XP", "SilverKey", "GoldKey", "Token"})
        if (name == plain) return Appearance{name, Localization::Integer(reward.Value())};
    // No style is stored under "LevelUp", so the returned name is "XP", and Open uses that name
    // for both the card and the currency pictures. A reward of 1.5 gives style "XP" and the levels
    // text with 1.5 in it.
    if (name == "LevelUp") {
        // Levels may be fractional ("1.5 levels"): one decimal, no trailing zero.
        return Appearance{"XP", Localization::Format(Localization::Key("iap.title.levels$n"),
                                                     {Localization::Float(reward.Value(), 1, false)})};
    }
    engine::Log::Error("Could not find item style for the given currencies: " + name);
    return std::nullopt;
}

void DailyRewardPopup::SetParts(Parts parts) {
    _itemParent = parts.ItemParent;
    _itemTemplate = std::move(parts.Item);
    _styles = std::move(parts.Styles);
}

void DailyRewardPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const std::shared_ptr<DailyRewardPopupRequest> typed = GetRequest<DailyRewardPopupRequest>();
    _todaysReward = typed->TodaysReward();
    // The old row goes before the early return below, so reopening never leaves stale days behind.
    DestroyItems();
    engine::GameObject* parent = _itemParent.Get();
    if (parent == nullptr || !_itemTemplate) return;
    const std::vector<Currency>& streak = typed->Streak();
    const std::int32_t today = typed->DayIndex();
    struct Day {
        std::int32_t index;
        Appearance appearance;
        const DailyRewardItemStyle* style;
    };
    // The template needs the final count to centre the row, so unusable days are dropped in a
    // first pass. If the third of five days is dropped, count is 4 and the items take places 0 to
    // 3, while their day indexes stay 0, 1, 3 and 4.
    std::vector<Day> days;
    for (std::size_t i = 0; i < streak.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        // Today's shows the reward as stored, so a doubled amount shows there.
        const Currency& reward = index == today ? _todaysReward : streak[i];
        std::optional<Appearance> appearance = AppearanceOf(reward);
        if (!appearance) continue;
        const auto style = _styles.find(appearance->StyleName);
        if (style == _styles.end()) continue;
        // The pointer leads into _styles, which must not change until the second pass is over.
        days.push_back({index, std::move(*appearance), &style->second});
    }
    const int count = static_cast<int>(days.size());
    for (int shown = 0; shown < count; ++shown) {
        const Day& day = days[static_cast<std::size_t>(shown)];
        const std::int32_t index = day.index;
        const DailyRewardItem::ItemState state = index == today ? DailyRewardItem::ItemState::Active
                                                 : index < today ? DailyRewardItem::ItemState::Collected
                                                                 : DailyRewardItem::ItemState::Inactive;
        // The currency pictures come from the game's atlas, which is up only once the scene is.
        DailyRewardItemStyle style = *day.style;
        // Only empty sprites are filled, and only in the copy, so _styles stays as given and the
        // next Open asks the atlas again.
        if (const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance()) {
            const Currency shownCurrency(day.appearance.StyleName, Decimal(1));
            if (style.IconSprite == nullptr) style.IconSprite = sprites->GetCurrencySprite(shownCurrency, CurrencySpriteSize::Large);
            if (style.CurrencySprite == nullptr)
                style.CurrencySprite = sprites->GetCurrencySprite(shownCurrency, CurrencySpriteSize::Smallest);
        }
        DailyRewardItem& item = _itemTemplate(*parent, shown, count);
        item.Show(style, index, day.appearance.Amount, state,
                  Callback<void()>::Bind(this, &DailyRewardPopup::OpenCollectPopup));
        _items.emplace_back(&item);
    }
}

void DailyRewardPopup::OpenCollectPopup() {
    PopupManager* popups = Manager();
    const PopupRequestPtr request = Request();
    if (popups == nullptr || request == nullptr) return;
    popups->RequestPopup(std::make_shared<DailyRewardCollectPopupRequest>(_todaysReward));
    popups->ClosePopup(request, false);
}

void DailyRewardPopup::Closed() {
    DestroyItems();
    Popup::Closed();
}

void DailyRewardPopup::DestroyItems() {
    // An item may already be gone, in which case its handle yields null and is skipped.
    for (const engine::Handle<DailyRewardItem>& item : _items)
        if (DailyRewardItem* alive = item.Get()) engine::Object::Destroy(alive->GetGameObject());
    _items.clear();
}

}  // namespace kor
