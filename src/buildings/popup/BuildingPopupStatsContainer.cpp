/*
 * Turns a building or its properties, together with a content, into the popup's statistics rows,
 * price buttons and bottom note. The Show functions work out the button texts, then Fill builds
 * the rows through Rows, stores the result and writes it into the scene's parts. For a placed
 * building a coroutine then calls Fill again and again with the stored content and buttons, so the
 * row values follow the building while the popup is open. The previews and Hide stop that
 * coroutine, since it belongs to the building shown before.
 */
#include "buildings/popup/BuildingPopupStatsContainer.h"

#include <algorithm>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/KorBuilding.h"
#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorResidentialBuilding.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "localization/Localization.h"

namespace kor {

namespace {

// Each shown row's share of the block's height, and the gap below it.
constexpr float RowHeight = 0.17f;
constexpr float RowGap = 0.02f;

// An empty list gives the fallback, because front() on an empty vector is undefined.
template <class T>
T FirstOr(const std::vector<T>& list, T fallback) {
    return list.empty() ? fallback : list.front();
}

// Holds the index inside the list: with three entries, index 5 reads the third and index -1 the
// first.
template <class T>
T AtOrLast(const std::vector<T>& list, std::int32_t index, T fallback) {
    // Tested before the clamp, whose upper bound would be -1 for an empty list and so lie below
    // its lower bound.
    if (list.empty()) return fallback;
    const auto at = static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(list.size()) - 1));
    return list[at];
}

ILocalizedStringPtr Fraction(std::int32_t value, std::int32_t maximum) {
    return Localization::Format("{0}/{1}", {Localization::Integer(value), Localization::Integer(maximum)});
}

ILocalizedStringPtr Empty() { return Localization::Literal(""); }

// The profit a row reads: the building's own in its upgrade content, the first level's otherwise.
Currencies ShownProfit(const KorCommercialBuilding* commercial, const CommercialBuildingProperties& properties,
                       BuildingPopupContent content) {
    if (commercial != nullptr && content == BuildingPopupContent::Upgrade) return commercial->CurrentProfit();
    return FirstOr(properties.ProfitPerLevel(), Currencies());
}

// An entry of a per-level list, 0 outside it.
Decimal Entry(const std::vector<std::int32_t>& list, std::int32_t level) {
    if (level < 0 || static_cast<std::size_t>(level) >= list.size()) return Decimal(0);
    return Decimal(list[static_cast<std::size_t>(level)]);
}

// The next entry minus this level's; 0 at the last entry or for a level before the first.
Decimal NextMinusCurrent(const std::vector<std::int32_t>& list, std::int32_t level) {
    // Adding 1 to the level, rather than taking 1 from the size, keeps the test right for an empty
    // list, whose unsigned size would wrap around. For the entries 10, 15, 25 level 1 gives 25 -
    // 15 = 10, and level 2 gives 0.
    if (level < 0 || static_cast<std::size_t>(level) + 1 >= list.size()) return Decimal(0);
    return Entry(list, level + 1) - Entry(list, level);
}

ILocalizedStringPtr Plus(const Decimal& amount) {
    return Localization::Format(Localization::Key("plus"), {Localization::Integer(amount)});
}

// A next level that adds nothing, or takes something away, gives null, and Fill hides the bonus
// text for a null value.
ILocalizedStringPtr BonusText(const Decimal& gain) { return gain > Decimal(0) ? Plus(gain) : nullptr; }

ILocalizedStringPtr BoostText(const Decimal& gain) {
    return gain != Decimal(0) ? Localization::Format("({0})", {Plus(gain)}) : nullptr;
}

