/*
 * Shows the list for a silver or gold chest by switching the element on, applying that kind's
 * style, starting its drift and writing the translated contents. Enable and Disable work as a
 * pair: Enable starts one drift and leaves the other alone, and Disable stops both. Initialize
 * hands the clocks to the drifts and belongs before the first Enable.
 */
#include "store/shop/TreasureChestContentsRegularElement.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "events/chests/TreasureChest.h"
#include "events/chests/TreasureChestProperties.h"
#include "foundation/application/Log.h"
#include "localization/Localization.h"
#include "presentation/tweening/FlutteringImageSystem.h"

namespace kor {

// Built on the first call and shared afterwards. The keys must match the item names in the chest
// configuration exactly, so a new kind of visible item needs an entry here before it can appear in
// the list.
const std::map<std::string, std::string, std::less<>>& TreasureChestContentsRegularElement::LocalizationDict() {
    static const std::map<std::string, std::string, std::less<>> dict{
        {"BuildingGold", "rare_buildings"}, {"BuildingCash", "buildings"}, {"Gold", "gold_capital"},
        {"Cash", "iap.tab.cash"},           {"Crane", "cranes"},           {"GoldKey", "gold_keys"},
        {"SilverKey", "silver_key$n"},      {"LevelUp", "level_up$n"},     {"Token", "token$n"},
    };
    return dict;
}

void TreasureChestContentsRegularElement::Initialize(const Timing& timing) {
    if (_parts.GoldFluttering != nullptr) _parts.GoldFluttering->Initialize(timing);
    if (_parts.CashFluttering != nullptr) _parts.CashFluttering->Initialize(timing);
}

// The popup calls this only for silver and gold. Another kind is logged and keeps the previous
// style, with no drift started, but its contents are still written.
void TreasureChestContentsRegularElement::Enable(const TreasureChest& chest) {
    GetGameObject().SetActive(true);
    switch (chest.ChestType()) {
        case TreasureChestType::Gold:
            ApplyStyle(_parts.GoldChestStyle);
            if (_parts.GoldFluttering != nullptr) _parts.GoldFluttering->Play();
            break;
        case TreasureChestType::Silver:
            ApplyStyle(_parts.SilverChestStyle);
            if (_parts.CashFluttering != nullptr) _parts.CashFluttering->Play();
            break;
        default:
            Log::Error("Treasure chest type '" + ToString(chest.ChestType()) + "' is not supported.");
            break;
    }
    if (_parts.ContentsText != nullptr)
        _parts.ContentsText->SetText(BuildContentsString(chest.Properties())->Translate());
}

// Stops both drifts, since the element does not remember which one Enable started.
void TreasureChestContentsRegularElement::Disable() {
    if (_parts.GoldFluttering != nullptr) _parts.GoldFluttering->Stop();
    if (_parts.CashFluttering != nullptr) _parts.CashFluttering->Stop();
    GetGameObject().SetActive(false);
}

// Sets each styled part anew, so nothing of the other kind's look remains when the element is
// reused.
void TreasureChestContentsRegularElement::ApplyStyle(const Style& style) {
    if (_parts.Background != nullptr) _parts.Background->SetSprite(style._backgroundSprite);
    if (_parts.Ray != nullptr) _parts.Ray->SetColor(style._rayColor);
    if (_parts.PackedWithOutline != nullptr) _parts.PackedWithOutline->SetEffectColor(style._packedWithOutlineColor);
    if (_parts.ACollectionOfText != nullptr) _parts.ACollectionOfText->SetColor(style._aColllectionOfColor);
    if (_parts.ContentsOutline != nullptr) _parts.ContentsOutline->SetEffectColor(style.CurrenciesEffectColor());
    if (_parts.ContentsShadow != nullptr) _parts.ContentsShadow->SetEffectColor(style.CurrenciesEffectColor());
    if (_parts.Picture != nullptr) _parts.Picture->SetSprite(style._sprite);
}

// For the items Gold, Foo and Crane, the result has two lines, from the keys "gold_capital" and
// "cranes", and Foo is logged. Skipping happens before the join, so an unknown item leaves no
// blank line.
ILocalizedStringPtr TreasureChestContentsRegularElement::BuildContentsString(const TreasureChestProperties& chestProperties) {
    std::vector<ILocalizedStringPtr> lines;
    for (const std::string& item : chestProperties.VisibleItems()) {
        const auto found = LocalizationDict().find(item);
        if (found == LocalizationDict().end()) {
            Log::Error("No localization key could be found for treasure chest visible item '" + item + "'");
            continue;
        }
        lines.push_back(Localization::Key(found->second));
    }
    return Localization::Join(Localization::Literal("\n"), std::move(lines));
}

}  // namespace kor
