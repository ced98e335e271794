/*
 * Makes the plings of one object and shows them, singly or as a stack. Both ways go through
 * CreatePling, which finds the template, places the pling in the overlay layer and fills in its
 * text, style and particles. A single pling is shown straight away. A currency stack is first
 * created as a whole, and ShowRoutine then shows its plings one by one. Without an overlay layer
 * or a template nothing is made and the calls end quietly.
 */
#include "presentation/hud/PlingManager.h"

#include <cstdint>

#include "foundation/routines/WaitForAnimationTimeSeconds.h"
#include "presentation/PlingAssetCollection.h"
#include "presentation/audio/AudioManager.h"
#include "localization/Localization.h"

namespace kor {

namespace {
constexpr double DelayBetweenPlings = 0.06;  // animation seconds
}

// An exact, case-sensitive match. The result points into a static table, so it stays valid after
// the call and must not be deleted.
const PlingManager::CurrencyPlingKind* PlingManager::CurrencyPling(std::string_view name) {
    static const CurrencyPlingKind kinds[] = {
        {"Cash", PlingType::Cash, ParticleType::CashFountain},
        {"Gold", PlingType::Gold, ParticleType::GoldFountain},
        {"XP", PlingType::Xp, std::nullopt},
        {"SilverKey", PlingType::SilverKey, std::nullopt},
        {"GoldKey", PlingType::GoldKey, std::nullopt},
        {"Token", PlingType::Token, std::nullopt},
    };
    for (const CurrencyPlingKind& kind : kinds)
        if (kind.Name == name) return &kind;
    return nullptr;
}

// Null is a normal result here, so callers have to check it. The text is moved into the new pling
// and is not usable by the caller afterwards.
Pling* PlingManager::CreatePling(PlingType plingType, ILocalizedStringPtr text, TextStyleType textStyle,
                                 engine::Vector3 offset, std::optional<ParticleType> particleType) {
    OverlayManager* overlays = _overlayManager.Get();
    const PlingAssetCollection* templates = PlingAssetCollection::IsAvailable() ? PlingAssetCollection::Instance() : nullptr;
    const PlingTemplate* pling = templates != nullptr ? templates->GetAsset(plingType) : nullptr;
    if (overlays == nullptr || pling == nullptr || !*pling) return nullptr;
    const engine::Vector3 at = PlingPosition();
    Pling* created = overlays->CreatePling(*pling, {at.x + offset.x, at.y + offset.y, at.z + offset.z});
    if (created != nullptr) created->Initialize(std::move(text), textStyle, particleType);
    return created;
}

void PlingManager::ShowPling(PlingType plingType, ILocalizedStringPtr text, TextStyleType textStyle) {
    if (Pling* pling = CreatePling(plingType, std::move(text), textStyle, {0, 0, 0})) pling->Show();
}

void PlingManager::ShowCurrencyPlings(const Timing& timing, const Currency& currency, std::optional<Clip> sound) {
    ShowCurrencyPlings(timing, Currencies{currency}, sound);
}

void PlingManager::ShowCurrencyPlings(const Timing& timing, const Currencies& currencies, std::optional<Clip> sound) {
    std::vector<engine::Handle<Pling>> plings;
    for (const Currencies::Entry& entry : currencies) {
        if (!(entry.Value > Decimal::Zero)) continue;
        const CurrencyPlingKind* kind = CurrencyPling(entry.Name);
        // An unknown currency is passed over without using up a place in the stack.
        if (kind == nullptr) continue;
        // Each one below the last.
        const engine::Vector3 offset{0, -PlingOffset * static_cast<float>(plings.size()), 0};
        // The offset counts the plings made so far, not the entries visited: with cash, an
        // unlisted currency and gold, cash stands at 0 and gold at -30, leaving no gap.
        Pling* pling = CreatePling(kind->Pling, Localization::Integer(entry.Value), TextStyleType::None, offset, kind->Particles);
        if (pling != nullptr) plings.emplace_back(pling);
    }
    if (plings.empty()) return;
    if (sound && AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(*sound);
    // The list is moved into the routine, because this function returns before the later plings
    // are shown.
    StartCoroutine(ShowRoutine(timing, std::move(plings)));
}

// The timing is held by reference across the waits, so it must outlive the routine. The first
// pling shows without a delay, the third after 0.12 s.
engine::Routine PlingManager::ShowRoutine(const Timing& timing, std::vector<engine::Handle<Pling>> plings) {
    for (engine::Handle<Pling>& handle : plings) {
        // A pling may be gone by the time its turn comes, so each handle is resolved just before
        // use.
        if (Pling* pling = handle.Get()) pling->Show();
        co_yield WaitForAnimationTimeSeconds(timing, DelayBetweenPlings);
    }
}

}  // namespace kor
