/*
 * Keeps the running sale and decides whether a newly announced one may take its place. Server
 * pulls and push messages both end in SetCurrentSale, which applies the precedence rules, raises
 * SaleChangedEvent and restarts the wait for the end. ExpireRoutine performs that wait and clears
 * the sale through the same method, so listeners hear of an expiry as they hear of a start.
 * Serialize writes the current state into the storage that the constructor reads.
 */
#include "events/offers/SaleManager.h"

#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "events/MessagingSale.h"
#include "events/SaleTypeExtensions.h"
#include "events/offers/SaleManagerProperties.h"
#include "foundation/config/ParsingUtility.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

namespace {
using PullHandler = IServerProperties::PullRequestCompletedEventHandler;
using ReceivedHandler = Callback<void()>;
}  // namespace

SaleManager::SaleManager(StorageDictionary storage, IServerProperties& webService, RoutineRunner& routineRunner,
                         const SaleManagerProperties& properties, MessagingSale* messagingSale)
    : _storage(std::move(storage)),
      _webService(&webService),
      _routineRunner(&routineRunner),
      _properties(&properties),
      _messagingSale(messagingSale) {
    // The saved sale is restored before any source is consulted, so that announcements arriving
    // below are weighed against it.
    if (_storage.Contains(CurrentSaleKey)) _currentSale = Sale(_storage.GetStorageDict(CurrentSaleKey));
    webService.PullRequestCompletedEvent += PullHandler::Bind(this, &SaleManager::OnPullRequestCompleted);
    // The properties already held by the service are handled at once, since the event reports just
    // the pulls completed from now on.
    OnPullRequestCompleted(webService.Properties());
    if (_messagingSale != nullptr) {
        _messagingSale->ReceivedSaleEvent() += ReceivedHandler::Bind(this, &SaleManager::OnReceivedSale);
        // Picks up a push sale that arrived before this manager subscribed.
        if (_messagingSale->HasInactiveSale()) OnReceivedSale();
    }
    // Needed for a restored sale: SetCurrentSale starts the wait just for sales it accepts, not
    // for one read from storage.
    RestartExpireRoutine();
}

SaleManager::~SaleManager() { Release(); }

void SaleManager::Release() {
    if (_released) return;
    // Set first, so that RestartExpireRoutine starts no new wait from here on.
    _released = true;
    _webService->PullRequestCompletedEvent -= PullHandler::Bind(this, &SaleManager::OnPullRequestCompleted);
    if (_messagingSale != nullptr)
        _messagingSale->ReceivedSaleEvent() -= ReceivedHandler::Bind(this, &SaleManager::OnReceivedSale);
    if (_routineRunner->IsRunning(_expireRoutine)) _routineRunner->StopCoroutine(_expireRoutine);
    _expireRoutine = RoutineRunner::RoutineId();
}

bool SaleManager::HasCashSale() const { return _currentSale && _currentSale->IsCashSale(); }
bool SaleManager::HasGoldSale() const { return _currentSale && _currentSale->IsGoldSale(); }

std::optional<DateTime> SaleManager::CurrentSaleExpiration() const {
    if (!_currentSale) return std::nullopt;
    return _currentSale->Expiration();
}

void SaleManager::OnPullRequestCompleted(const IServerProperties::PropertyMap& properties) {
    if (_properties->IgnoreDorvanServerSales()) return;
    const std::string saleType = ParsingUtility::Get(properties, SaleTypePropertyKey, "");
    // A missing duration reads as the lowest double and so fails the check for a positive value
    // below; NaN fails it too.
    const double seconds =
        ParsingUtility::Get(properties, SaleSecondsPropertyKey, std::numeric_limits<double>::lowest());
    if (!(seconds > 0) || saleType.empty()) return;
    const DateTime expiration = Sale::ExpirationIn(seconds);
    SaleType type = SaleType::None;
    std::string_view rest = saleType;
    // Splits the list at commas and joins the types. For "cash,gold" the first part is "cash" and
    // the second "gold", giving both flags. Parts are compared exactly, so "cash, gold" yields
    // cash and a warning for " gold".
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        if (part == CashSale) {
            type |= SaleType::CashSale;
        } else if (part == GoldSale) {
            type |= SaleType::GoldSale;
        } else {
            engine::Log::Warning("Unknown sale type: " + std::string(part));
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    SetCurrentSale(Sale(expiration, type, SaleSource::DorvanServer));
}

void SaleManager::OnReceivedSale() {
    if (_messagingSale == nullptr) return;
    // Claiming may give nothing; the check matters because passing none to SetCurrentSale would
    // clear the running sale.
    if (std::optional<Sale> sale = _messagingSale->ClaimSale()) SetCurrentSale(sale);
}

void SaleManager::SetCurrentSale(const std::optional<Sale>& sale) {
    if (!sale) {
        // The old sale is moved out before the event is raised, so a listener that queries the
        // manager already finds no sale. The event is raised even if none was running.
        std::optional<Sale> old = std::exchange(_currentSale, std::nullopt);
        SaleChangedEvent.Invoke(old, _currentSale);
        return;
    }
    if (_currentSale) {
        const bool pushOverServer =
            _currentSale->SaleSource() == SaleSource::Firebase && sale->SaleSource() == SaleSource::DorvanServer;
        // The server's properties can repeat the same sale on each pull with an end counted from
        // that moment; ignoring an equal type keeps the running sale from being extended each
        // time. A server sale going from cash to cash and gold differs in type and replaces it.
        if (pushOverServer || _currentSale->SaleType() == sale->SaleType()) return;
    }
    std::optional<Sale> old = std::exchange(_currentSale, sale);
    engine::Log::Info("Sale started: " + _currentSale->ToString());
    SaleChangedEvent.Invoke(old, _currentSale);
    RestartExpireRoutine();
}

void SaleManager::RestartExpireRoutine() {
    if (_released) return;
    // The old wait is stopped first, so that two routines never watch the same sale.
    if (_routineRunner->IsRunning(_expireRoutine)) _routineRunner->StopCoroutine(_expireRoutine);
    _expireRoutine = RoutineRunner::RoutineId();
    if (_currentSale) _expireRoutine = _routineRunner->StartCoroutine(ExpireRoutine());
}

engine::Routine SaleManager::ExpireRoutine() {
    // The condition also ends the wait when the sale has been cleared meanwhile, which keeps it
    // from reading an empty optional.
    if (AntiCheatDateTime::UtcNow() < _currentSale->Expiration())
        co_yield engine::WaitUntil([this] { return !_currentSale || AntiCheatDateTime::UtcNow() >= _currentSale->Expiration(); });
    // Forgotten before the sale is cleared: a listener that sets a new sale in response restarts
    // the wait, and must not stop this routine while it is still running.
    _expireRoutine = RoutineRunner::RoutineId();
    if (_currentSale) SetCurrentSale(std::nullopt);
}

void SaleManager::Serialize() const {
    if (_currentSale) {
        _storage.Set(CurrentSaleKey, _currentSale->Serialize());
    } else {
        // Removes an earlier entry, so that an ended sale does not come back on the next load.
        _storage.Remove(CurrentSaleKey);
    }
}

}  // namespace kor
