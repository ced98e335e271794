// The plings of one object (a building, a balloon, a chest): where they start, and the stack of
// currency plings of one event, which appear one after the other, each 30 units below the last.
#pragma once

#include <optional>
#include <vector>

#include "currency/Currencies.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "presentation/ParticleType.h"
#include "presentation/PlingType.h"
#include "presentation/audio/Clip.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/hud/Pling.h"
#include "localization/ILocalizedString.h"
#include "presentation/widgets/styles/TextStyleType.h"

namespace kor {

class Timing;

class PlingManager : public engine::Component {
public:
    static constexpr float PlingOffset = 30.0f;

    // The overlay layer the plings are made in (not owned).
    void Initialize(OverlayManager& overlayManager) { _overlayManager = &overlayManager; }

    // Where the plings start (a world position).
    virtual engine::Vector3 PlingPosition() const = 0;

    // One pling at the start point, without particles, shown at once.
    void ShowPling(PlingType plingType, ILocalizedStringPtr text, TextStyleType textStyle);
    // The stack of plings of the currencies above 0 that have one (cash and gold with their
    // fountains), shown 0.06 s of animation time apart; the sound plays when any was made.
    void ShowCurrencyPlings(const Timing& timing, const Currency& currency, std::optional<Clip> sound = std::nullopt);
    void ShowCurrencyPlings(const Timing& timing, const Currencies& currencies, std::optional<Clip> sound = std::nullopt);
    // A pling at the start point plus the offset, not shown yet; none without a template or layer.
    Pling* CreatePling(PlingType plingType, ILocalizedStringPtr text, TextStyleType textStyle, engine::Vector3 offset,
                       std::optional<ParticleType> particleType = std::nullopt);

    // The pling of a currency and the particles it comes with.
    struct CurrencyPlingKind {
        std::string_view Name;
        PlingType Pling;
        std::optional<ParticleType> Particles;
    };
    // The pling and particles of a currency name, or null for a currency without plings. A table
    // entry rather than a nested optional: g++ 12's optimiser warns on a nested optional's copy.
    static const CurrencyPlingKind* CurrencyPling(std::string_view name);

protected:
    PlingManager() { SetReceivesFrameCalls(false); }

private:
    engine::Routine ShowRoutine(const Timing& timing, std::vector<engine::Handle<Pling>> plings);

    engine::Handle<OverlayManager> _overlayManager;
};

}  // namespace kor
