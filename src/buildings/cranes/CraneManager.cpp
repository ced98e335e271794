/*
 * Keeps the jobs that hold cranes in a map by building identifier and works out the use from it
 * and the game clock on demand, so no running total has to be kept in step. CheckCraneAvailable
 * only decides whether a job may go ahead and reserves nothing; the job counts once StartTracking
 * records it, and its entry stays until FinishTracking. Changes to the jobs or to the owned cranes
 * are announced by events. Serialize writes the same two keys that the constructor reads.
 */
#include "buildings/cranes/CraneManager.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "city/commands/CommandReason.h"
#include "engine/core/Log.h"
#include "foundation/time/Timing.h"
#include "foundation/values/Decimal.h"
#include "islands/tiles/GridTile.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

// Shared by all managers and null until set; a hire popup takes the value current when it is
// requested.
const engine::Sprite* CraneManager::_craneSprite = nullptr;

namespace {
// Default stream formatting keeps six significant digits, so 1234567.8 prints as 1.23457e+06. It
// suits messages; Serialize stores the double itself.
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}
}  // namespace

BuildInfo::BuildInfo(const StorageDictionary& storage)
    : _uniqueIdentifier(storage.Get<std::string>(UniqueIdentifierKey, std::string())),
      _finishTime(storage.Get<double>(FinishTimeKey, 0.0)),
      CraneCount(storage.Get<std::int32_t>(CraneCountKey, 0)) {}

// The end is inclusive: a job finishing at 100 is finished when the game clock reads exactly 100.
bool BuildInfo::IsFinished(const Timing& timing) const { return _finishTime <= timing.GameTime(); }

StorageDictionary BuildInfo::Serialize() const {
    StorageDictionary storage;
    storage.Set(UniqueIdentifierKey, _uniqueIdentifier);
    storage.Set(FinishTimeKey, _finishTime);
    storage.Set(CraneCountKey, CraneCount);
    return storage;
}

std::string BuildInfo::ToString() const {
    return "(" + Seconds(_finishTime) + ", " + std::to_string(CraneCount) + ")";
}

CraneManager::CraneManager(StorageDictionary storage, const Timing& timing, PopupManager& popupManager)
    : _storage(std::move(storage)), _timing(&timing), _popupManager(&popupManager) {
    _maxBuildCount = _storage.Get<std::int32_t>(CraneCountKey, InitialCraneCount);
    if (const StorageValue* value = _storage.InternalDictionary()->Find(BuildingsKey)) {
        if (const StorageMapPtr* map = value->TryGet<StorageMapPtr>(); map != nullptr && *map != nullptr) {
            for (const StorageMap::Entry& entry : **map) {
                const StorageMapPtr* job = entry.Value.TryGet<StorageMapPtr>();
                // An entry that is not a map is skipped, and the remaining jobs still load.
                if (job == nullptr || *job == nullptr) continue;
                // The storage key, not the identifier inside the entry, becomes the map key that
                // later lookups use. Serialize writes both from the same identifier.
                _buildings.insert_or_assign(std::string(entry.Key()), BuildInfo(StorageDictionary(*job)));
            }
        }
    }
}

// The result falls by itself when a timer runs out, and no event marks that moment;
// BuildCountChangedEvent follows when tracking ends.
std::int32_t CraneManager::CurrentBuildCount() const {
    std::int32_t used = 0;
    for (const auto& [identifier, info] : _buildings) {
        if (!info.IsFinished(*_timing)) used += info.CraneCount;
    }
    return used;
}

std::int32_t CraneManager::FreeCraneCount() const { return std::max(_maxBuildCount - CurrentBuildCount(), 0); }

void CraneManager::StartTracking(const GridTile& building, double finishTime, std::int32_t craneCount) {
    // The base key is used only in the log message, so a building without properties can pass its
    // unique identifier instead.
    StartTracking(building.UniqueIdentifier(),
                  building.Properties() != nullptr ? std::string_view(building.Properties()->BaseKey())
                                                   : std::string_view(building.UniqueIdentifier()),
                  finishTime, craneCount);
}