// A null value empties the text, so that nothing written for an earlier building stays in it.
void SetText(engine::Text* text, const ILocalizedStringPtr& value) {
    if (text != nullptr) text->SetText(value != nullptr ? value->Translate() : std::string());
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A price's currency at its smallest size beside the number; none (hidden) for no price.
void SetCurrencyPicture(engine::Image* image, const Currency& price) {
    if (image == nullptr) return;
    const engine::Sprite* sprite = price.IsValid() && CurrencySpriteAssetCollection::IsAvailable()
                                       ? CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(
                                             price, CurrencySpriteSize::Smallest)
                                       : nullptr;
    image->SetSprite(sprite);
    // The object is hidden along with a missing picture, since an image without one would draw a
    // plain white square.
    image->GetGameObject().SetActive(sprite != nullptr);
}

}  // namespace

// Any of these parts may be null: Fill and Hide reach them through helpers that skip a null part.
void BuildingPopupStatsContainer::SetCashButton(engine::GameObject* root, engine::Text* cost, engine::Text* duration,
                                                engine::Image* currency) {
    _cashButton = root;
    _cashCost = cost;
    _cashDuration = duration;
    _cashCurrency = currency;
}

void BuildingPopupStatsContainer::SetInstantButton(engine::GameObject* root, engine::Text* cost,
                                                   engine::Image* currency) {
    _instantButton = root;
    _instantCost = cost;
    _instantCurrency = currency;
}

// With no default case, a compiler can warn when a property is added to the enum without a title
// here.
const char* BuildingPopupStatsContainer::RowTitleKey(BuildingProperty property) {
    switch (property) {
        case BuildingProperty::People: return "people";
        case BuildingProperty::Employees: return "employees";
        case BuildingProperty::Profit: return "profit";
        case BuildingProperty::ProfitXp: return "profit_xp";
        case BuildingProperty::TimeUntilProfit: return "time_until_profit";
        case BuildingProperty::Happiness: return "happiness";
        case BuildingProperty::ConstructionXp: return "construction_xp";
        case BuildingProperty::BoostPercentage: return "boost_percentage";
        case BuildingProperty::BoostReach: return "boost_reach";
    }
    return "";
}

std::vector<BuildingProperty> BuildingPopupStatsContainer::ShownRows(const BuildingProperties& properties,
                                                                     const KorBuilding* building, bool preview) {
    std::vector<BuildingProperty> rows = properties.GetShownProperties(preview);
    // A boosted building gets the boost row at the end even if its properties do not list it. The
    // search keeps the row from appearing twice, as Fill has one line per property and would place
    // that line a second time, leaving a gap where it stood first.
    if (building != nullptr && building->ClampedBoostPercentage() > 0 &&
        std::find(rows.begin(), rows.end(), BuildingProperty::BoostPercentage) == rows.end())
        rows.push_back(BuildingProperty::BoostPercentage);
    return rows;
}

