// Once the initial tutorial is over and currency conversion is enabled, the advisor announces it,
// points at a standing commercial building (the island's camera held there) and, in its popup,
// explains the conversion buttons. Any commercial building's popup counts; the building pointed at
// is the first standing, not upgrading one of the island, found again when it goes away.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class CurrencyConversionManager;
class KorCommercialBuilding;

class CurrencyConversionTutorial final : public IslandTutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        IntroText = 1,
        OpenBuilding = 2,
        ShowButtons = 3,
    };

    // The conversions are not owned (none: the tutorial never begins).
    CurrencyConversionTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                               IslandsManager* islandsManager, PopupManager* popupManager, WorldMap* worldMap,
                               CurrencyConversionManager* currencyConversionManager);

    TutorialType GetTutorialType() const override { return TutorialType::CurrencyConversion; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    void Begin() override;
    void OnPopupOpened(const PopupRequestPtr& request) override;
    void OnPopupClosed(const PopupRequestPtr& request, bool instant) override;

    TutorialState State() const { return _state; }
    // The building pointed at while it still stands on the island shown, or none.
    KorCommercialBuilding* CommercialBuilding() const;

    // Called by the view.
    void TextDismissed();
    void TileRemoved();
    // Keeps the remembered building while it stands, else takes the first standing, not upgrading
    // commercial building of the island shown. Whether a building is remembered.
    bool FindCommercialBuilding() const;

    // A standing (Normal) commercial building that is not being upgraded.
    static bool CanPointAt(const KorCommercialBuilding& building);

private:
    void SetState(TutorialState state);

    CurrencyConversionManager* _currencyConversionManager;  // not owned, may be none
    TutorialState _state = TutorialState::None;
    mutable engine::Handle<KorCommercialBuilding> _commercialBuilding;
};

}  // namespace kor
