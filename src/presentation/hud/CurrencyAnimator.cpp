/*
 * Turns balance differences into flying icons and hands each increase to the counter registered
 * for its currency type. A difference enters through the balance event, the crane count or a
 * direct CheckCurrencies call, and is then delivered at once, flown as one icon or streamed as
 * several. An icon whose earn source isn't registered yet waits one frame in a queue, then flies
 * anyway. Flown icons all go through PlayAnimation, which picks the target, start point and icon
 * template. Initialize has to run before balance changes are heard, and OnDestroy undoes that
 * subscription.
 */
#include "presentation/hud/CurrencyAnimator.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"
#include "foundation/time/Timing.h"

namespace kor {

// A repeated call first drops the handler from the earlier event, so the animator isn't left
// listening to two events or twice to the same one.
void CurrencyAnimator::Initialize(BalanceChangedEvent& balanceChanged, const Timing& timing) {
    if (_balanceChanged != nullptr)
        _balanceChanged->Remove(BalanceChangedEventHandler::Bind(this, &CurrencyAnimator::OnBalanceChanged));
    _balanceChanged = &balanceChanged;
    _timing = &timing;
    _balanceChanged->Add(BalanceChangedEventHandler::Bind(this, &CurrencyAnimator::OnBalanceChanged));
}

void CurrencyAnimator::RegisterCurrencySource(CurrencyAnimationSource& source) {
    const bool known = std::any_of(_animationSources.begin(), _animationSources.end(),
                                   [&source](const auto& handle) { return handle.Get() == &source; });
    if (known) {
        engine::Log::Warning("CurrencyAnimationSource '" + source.Name() + "' already registered.");
        return;
    }
    _animationSources.emplace_back(&source);
}

void CurrencyAnimator::UnregisterCurrencySource(CurrencyAnimationSource& source) {
    // Empty handles are swept out in the same pass, so the list doesn't keep entries of sources
    // that went away without unregistering.
    std::erase_if(_animationSources, [&source](const auto& handle) { return handle.Get() == &source || !handle; });
}

void CurrencyAnimator::RegisterCurrencyTarget(CurrencyType type, CurrencyAnimationTarget& target) {
    // An entry whose handle has become empty reads as null here, so a new target may take the
    // place of one that is gone; that is why the entry is assigned below rather than inserted.
    if (CurrencyAnimationTarget* registered = RegisteredTarget(type)) {
        if (registered == &target) return;
        engine::Log::Warning("CurrencyAnimationTarget for CurrencyType '" + ToString(type) + "' is already registered by '" +
                             registered->Name() + "'.");
        return;
    }
    _animationTargets[type] = &target;
}

CurrencyAnimationTarget* CurrencyAnimator::RegisteredTarget(CurrencyType type) const {
    const auto found = _animationTargets.find(type);
    return found == _animationTargets.end() ? nullptr : found->second.Get();
}

void CurrencyAnimator::OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance,
                                        const FlyingCurrenciesData& data) {
    // New minus old holds the names of both balances (unchanged ones with 0).
    CheckCurrencies(newBalance - oldBalance, data);
}

void CurrencyAnimator::CheckCurrencies(const Currencies& difference, const FlyingCurrenciesData& data) {
    if (data.AmountOfFlyingCurrencies() > 0) {
        PlayAnimations(difference, data);
        return;
    }
    // Nothing flies: each counter gets its amount at once. A decrease is left out: the counters have
    // shown it already when the balance changed.
    for (const Currencies::Entry& entry : difference) {
        if (entry.Value < Decimal::Zero) continue;
        CurrencyAnimationTarget* target = RegisteredTarget(Currency::ToCurrencyType(entry.Name));
        if (target != nullptr && target->Target() != nullptr)
            target->Target()->FlyingCurrencyFinishedPlaying(Currency(entry.Name, entry.Value), false);
    }
}