// Upgrade content reads the placed building's live values; the other contents mostly fall back to
// the first entry of the configuration's tables. The casts give null for a missing building or one
// of another kind, so each case tests the pointer it needs before reading from it.
ILocalizedStringPtr BuildingPopupStatsContainer::RowValue(BuildingProperty property, const KorBuilding* building,
                                                          const BuildingProperties& properties,
                                                          BuildingPopupContent content) {
    const bool upgrade = content == BuildingPopupContent::Upgrade;
    const auto* residential = dynamic_cast<const KorResidentialBuilding*>(building);
    const auto* commercial = dynamic_cast<const KorCommercialBuilding*>(building);
    const auto* residentialProperties = dynamic_cast<const ResidentialBuildingProperties*>(&properties);
    const auto* commercialProperties = dynamic_cast<const CommercialBuildingProperties*>(&properties);
    const auto* landmarkProperties = dynamic_cast<const LandmarkBuildingProperties*>(&properties);
    // Without a building, level 0 makes the landmark rows read the first entry of their tables.
    const std::int32_t level = building != nullptr ? building->CurrentLevel() : 0;
    switch (property) {
        case BuildingProperty::People:
            // A house with 12 of 20 people shows "12/20"; in the other contents the row is the
            // first level's capacity alone.
            if (residential != nullptr && upgrade) return Fraction(residential->People(), residential->MaxPeople());
            if (residentialProperties != nullptr) return Localization::Integer(FirstOr(residentialProperties->PeoplePerLevel(), 0));
            return Empty();
        case BuildingProperty::Employees:
            if (commercial != nullptr && upgrade) return Fraction(commercial->Employees(), commercial->MaxEmployees());
            if (commercialProperties != nullptr)
                return Localization::Integer(FirstOr(commercialProperties->EmployeesPerLevel(), 0));
            return Empty();
        case BuildingProperty::Profit:
        case BuildingProperty::ProfitXp: {
            if (commercialProperties == nullptr) return Localization::Literal("0");
            const Currencies profit = ShownProfit(commercial, *commercialProperties, content);
            // Both rows come from the same amount of several currencies; only the name looked up
            // in it differs.
            const Decimal value = profit.GetValue(property == BuildingProperty::Profit ? "Cash" : "XP");
            return Localization::Integer(value);
        }
        case BuildingProperty::TimeUntilProfit:
            // A time left below zero is shown as zero.
            if (commercial != nullptr && upgrade)
                return Localization::TimeSpan(TimeSpan::FromSeconds(std::max(0.0, commercial->ProfitTimeLeft())), false);
            // With no running timer to read, the row shows the full length of a profit round, or
            // zero for a building that is not commercial.
            return Localization::TimeSpan(
                TimeSpan::FromSeconds(commercialProperties != nullptr ? commercialProperties->ProfitDurationSeconds() : 0),
                false);
        case BuildingProperty::Happiness:
            if (building != nullptr && upgrade) return Localization::Integer(building->Happiness());
            return Localization::Integer(FirstOr(properties.HappinessPerLevel(), 0));
        case BuildingProperty::ConstructionXp:
            return Localization::Integer(properties.ConstructionReward().Value());
        case BuildingProperty::BoostPercentage:
            // A landmark shows the percentage listed for its own level, held at the last entry
            // past the table's end; another building shows the boost it receives.
            if (landmarkProperties != nullptr)
                return Localization::Percentage(AtOrLast(landmarkProperties->BoostPercentagePerLevel(), level, 0));
            return Localization::Percentage(building != nullptr ? building->ClampedBoostPercentage() : 0);
        case BuildingProperty::BoostReach:
            if (landmarkProperties != nullptr)
                return Localization::Integer(AtOrLast(landmarkProperties->BoostTilesPerLevel(), level, 0));
            return Empty();
    }
    return Empty();
}

// Works from the tables of the building's properties and not from its live values, so boosts do
// not count here; BoostGain reports those. With 10 people at level 0 and 15 at level 1, a house at
// level 0 gains 5. A gain of 0 leaves the row without a bonus text.
Decimal BuildingPopupStatsContainer::NextLevelGain(BuildingProperty property, const KorBuilding& building) {
    const BuildingProperties* properties = building.BuildingProperties();
    if (properties == nullptr) return Decimal(0);
    const std::int32_t level = building.CurrentLevel();
    const auto* residential = dynamic_cast<const ResidentialBuildingProperties*>(properties);
    const auto* commercial = dynamic_cast<const CommercialBuildingProperties*>(properties);
    const auto* landmark = dynamic_cast<const LandmarkBuildingProperties*>(properties);
    switch (property) {
        case BuildingProperty::People:
            return residential != nullptr ? NextMinusCurrent(residential->PeoplePerLevel(), level) : Decimal(0);
        case BuildingProperty::Employees:
            return commercial != nullptr ? NextMinusCurrent(commercial->EmployeesPerLevel(), level) : Decimal(0);
        case BuildingProperty::Profit:
        case BuildingProperty::ProfitXp: {
            // Without multipliers: what the table itself adds.
            if (commercial == nullptr) return Decimal(0);
            const auto& profits = commercial->ProfitPerLevel();
            // The profit table holds amounts of several currencies rather than whole numbers, so
            // the range test of NextMinusCurrent is repeated here.
            if (level < 0 || static_cast<std::size_t>(level) + 1 >= profits.size()) return Decimal(0);
            const char* name = property == BuildingProperty::Profit ? "Cash" : "XP";
            const Decimal gain = profits[static_cast<std::size_t>(level) + 1].GetValue(name) -
                                 profits[static_cast<std::size_t>(level)].GetValue(name);
            // Cash is cut to a whole number: a gain of 2.9 becomes 2, and one of 0.9 becomes 0 and
            // shows no bonus. XP is passed on as it is.
            return property == BuildingProperty::Profit ? Decimal::Truncate(gain) : gain;
        }
        case BuildingProperty::Happiness:
            // Only a community building shows a happiness gain; for other kinds the table is not
            // looked at.
            return dynamic_cast<const KorCommunityBuilding*>(&building) != nullptr
                       ? NextMinusCurrent(properties->HappinessPerLevel(), level)
                       : Decimal(0);
        case BuildingProperty::BoostPercentage:
            return landmark != nullptr ? NextMinusCurrent(landmark->BoostPercentagePerLevel(), level) : Decimal(0);
        case BuildingProperty::BoostReach:
            return landmark != nullptr ? NextMinusCurrent(landmark->BoostTilesPerLevel(), level) : Decimal(0);
        // Rows asks for gains only in the upgrade content, so the warning means that the
        // properties list this row for a placed building.
        case BuildingProperty::ConstructionXp:
            engine::Log::Warning("Construction XP is only shown in the shop menu");
            return Decimal(0);
        // The profit duration is read without a level, so there is no next entry to compare with.
        case BuildingProperty::TimeUntilProfit:
            return Decimal(0);
    }
    return Decimal(0);
}

