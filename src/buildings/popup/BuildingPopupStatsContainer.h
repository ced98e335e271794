// The building popup's statistics block: one row per statistic the building kind shows (people,
// employees, profit, happiness, boost, ...) and the build or upgrade buttons with cost, duration and
// instant price. The row values and the button texts are worked out by static functions, so views
// other than the popup (and the tests) read the same values.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "buildings/popup/BuildingPopupContent.h"
#include "currency/Currency.h"
#include "foundation/values/Decimal.h"
#include "economy/properties/BuildingProperty.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/Callback.h"
#include "localization/ILocalizedString.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class GameState;
class GameStats;
class KorBuilding;
class Multipliers;

class BuildingPopupStatsContainer : public engine::Component {
public:
    struct Row {
        BuildingProperty Property;
        ILocalizedStringPtr Value;
        // With the extras (a placed building's upgrade content): what the next level adds ("+5") and
        // what landmark boosts add now ("(+3)"); null where the row has none or it is zero.
        ILocalizedStringPtr Bonus;
        ILocalizedStringPtr Boost;
    };
    // The buttons' texts: the cash (wait) button with its cost and duration, the instant button.
    struct ButtonTexts {
        bool CashShown = false;
        bool Free = false;
        Currency Cost = Currency::Invalid;
        ILocalizedStringPtr CostText;
        ILocalizedStringPtr DurationText;
        bool InstantShown = false;
        // The instant price (its currency's picture goes beside the number), invalid when not shown.
        Currency InstantCost = Currency::Invalid;
        ILocalizedStringPtr InstantText;
        // "max_level_reached" at the top level, else empty.
        std::string BottomKey;
    };
    // One row's parts in the scene (not owned; any may be null).
    struct Line {
        engine::GameObject* Root = nullptr;
        engine::Text* Title = nullptr;
        engine::Text* Amount = nullptr;
        engine::Text* Bonus = nullptr;
        engine::Text* Boost = nullptr;
    };
    struct Services {
        GameState* gameState = nullptr;
        GameStats* gameStats = nullptr;
        BuildingWarehouseManager* warehouse = nullptr;
        const Multipliers* multipliers = nullptr;
    };

    // Saves the game and uploads the save; the publisher layer sits above this library, so the popup
    // hands in what its view layer was given.
    using SaveUploadRequest = Callback<void()>;

    // How often (game-time seconds) the rows of a shown building are filled again: every second
    // while its numbers move (construction, demolition, a profit or people count that changes),
    // every minute otherwise.
    static constexpr float FrequentRefreshSeconds = 1.0f;
    static constexpr float SlowRefreshSeconds = 60.0f;

    BuildingPopupStatsContainer() { SetReceivesFrameCalls(false); }

    void Initialize(Services services) { _services = services; }
    void SetSaveUploadRequest(SaveUploadRequest request) { _saveUpload = std::move(request); }
    void SetLine(BuildingProperty property, Line line) { _lines[static_cast<std::size_t>(property)] = line; }
    void SetCashButton(engine::GameObject* root, engine::Text* cost, engine::Text* duration, engine::Image* currency);
    // The instant button's price and the picture of its currency (gold), as the cash button's.
    void SetInstantButton(engine::GameObject* root, engine::Text* cost, engine::Image* currency = nullptr);
    void SetBottomText(engine::Text* text) { _bottomText = text; }

    // The rows of a building kind, in order; a placed building with a landmark boost gets the boost.
    static std::vector<BuildingProperty> ShownRows(const BuildingProperties& properties, const KorBuilding* building,
                                                   bool preview);
    static ILocalizedStringPtr RowValue(BuildingProperty property, const KorBuilding* building,
                                        const BuildingProperties& properties, BuildingPopupContent content);
    static std::vector<Row> Rows(const KorBuilding* building, const BuildingProperties& properties,
                                 BuildingPopupContent content);
    static ButtonTexts Buttons(const Currency& cost, std::int32_t durationSeconds, const Currency& instantCost);
    // What the next level adds to a row of a placed building, and what landmark boosts add to it now
    // (zero where the row has no such part).
    static Decimal NextLevelGain(BuildingProperty property, const KorBuilding& building);
    static Decimal BoostGain(BuildingProperty property, const KorBuilding& building);
    // The row's title key ("people", "employees", ...).
    static const char* RowTitleKey(BuildingProperty property);
    // Whether a shown building's numbers move often enough to be refreshed every second.
    static bool InfoRequiresFrequentRefresh(const KorBuilding& building);

    void ShowUpgradeContent(KorBuilding& building, bool isMaxLevel);
    void ShowActivateContent(KorBuilding& building);
    void ShowPreviewContent(const BuildingProperties& properties);
    void ShowLandmarkPreviewContent(const BuildingProperties& properties);
    void Hide();

    BuildingPopupContent Content() const { return _content; }
    const std::vector<Row>& ShownRowValues() const { return _rows; }
    const ButtonTexts& ShownButtons() const { return _buttons; }
    // How many times the rows were filled since the block was created (each fill asks for an upload).
    int FillCount() const { return _fillCount; }
    bool IsRefreshing() const { return _refresh.IsRunning(); }

private:
    void StartRefresh(KorBuilding& building);
    void StopRefresh();
    engine::Routine Refresh();
    void Fill(const KorBuilding* building, const BuildingProperties& properties, BuildingPopupContent content,
              ButtonTexts buttons);

    Services _services;
    std::array<Line, 9> _lines{};
    engine::GameObject* _cashButton = nullptr;
    engine::Text* _cashCost = nullptr;
    engine::Text* _cashDuration = nullptr;
    engine::Image* _cashCurrency = nullptr;
    engine::GameObject* _instantButton = nullptr;
    engine::Text* _instantCost = nullptr;
    engine::Image* _instantCurrency = nullptr;
    engine::Text* _bottomText = nullptr;
    BuildingPopupContent _content = BuildingPopupContent::Preview;
    std::vector<Row> _rows;
    ButtonTexts _buttons;
    SaveUploadRequest _saveUpload;
    engine::Handle<KorBuilding> _building;  // the building shown, weak: it may be demolished meanwhile
    engine::Coroutine _refresh;
    int _fillCount = 0;
};

}  // namespace kor