void CurrencyAnimator::PlayAnimations(const Currencies& difference, const FlyingCurrenciesData& data) {
    for (const Currencies::Entry& entry : difference) {
        // Zero entries and decreases don't fly. A balance going from 100 to 150 gives an entry of
        // 50, which does.
        if (!(entry.Value > Decimal::Zero)) continue;
        const Currency currency(entry.Name, entry.Value);
        if (data.AmountOfFlyingCurrencies() > 1) {
            StartCoroutine(StreamRoutine(currency, data));
        } else {
            PlayAnimationWithData(currency, data);
        }
    }
}

// Both parameters are copies, because the routine goes on over later frames, when the caller's
// local currency and the referenced data may be gone.
engine::Routine CurrencyAnimator::StreamRoutine(Currency currency, FlyingCurrenciesData data) {
    const std::int32_t amount = data.AmountOfFlyingCurrencies();
    for (std::int32_t i = 0; i < amount; ++i) {
        // Only the last icon carries the value, so the counter moves when it lands.
        const bool last = i == amount - 1;
        // With 3 icons for an amount of 50, the icons carry 0, 0 and 50, so the sum handed to the
        // counter stays 50.
        PlayAnimationWithData(last ? currency : Currency(currency.Name(), Decimal::Zero), data);
        // The clock comes from Initialize; before that call the stream falls back to the engine's
        // own wait, so the icons are spaced out either way.
        if (_timing != nullptr) {
            co_yield WaitForGameTimeSeconds(*_timing, FlyingCurrenciesData::DelayBetweenSameSourceFlyingCurrencies);
        } else {
            co_yield engine::WaitForSeconds(FlyingCurrenciesData::DelayBetweenSameSourceFlyingCurrencies);
        }
    }
}

FlyingCurrency* CurrencyAnimator::PlayAnimationWithData(const Currency& currency, const FlyingCurrenciesData& data) {
    CurrencyAnimationSource* source = FindSource(data.EarnSource());
    // An earn source without a registered start point is put off by a frame and yields no icon
    // yet; a null earn source isn't waited for and flies from the animator's own position.
    if (data.EarnSource() != nullptr && source == nullptr) {
        Enqueue(currency, data.EarnSource());
        return nullptr;
    }
    return PlayAnimation(currency, source);
}

CurrencyAnimationSource* CurrencyAnimator::FindSource(const void* earnSource) const {
    if (earnSource == nullptr) return nullptr;
    for (const auto& handle : _animationSources)
        if (CurrencyAnimationSource* source = handle.Get(); source != nullptr && source->AnimationSource() == earnSource)
            return source;
    return nullptr;
}

void CurrencyAnimator::Enqueue(const Currency& currency, const void* earnSource) {
    _animationQueue.push_back({currency, earnSource});
    // Increases queued before the playback runs share one routine; the flag keeps a second from
    // being started.
    if (_queueScheduled) return;
    _queueScheduled = true;
    _queuePlayback = StartCoroutine(QueuePlayback());
}

engine::Routine CurrencyAnimator::QueuePlayback() {
    co_yield engine::NextFrame();
    // Flag and queue are reset before anything plays, so an entry added during the loop lands in
    // the emptied queue and schedules its own routine instead of growing the vector being walked.
    _queueScheduled = false;
    std::vector<EarnedCurrency> queue;
    queue.swap(_animationQueue);
    for (const EarnedCurrency& earned : queue) {
        CurrencyAnimationSource* source = FindSource(earned.EarnSource);
        // There is no second wait: a source still missing gives a warning, and the icon starts
        // from the animator's position.
        if (source == nullptr)
            engine::Log::Warning("No CurrencyAnimationSource found for Earn Source '" +
                                 std::to_string(reinterpret_cast<std::uintptr_t>(earned.EarnSource)) + "'");
        PlayAnimation(earned.Earned, source);
    }
}

CurrencyAnimationTarget* CurrencyAnimator::TargetFor(const Currency& currency) const {
    if (CurrencyAnimationTarget* target = _overrideAnimationTarget.Get()) return target;
    return RegisteredTarget(currency.ToCurrencyType());
}