Decimal BuildingPopupStatsContainer::BoostGain(BuildingProperty property, const KorBuilding& building) {
    const BuildingProperties* properties = building.BuildingProperties();
    if (properties == nullptr) return Decimal(0);
    // What the landmarks add: the building's value minus its own unboosted value. Boosts only ever
    // add, so a value below the unboosted one (a capacity not worked out yet, as a loaded house
    // without one has) is no boost and shows nothing.
    auto added = [](const Decimal& value, const Decimal& unboosted) {
        // A maximum of 24 against an unboosted 20 gives 4; a maximum of 0 against 20 gives 0 and
        // not -20.
        return value > unboosted ? value - unboosted : Decimal(0);
    };
    switch (property) {
        case BuildingProperty::People:
            if (const auto* residential = dynamic_cast<const KorResidentialBuilding*>(&building))
                return added(Decimal(residential->MaxPeople()), Decimal(residential->UnboostedMaxPeople()));
            return Decimal(0);
        case BuildingProperty::Employees:
            if (const auto* commercial = dynamic_cast<const KorCommercialBuilding*>(&building))
                return added(Decimal(commercial->MaxEmployees()), Decimal(commercial->UnboostedMaxEmployees()));
            return Decimal(0);
        case BuildingProperty::Profit:
        case BuildingProperty::ProfitXp:
            if (const auto* commercial = dynamic_cast<const KorCommercialBuilding*>(&building)) {
                const auto* own = dynamic_cast<const CommercialBuildingProperties*>(properties);
                const std::int32_t level = building.CurrentLevel();
                // A level outside the profit table gives 0 before either profit is asked for.
                if (own == nullptr || level < 0 || static_cast<std::size_t>(level) >= own->ProfitPerLevel().size())
                    return Decimal(0);
                const char* name = property == BuildingProperty::Profit ? "Cash" : "XP";
                // Halves go to the even neighbour: a difference of 2.5 gives 2 and one of 3.5
                // gives 4. A difference of 0.5 gives 0, which leaves the boost text hidden.
                return Decimal::Round(commercial->CurrentProfit().GetValue(name) -
                                          commercial->UnboostedCurrentProfit().GetValue(name),
                                      MidpointRounding::ToEven);
            }
            return Decimal(0);
        case BuildingProperty::Happiness:
            return added(Decimal(building.Happiness()), Entry(properties->HappinessPerLevel(), building.CurrentLevel()));
        default:
            return Decimal(0);
    }
}

