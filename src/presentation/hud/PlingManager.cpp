#include "presentation/hud/PlingManager.h"

#include <cstdint>

#include "foundation/routines/WaitForAnimationTimeSeconds.h"
#include "presentation/PlingAssetCollection.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/localization/Localization.h"

namespace kor {

namespace {
constexpr double DelayBetweenPlings = 0.06;  // animation seconds
}

std::optional<std::pair<PlingType, std::optional<ParticleType>>> PlingManager::CurrencyPling(std::string_view name) {
    if (name == "Cash") return std::pair{PlingType::Cash, std::optional<ParticleType>(ParticleType::CashFountain)};
    if (name == "Gold") return std::pair{PlingType::Gold, std::optional<ParticleType>(ParticleType::GoldFountain)};
    if (name == "XP") return std::pair{PlingType::Xp, std::optional<ParticleType>()};
    if (name == "SilverKey") return std::pair{PlingType::SilverKey, std::optional<ParticleType>()};
    if (name == "GoldKey") return std::pair{PlingType::GoldKey, std::optional<ParticleType>()};
    if (name == "Token") return std::pair{PlingType::Token, std::optional<ParticleType>()};
    return std::nullopt;
}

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
        const auto kind = CurrencyPling(entry.Name);
        if (!kind) continue;
        // Each one below the last.
        const engine::Vector3 offset{0, -PlingOffset * static_cast<float>(plings.size()), 0};
        Pling* pling = CreatePling(kind->first, Localization::Integer(entry.Value), TextStyleType::None, offset, kind->second);
        if (pling != nullptr) plings.emplace_back(pling);
    }
    if (plings.empty()) return;
    if (sound && AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(*sound);
    StartCoroutine(ShowRoutine(timing, std::move(plings)));
}

engine::Routine PlingManager::ShowRoutine(const Timing& timing, std::vector<engine::Handle<Pling>> plings) {
    for (engine::Handle<Pling>& handle : plings) {
        if (Pling* pling = handle.Get()) pling->Show();
        co_yield WaitForAnimationTimeSeconds(timing, DelayBetweenPlings);
    }
}

}  // namespace kor