engine::Vector3 CurrencyAnimator::StartPosition(const CurrencyAnimationSource* source) const {
    const engine::Vector3 own = GetTransform().Position();
    if (source == nullptr) return own;
    const engine::Vector3 position = source->Position();
    switch (source->PositionType()) {
        case CurrencyAnimPositionType::RawPosition:
            return position;
        case CurrencyAnimPositionType::ScreenPosition:
            // The interface is a screen-space overlay: its world space is screen pixels.
            return {position.x, position.y, 0};
        case CurrencyAnimPositionType::WorldPosition: {
            std::optional<engine::Vector2> screen = _islandToScreen ? _islandToScreen(position) : std::nullopt;
            if (!screen) {
                engine::Log::Error(
                    "There is no island loaded. This is necessary for an animated currency to play from a world position.");
                return own;
            }
            return {screen->x, screen->y, 0};
        }
    }
    engine::Log::Warning("Did you forget to cover a case in the CurrencyAnimator? - Missing case: '" +
                         std::to_string(static_cast<int>(source->PositionType())) + "'");
    return own;
}

FlyingCurrency* CurrencyAnimator::PlayAnimation(const Currency& currency, const CurrencyAnimationSource* source) {
    CurrencyAnimationTarget* target = TargetFor(currency);
    if (target == nullptr) {
        engine::Log::Warning("No CurrencyAnimationTarget found for " + currency.ToString() + ".");
        return nullptr;
    }
    const engine::Vector3 start = StartPosition(source);
    const CurrencyType type = currency.ToCurrencyType();
    const auto prefab = _prefabLookupTable.find(type);
    // Three things leave the icon null: no entry for the type, an empty function, or a function
    // that returns null. The empty function is tested first because calling it would throw.
    FlyingCurrency* icon = prefab == _prefabLookupTable.end() || !prefab->second ? nullptr : prefab->second(GetTransform());
    if (icon == nullptr) {
        engine::Log::Error("No FlyingCurrencyPrefab for CurrencyType: " + ToString(type));
        // The counter still gets what was earned, without a flight.
        if (target->Target() != nullptr) target->Target()->FlyingCurrencyFinishedPlaying(currency, false);
        return nullptr;
    }
    // The icon is made active before its flight starts, because one that arrives within
    // PlayAnimation is destroyed without its particle wait when inactive.
    icon->GetGameObject().SetActive(true);
    icon->PlayAnimation(currency, start, *target);
    return icon;
}

void CurrencyAnimator::OnWarehouseBuildingAdded(const void* earnSource, const engine::Sprite* buildingSprite) {
    // This skips the one-frame queue, so a source that isn't registered at this moment means a
    // start from the animator's position.
    FlyingCurrency* icon = PlayAnimation(Currency("Building", Decimal(1)), FindSource(earnSource));
    if (icon == nullptr || buildingSprite == nullptr) return;
    if (engine::Image* image = icon->CurrencyImage()) image->SetSprite(buildingSprite);
}

void CurrencyAnimator::OnCraneCountChanged(int delta) {
    if (delta <= 0) return;
    // A delta of 3 streams three icons carrying 0, 0 and 3; the null earn source keeps them out of
    // the queue.
    CheckCurrencies(Currencies("Crane", Decimal(delta)), FlyingCurrenciesData(nullptr, delta));
}

void CurrencyAnimator::OnDestroy() {
    if (_balanceChanged != nullptr)
        _balanceChanged->Remove(BalanceChangedEventHandler::Bind(this, &CurrencyAnimator::OnBalanceChanged));
    _balanceChanged = nullptr;
    _animationSources.clear();
    // The playback is pending only while the flag is set; stopping it keeps queued icons from
    // playing after teardown.
    if (_queueScheduled) StopCoroutine(_queuePlayback);
    _queueScheduled = false;
    _animationQueue.clear();
    SingletonComponent::OnDestroy();
}

}  // namespace kor