void CraneManager::StartTracking(std::string_view uniqueIdentifier, std::string_view baseKey, double finishTime,
                                 std::int32_t craneCount) {
    const std::string identifier(uniqueIdentifier);
    // Looked up before the replacement because the message needs the old entry's values.
    if (auto old = _buildings.find(identifier); old != _buildings.end()) {
        engine::Log::Error("The building '" + std::string(baseKey) + "' is already being tracked! The current entry will be "
                           "replaced (finishTime, craneCount): " + old->second.ToString() + " -> (" +
                           Seconds(finishTime) + ", " + std::to_string(craneCount) + ")");
    }
    // Replacing keeps one entry per building: if the old job held 2 cranes and the new one holds
    // 3, the building counts for 3, not 5.
    _buildings.insert_or_assign(identifier, BuildInfo(identifier, finishTime, craneCount));
    RaiseBuildCountChanged();
}

bool CraneManager::IsTracking(const GridTile& building) const {
    return _buildings.contains(building.UniqueIdentifier());
}

void CraneManager::FinishTracking(const GridTile& building) {
    // Raised only when an entry was removed. That includes a job whose timer had already run out:
    // the use does not change then, but listeners get the current count.
    if (_buildings.erase(building.UniqueIdentifier()) > 0) RaiseBuildCountChanged();
}

// The action runs either before this method returns or later from the popup, so callers must not
// rely on its having run.
void CraneManager::CheckCraneAvailable(CraneAvailableAction craneAvailableAction, Action cancelAction,
                                       std::int32_t requiredCraneCount) {
    if (HasCranesFor(requiredCraneCount)) {
        if (craneAvailableAction) craneAvailableAction(Currency::Invalid);
        return;
    }
    // The price does not depend on the shortfall: with 5 owned, 4 in use and 3 required, two
    // cranes are lacking and the offer is still 1 gold.
    const Currency hireCost = Currency::GoldCurrency(Decimal(1));
    // Shared by dismissal and the red button, so both have the same effect. The caller's action
    // runs before the event, and the captured manager must still exist when the popup calls back.
    auto cancel = [this, cancelAction] {
        if (cancelAction) cancelAction();
        CraneHireCanceledEvent.Invoke();
    };
    auto request = std::make_shared<GenericPopupRequest>("crane_hire", false);
    request
        ->SetTexts(Localization::Key("build"),
                   Localization::Format(Localization::Key(std::string(TranslationKey(CommandReason::NoCraneAvailable))),
                                        {Localization::Integer(Decimal(static_cast<std::int64_t>(_maxBuildCount)))}),
                   nullptr)
        .SetDismissable(true, cancel)
        .SetGreenButton(Localization::Format(std::string("{0} ({1})"),
                                             {Localization::Key("hire_extra_crane"),
                                              Localization::Format(std::string("{0}{1}"),
                                                                   {Localization::Integer(hireCost.Value()),
                                                                    Localization::Key("gold")})}),
                        nullptr,
                        [craneAvailableAction, hireCost] {
                            // Nothing is charged here; the cost is handed on for the caller to
                            // collect with the job. Both captures are copies because this runs
                            // after the method has returned.
                            if (craneAvailableAction) craneAvailableAction(hireCost);
                        })
        .SetRedCancelButton(cancel)
        .SetIcon(_craneSprite);
    _popupManager->RequestPopup(request);
}

void CraneManager::AddCranes(std::int32_t count) {
    _maxBuildCount += count;
    // The total is raised first, so listeners of both events already see the new count; the second
    // event carries only the difference.
    RaiseBuildCountChanged();
    CraneCountChangedEvent.Invoke(count);
}

// The same two conditions as in ConsumeProduct, which tests them one by one to log which failed.
// Keep the two in step.
bool CraneManager::CanConsumeProduct(const QuenStoreProduct& product) const {
    return product.Category() == StoreProductCategory::Cranes && product.CraneCount() > 0;
}

bool CraneManager::ConsumeProduct(const QuenStoreProduct& product) {
    if (product.Category() != StoreProductCategory::Cranes) {
        engine::Log::Error("Missing product consumer for product category '" + ToString(product.Category()) + "'");
        return false;
    }
    if (product.CraneCount() <= 0) {
        engine::Log::Error("Can't consume product '" + product.Identifier() + "' because it has no crane count.");
        return false;
    }
    AddCranes(product.CraneCount());
    return true;
}

StorageDictionary CraneManager::Serialize() const {
    // Built anew on each save, so jobs no longer tracked drop out. Jobs whose timer has run out
    // but that are still tracked are saved too, and IsTracking still finds them after loading.
    StorageDictionary jobs;
    for (const auto& [identifier, info] : _buildings) jobs.Set(identifier, info.Serialize());
    _storage.Set(BuildingsKey, jobs);
    _storage.Set(CraneCountKey, _maxBuildCount);
    return _storage;
}

}  // namespace kor
