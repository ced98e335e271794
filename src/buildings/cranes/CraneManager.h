// Cranes bound how many constructions and upgrades run at once. The player owns a number of cranes
// (5 at the start); every construction or upgrade holds the cranes its building asks for until its
// timer runs out. A job that needs more cranes than are free is offered an extra crane for 1 gold,
// for that job only: the caller charges it together with the job. Owned cranes are added for good
// by rewards and purchases. Game-wide; saved under the game's "CraneManager" entry. The city's
// commands see it through CraneSlots.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "buildings/cranes/BuildInfo.h"
#include "city/commands/CraneSlots.h"
#include "currency/Currency.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "purchases/IProductConsumer.h"

namespace engine {
class Sprite;
}

namespace kor {

class GridTile;
class PopupManager;
class Timing;

class CraneManager final : public CraneSlots, public IProductConsumer {
public:
    static constexpr std::string_view BuildingsKey = "Buildings";
    static constexpr std::string_view CraneCountKey = "craneCount";
    static constexpr std::int32_t InitialCraneCount = 5;

    // Called with the hire cost: Currency::Invalid when a crane was free, 1 gold when one was hired.
    using CraneAvailableAction = Callback<void(const Currency& extraCost)>;
    using Action = Callback<void()>;

    // Reads the tracked jobs and the owned cranes back. The clocks and the popups are not owned and
    // outlive the manager.
    CraneManager(StorageDictionary storage, const Timing& timing, PopupManager& popupManager);

    std::int32_t MaxBuildCount() const { return _maxBuildCount; }
    void SetMaxBuildCount(std::int32_t count) { _maxBuildCount = count; }
    // The cranes in use: those of the tracked jobs whose timer still runs.
    std::int32_t CurrentBuildCount() const;
    // Owned minus in use, never below 0 (a hired crane can take the use above the owned count).
    std::int32_t FreeCraneCount() const;
    // The owned cranes cover those in use and `required` more: a job needs no hire.
    bool HasCranesFor(std::int32_t required) const override {
        return _maxBuildCount >= CurrentBuildCount() + required;
    }

    // A job starts: the building holds craneCount cranes until finishTime (game clock). A building
    // tracked already is logged and its entry replaced.
    void StartTracking(const GridTile& building, double finishTime, std::int32_t craneCount);
    // The same by the building's identifier and base key (a command starting a job on a record).
    void StartTracking(std::string_view uniqueIdentifier, std::string_view baseKey, double finishTime,
                       std::int32_t craneCount) override;
    // The job is over (its building completed or gave it up); nothing for an untracked building.
    void FinishTracking(const GridTile& building);
    bool IsTracking(const GridTile& building) const;

    // With enough free cranes the action runs at once with Currency::Invalid. Otherwise the player is
    // offered to hire one: accepting runs the action with 1 gold, declining (or dismissing) runs the
    // cancel action and raises CraneHireCanceledEvent.
    void CheckCraneAvailable(CraneAvailableAction craneAvailableAction, Action cancelAction,
                             std::int32_t requiredCraneCount);

    // Cranes owned for good.
    void AddCranes(std::int32_t count);
    // A bought crane product: its crane count is added for good; a product of another category, or
    // one without a crane count, is refused.
    bool ConsumeProduct(const QuenStoreProduct& product) override;
    bool CanConsumeProduct(const QuenStoreProduct& product) const override;

    // The crane picture of the hire popup (not owned; the sprite library keeps it), set by the game.
    static void SetCraneSprite(const engine::Sprite* sprite) { _craneSprite = sprite; }

    StorageDictionary Serialize() const;

    using BuildCountChangedEventHandler = Callback<void(std::int32_t used, std::int32_t total)>;
    Event<void(std::int32_t used, std::int32_t total)> BuildCountChangedEvent;
    Event<void(std::int32_t delta)> CraneCountChangedEvent;
    Event<void()> CraneHireCanceledEvent;

private:
    void RaiseBuildCountChanged() { BuildCountChangedEvent.Invoke(CurrentBuildCount(), _maxBuildCount); }

    static const engine::Sprite* _craneSprite;

    StorageDictionary _storage;
    const Timing* _timing;        // not owned
    PopupManager* _popupManager;  // not owned
    std::int32_t _maxBuildCount = InitialCraneCount;
    std::map<std::string, BuildInfo> _buildings;  // by the building's unique identifier
};

}  // namespace kor