std::vector<BuildingPopupStatsContainer::Row> BuildingPopupStatsContainer::Rows(const KorBuilding* building,
                                                                                const BuildingProperties& properties,
                                                                                BuildingPopupContent content) {
    // Both previews describe the building kind, so below a given building is replaced by null and
    // the values come from the configuration.
    const bool preview = content == BuildingPopupContent::Preview || content == BuildingPopupContent::LandmarkPreview;
    // The next level's gain and the boosts' share are shown for a placed building being upgraded.
    const bool extras = content == BuildingPopupContent::Upgrade && building != nullptr;
    std::vector<Row> rows;
    for (BuildingProperty property : ShownRows(properties, preview ? nullptr : building, preview)) {
        // The bonus and the boost start as null, which Fill takes as hidden, and they stay so
        // unless the extras apply.
        Row row{property, RowValue(property, preview ? nullptr : building, properties, content), nullptr, nullptr};
        if (extras) {
            row.Bonus = BonusText(NextLevelGain(property, *building));
            row.Boost = BoostText(BoostGain(property, *building));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Works out the texts of both price buttons without touching the scene, so Fill can store them and
// a refresh can show them again.
BuildingPopupStatsContainer::ButtonTexts BuildingPopupStatsContainer::Buttons(const Currency& cost,
                                                                              std::int32_t durationSeconds,
                                                                              const Currency& instantCost) {
    ButtonTexts texts;
    texts.CashShown = true;
    // A missing price counts as free just like a price of 0: both show the "free" text in place of
    // a number.
    texts.Free = !cost.IsValid() || cost.Value() == Decimal(0);
    texts.Cost = cost;
    texts.CostText = texts.Free ? Localization::Key("free") : Localization::Integer(cost.Value());
    texts.DurationText = Localization::TimeSpan(TimeSpan::FromSeconds(durationSeconds), true);
    // The instant button needs a valid price above zero. Unlike the cash button it is hidden at a
    // price of 0, not offered for free.
    texts.InstantShown = instantCost.IsValid() && instantCost.Value() > Decimal(0);
    if (texts.InstantShown) {
        texts.InstantCost = instantCost;
        texts.InstantText = Localization::Integer(instantCost.Value());
    }
    return texts;
}

// The buttons come by value because Refresh passes the stored _buttons: the copy can be moved into
// the member, while a reference would have the member moved onto itself.
void BuildingPopupStatsContainer::Fill(const KorBuilding* building, const BuildingProperties& properties,
                                       BuildingPopupContent content, ButtonTexts buttons) {
    // Undoes an earlier Hide, which switches the whole block off.
    GetGameObject().SetActive(true);
    _content = content;
    _rows = Rows(building, properties, content);
    _buttons = std::move(buttons);
    // Every line is hidden first, since the fill before may have shown properties that this one
    // lacks. The loop after it switches on only the lines that have a row.
    for (const Line& line : _lines) {
        SetShown(line.Root, false);
        for (engine::Text* extra : {line.Bonus, line.Boost})
            if (extra != nullptr) extra->GetGameObject().SetActive(false);
    }
    for (std::size_t order = 0; order < _rows.size(); ++order) {
        const Row& row = _rows[order];
        // The line is picked by the property's number and not by the display order, so _lines
        // needs an entry for each property that can be shown, at the index of its enum value.
        const Line& line = _lines[static_cast<std::size_t>(row.Property)];
        SetShown(line.Root, true);
        // The shown rows stack from the top in their order.
        if (line.Root != nullptr) {
            if (auto* rect = line.Root->GetComponent<engine::RectTransform>()) {
                // The first row spans 0.85 to 1.0 of the height and the second 0.68 to 0.83. The
                // sixth reaches down to 0, so six rows fill the block; change the two constants
                // together with the number of rows in mind.
                const float top = 1.0f - RowHeight * static_cast<float>(order);
                rect->SetAnchorMin({0, top - RowHeight + RowGap});
                rect->SetAnchorMax({1, top});
            }
        }
        SetText(line.Title, Localization::Key(RowTitleKey(row.Property)));
        SetText(line.Amount, row.Value);
        for (const auto& [text, value] : {std::pair{line.Bonus, row.Bonus}, std::pair{line.Boost, row.Boost}}) {
            if (text == nullptr) continue;
            text->GetGameObject().SetActive(value != nullptr);
            SetText(text, value);
        }
    }
    SetShown(_cashButton, _buttons.CashShown);
    SetText(_cashCost, _buttons.CostText);
    SetText(_cashDuration, _buttons.DurationText);
    // The invalid currency makes the picture disappear, so a free building shows its text alone.
    SetCurrencyPicture(_cashCurrency, _buttons.Free ? Currency::Invalid : _buttons.Cost);
    SetShown(_instantButton, _buttons.InstantShown);
    SetText(_instantCost, _buttons.InstantText);
    SetCurrencyPicture(_instantCurrency, _buttons.InstantCost);
    if (_bottomText != nullptr) {
        _bottomText->GetGameObject().SetActive(!_buttons.BottomKey.empty());
        if (!_buttons.BottomKey.empty()) SetText(_bottomText, Localization::Key(_buttons.BottomKey));
    }
    // The numbers shown are the numbers saved: every fill (and so every refresh while the popup is
    // open) asks for the save to be uploaded; the uploader coalesces the requests.
    ++_fillCount;
    // The callback may be unset; filling then works without asking for an upload.
    if (_saveUpload) _saveUpload();
}

// Chooses the interval that Refresh waits. In any state but Normal each kind of building counts as
// changing; in the Normal state only commercial and residential ones do, and the rest get the slow
// interval.
bool BuildingPopupStatsContainer::InfoRequiresFrequentRefresh(const KorBuilding& building) {
    if (building.State() != BuildingState::Normal) return true;
    // A working shop's profit timer and a house's people count change on their own.
    return dynamic_cast<const KorCommercialBuilding*>(&building) != nullptr ||
           dynamic_cast<const KorResidentialBuilding*>(&building) != nullptr;
}

// Ends a running refresh first, so that two coroutines never fill the same lines. The handle is
// set before the coroutine starts, because Refresh reads it first and ends when it is empty.
void BuildingPopupStatsContainer::StartRefresh(KorBuilding& building) {
    StopRefresh();
    _building = engine::Handle<KorBuilding>(&building);
    _refresh = StartCoroutine(Refresh());
}

// May be called with nothing running. Clearing the handle also lets go of the building shown
// before.
void BuildingPopupStatsContainer::StopRefresh() {
    if (_refresh.IsRunning()) StopCoroutine(_refresh);
    _refresh = engine::Coroutine();
    _building = engine::Handle<KorBuilding>();
}

engine::Routine BuildingPopupStatsContainer::Refresh() {
    for (;;) {
        const KorBuilding* building = _building.Get();
        if (building == nullptr) co_return;
        // The wait comes first, as the block was filled just before the coroutine started. The
        // interval is chosen anew in each round, so a building that has reached the Normal state
        // can change to the slow one.
        co_yield engine::WaitForSeconds(InfoRequiresFrequentRefresh(*building) ? FrequentRefreshSeconds
                                                                               : SlowRefreshSeconds);
        // Read again through the handle, because the building may have been taken away during the
        // wait; the pointer from before the wait must not be used after it.
        building = _building.Get();
        if (building == nullptr || building->BuildingProperties() == nullptr) co_return;
        // Only the rows are worked out anew. Prices and durations stay those of the last Show
        // call, so a building that changes its level needs another one to show its new prices.
        Fill(building, *building->BuildingProperties(), _content, _buttons);
    }
}

// The building must have properties, as they are dereferenced at once. The caller decides whether
// the last level is reached; it is not worked out here.
void BuildingPopupStatsContainer::ShowUpgradeContent(KorBuilding& building, bool isMaxLevel) {
    const BuildingProperties& properties = *building.BuildingProperties();
    ButtonTexts buttons;
    // Only the note is set here. Asking for prices would offer an upgrade that does not exist,
    // since AtOrLast keeps answering with the last entry past the end of a table.
    if (isMaxLevel) {
        buttons.BottomKey = "max_level_reached";
    } else {
        const std::int32_t level = building.CurrentLevel();
        // The current level is the index of the step to the next one: a building at level 0 reads
        // the first cost, duration and gold price. An empty cost table gives an invalid price,
        // which Buttons shows as free.
        buttons = Buttons(AtOrLast(properties.UpgradeCashCosts(), level, Currency::Invalid),
                          AtOrLast(properties.UpgradeDurationsSeconds(), level, 0),
                          AtOrLast(properties.UpgradeGoldCosts(), level, Currency::Invalid));
    }
    Fill(&building, properties, BuildingPopupContent::Upgrade, std::move(buttons));
    // Started after Fill, which stores the content and the buttons that the refresh passes back
    // in.
    StartRefresh(building);
}

// Takes its prices from the same table entries as an upgrade, but the Activate content makes the
// people, employees, profit and happiness rows read the first level's values, without bonus or
// boost texts. As above, the building must have properties.
void BuildingPopupStatsContainer::ShowActivateContent(KorBuilding& building) {
    const BuildingProperties& properties = *building.BuildingProperties();
    const std::int32_t level = building.CurrentLevel();
    Fill(&building, properties, BuildingPopupContent::Activate,
         Buttons(AtOrLast(properties.UpgradeCashCosts(), level, Currency::Invalid),
                 AtOrLast(properties.UpgradeDurationsSeconds(), level, 0),
                 AtOrLast(properties.UpgradeGoldCosts(), level, Currency::Invalid)));
    StartRefresh(building);
}

void BuildingPopupStatsContainer::ShowPreviewContent(const BuildingProperties& properties) {
    // The base price serves when the services are not set; there is no instant price then, so that
    // button stays hidden.
    ButtonTexts buttons = Buttons(properties.BaseConstructionCost(), properties.ConstructionDurationSeconds(),
                                  Currency::Invalid);
    // The construction cost depends on the game state, the statistics and the warehouse, so all
    // three are needed. The multipliers matter only to the instant price: without them the cash
    // price still holds and just the instant button goes.
    if (_services.gameState != nullptr && _services.gameStats != nullptr && _services.warehouse != nullptr) {
        const Currency cost = properties.GetConstructionCost(*_services.gameState, *_services.gameStats, *_services.warehouse);
        const Currency instant =
            _services.multipliers != nullptr
                ? properties.GetInstantConstructionCost(*_services.gameState, *_services.gameStats, *_services.warehouse,
                                                        *_services.multipliers)
                : Currency::Invalid;
        buttons = Buttons(cost, properties.ConstructionDurationSeconds(), instant);
    }
    // Stopped before the fill, or the refresh of a building shown earlier would later write that
    // building's rows over the preview.
    StopRefresh();
    Fill(nullptr, properties, BuildingPopupContent::Preview, std::move(buttons));
}

// A landmark preview is not for buying, so no price is worked out and the button texts keep their
// defaults.
void BuildingPopupStatsContainer::ShowLandmarkPreviewContent(const BuildingProperties& properties) {
    StopRefresh();
    Fill(nullptr, properties, BuildingPopupContent::LandmarkPreview, ButtonTexts{});
}

void BuildingPopupStatsContainer::Hide() {
    // The refresh has to end here: its next Fill would switch the block on again and bring the
    // buttons back.
    StopRefresh();
    _rows.clear();
    GetGameObject().SetActive(false);
    // Its build buttons and note lie beside it in the popup: they go with it.
    SetShown(_cashButton, false);
    SetShown(_instantButton, false);
    if (_bottomText != nullptr) _bottomText->GetGameObject().SetActive(false);
}

}  // namespace kor
