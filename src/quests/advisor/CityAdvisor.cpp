/*
 * Weighs city-wide counters into one advice type, then finds a building and a wording for it and
 * asks for a popup. Show runs the steps in a fixed order, since they share _advice and later ones
 * read what earlier ones wrote: type and deficiency, text key, candidates with their getter,
 * building, text, popup. UpdateAdvice repeats just the first step on the record already there. The
 * type comes from the whole city's totals, while the text key also looks at the shown island's own
 * counters.
 */
#include "quests/advisor/CityAdvisor.h"

#include <algorithm>
#include <cmath>

#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/state/KorIslandState.h"
#include "economy/statistics/GameStats.h"
#include "foundation/application/Log.h"
#include "foundation/utilities/KorUtilities.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {

// Buildings are compared by the first entry of their per-level list; an empty list counts as 0.
std::int32_t FirstOf(const std::vector<std::int32_t>& values) { return values.empty() ? 0 : values.front(); }

std::int32_t HappinessValue(const BuildingProperties& building) { return FirstOf(building.HappinessPerLevel()); }

// A building that is not commercial counts as 0 jobs, so it cannot meet a positive deficiency in
// ChooseBuilding.
std::int32_t JobsValue(const BuildingProperties& building) {
    const auto* commercial = dynamic_cast<const CommercialBuildingProperties*>(&building);
    return commercial != nullptr ? FirstOf(commercial->EmployeesPerLevel()) : 0;
}

std::int32_t PeopleValue(const BuildingProperties& building) {
    const auto* residential = dynamic_cast<const ResidentialBuildingProperties*>(&building);
    return residential != nullptr ? FirstOf(residential->PeoplePerLevel()) : 0;
}

}  // namespace

CityAdvisor::CityAdvisor(GameStats& gameStats, GameState& gameState, PopupManager* popupManager, Buildings buildings,
                         IslandSource islandSource)
    : _gameStats(&gameStats),
      _gameState(&gameState),
      _popupManager(popupManager),
      _buildings(std::move(buildings)),
      _islandSource(std::move(islandSource)) {}

std::optional<CityAdvisor::Island> CityAdvisor::FetchIsland() const {
    std::optional<Island> island = _islandSource ? _islandSource() : std::nullopt;
    // DetermineTextKey dereferences the state without a check, so an island lacking one is refused
    // here.
    if (!island || island->state == nullptr) {
        Log::Error("Cannot find IsometricIsland component");
        return std::nullopt;
    }
    return island;
}

AdviceType CityAdvisor::DetermineType(std::int32_t happiness, std::int32_t housing, std::int32_t jobs,
                                      std::int32_t usedCells, std::int32_t unlockedCells, bool landLeft,
                                      std::int32_t& deficiency) {
    // Single precision as the land share is shown; no unlocked cells make it not a number, so
    // neither land rule holds.
    const float freeLand =
        (1.0f - static_cast<float>(usedCells) / static_cast<float>(unlockedCells)) * 100.0f;
    // Happiness at or below about 95% of housing is handled first: housing 100 and happiness 90
    // give 95 >= 90 and a deficiency of 10. A city with 0 for both also lands here, with a
    // deficiency of 0.
    if (static_cast<double>(housing) * 0.95 >= static_cast<double>(happiness)) {
        deficiency = housing - happiness;
        return AdviceType::BuildDecorations;
    }
    // Nearly full land outranks jobs and houses: 96 of 100 cells used leaves about 4%, so BuyLand
    // is given even if jobs are short.
    if (freeLand <= 5.0f && landLeft) return AdviceType::BuyLand;
    if (jobs < housing) {
        deficiency = housing - jobs;
        return AdviceType::CreateJobs;
    }
    if (housing < jobs) {
        deficiency = jobs - housing;
        return AdviceType::BuildHouses;
    }
    // Jobs equal housing from here on, and happiness lies above 95% of housing. With housing 100
    // and happiness 98 the city is balanced, and land is advised already at 15% free or less, such
    // as 88 of 100 cells used.
    if (housing != 0 && housing >= happiness)
        return freeLand <= 15.0f && landLeft ? AdviceType::BuyLand : AdviceType::ContinueBuilding;
    // Happiness exceeds housing here, so the difference is positive: housing 100 and happiness 130
    // give 30.
    deficiency = happiness - housing;
    return AdviceType::AttractPeople;
}

std::string CityAdvisor::TextKey(kor::AdviceType type, std::int32_t deficiency, std::int32_t islandPopulation,
                                 std::int32_t islandHousing, std::int32_t islandJobs) {
    // The island's counters pick the wording for a first step: if the city lacks 20 jobs and this
    // island has none at all, the key is city_advisor_make_money whatever the deficiency.
    switch (type) {
        case AdviceType::BuildDecorations:
            return islandPopulation != 0 ? "city_advisor_not_happy" : "city_advisor_build_decorations";
        case AdviceType::BuyLand: return "city_advisor_expand";
        case AdviceType::CreateJobs:
            return islandJobs != 0 ? KorUtilities::QuantityKey(static_cast<float>(deficiency), "city_advisor_jobs_needed")
                                   : "city_advisor_make_money";
        case AdviceType::BuildHouses:
            return islandHousing != 0
                       ? KorUtilities::QuantityKey(static_cast<float>(deficiency), "city_advisor_more_people_needed")
                       : "city_advisor_people_needed";
        case AdviceType::AttractPeople:
            return islandHousing != 0 ? "city_advisor_atttract_more_people" : "city_advisor_atttract_people";
        case AdviceType::ContinueBuilding: return "city_advisor_balanced";
    }
    Log::Error("Unknown advice type encountered");
    return {};
}

const BuildingProperties* CityAdvisor::ChooseBuilding(const std::vector<const BuildingProperties*>& candidates,
                                                      const Callback<std::int32_t(const BuildingProperties&)>& getter,
                                                      std::int32_t deficiency, std::int32_t level,
                                                      const std::unordered_set<SurfaceType>& surfaces) {
    // BuyLand and ContinueBuilding come with an empty getter and so get no building.
    if (!getter) return nullptr;
    // A building for any land stands on every grid with land: most of the catalogue is such.
    const bool anyLand = std::any_of(surfaces.begin(), surfaces.end(), [](SurfaceType surface) {
        return surface != SurfaceType::None && surface != SurfaceType::Water && surface != SurfaceType::AnyTypeOfLand;
    });
    const auto standsHere = [&](SurfaceType surface) {
        return surfaces.contains(surface) || (surface == SurfaceType::AnyTypeOfLand && anyLand);
    };
    std::vector<std::pair<std::int32_t, const BuildingProperties*>> kept;
    for (const BuildingProperties* building : candidates) {
        if (building == nullptr || building->Activatable() || !building->IsUnlocked(level) ||
            !standsHere(building->SurfaceType()))
            continue;
        kept.emplace_back(getter(*building), building);
    }
    if (kept.empty()) return nullptr;
    // Stable, so buildings of equal value keep their order in the list, community before
    // decoration. With values 5, 20 and 50 a deficiency of 12 picks 20, and one of 80 falls
    // through to the largest, 50.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [value, building] : kept)
        if (value >= deficiency) return building;
    return kept.back().second;
}

// Needs _advice to exist. A missing island just counts as having no land left to buy; the city's
// counters are read all the same.
void CityAdvisor::DetermineAdviceType(const Island* island) {
    const bool landLeft = island != nullptr && island->haveExpansionsLeft;
    _advice->type = DetermineType(_gameState->GlobalHappiness(), _gameState->GlobalHousing(), _gameState->GlobalJobs(),
                                  _gameStats->NumberOfUsedElements(), _gameStats->NumberOfUnlockedElements(), landLeft,
                                  _advice->deficiency);
}

void CityAdvisor::DetermineTextKey(const Island& island) {
    _advice->textKey = TextKey(_advice->type, _advice->deficiency, island.state->Population(), island.state->Housing(),
                               island.state->Jobs());
}

// Sets the list and its getter as a pair: ChooseBuilding measures the first with the second, so a
// new advice type needs both here.
void CityAdvisor::DetermineCandidates() {
    _advice->buildings.clear();
    switch (_advice->type) {
        case AdviceType::BuildDecorations:
            _advice->buildings = _buildings.community;
            _advice->buildings.insert(_advice->buildings.end(), _buildings.decoration.begin(),
                                      _buildings.decoration.end());
            _advice->getter = &HappinessValue;
            return;
        case AdviceType::CreateJobs:
            _advice->buildings = _buildings.commercial;
            _advice->getter = &JobsValue;
            return;
        case AdviceType::BuildHouses:
        case AdviceType::AttractPeople:
            _advice->buildings = _buildings.residential;
            _advice->getter = &PeopleValue;
            return;
        case AdviceType::BuyLand:
        case AdviceType::ContinueBuilding: _advice->getter = {}; return;
    }
    Log::Error("Unknown advice type encountered");
}

// An island without surface kinds is taken as an empty grid, where nothing can stand, so no
// building is advised.
void CityAdvisor::DetermineBuilding(const Island& island) {
    static const std::unordered_set<SurfaceType> NoSurfaces;
    _advice->advicedBuilding =
        ChooseBuilding(_advice->buildings, _advice->getter, _advice->deficiency, _gameState->Level(),
                       island.availableElementTypes != nullptr ? *island.availableElementTypes : NoSurfaces);
}

void CityAdvisor::DetermineText() {
    const std::string format = Localization::TranslateInternal(_advice->textKey);
    ILocalizedStringPtr name =
        _advice->advicedBuilding != nullptr ? _advice->advicedBuilding->LocalizedName() : Localization::Literal("");
    // {1} is looked for first because a two-place format may hold {0} as well. There {0} is the
    // deficiency and {1} the name, as in "{0} jobs, build {1}"; with {0} alone, as in "Build {0}",
    // it is the name.
    if (format.find("{1}") != std::string::npos)
        _advice->text = Localization::Format(Localization::Key(_advice->textKey),
                                             {Localization::Literal(std::to_string(_advice->deficiency)), name});
    else if (format.find("{0}") != std::string::npos)
        _advice->text = Localization::Format(Localization::Key(_advice->textKey), {name});
    else
        _advice->text = Localization::Key(_advice->textKey);
}

// Makes do without an island, unlike Show. The text and building stay those of the last Show, so
// they may not fit the new type.
void CityAdvisor::UpdateAdvice() {
    const std::optional<Island> island = _islandSource ? _islandSource() : std::nullopt;
    if (!_advice) _advice = std::make_unique<AdviceProperties>();
    DetermineAdviceType(island ? &*island : nullptr);
}

void CityAdvisor::Show() {
    const std::optional<Island> island = FetchIsland();
    if (!island) return;
    // A fresh record resets the deficiency to 0, which BuyLand and ContinueBuilding would
    // otherwise inherit from earlier advice.
    _advice = std::make_unique<AdviceProperties>();
    DetermineAdviceType(&*island);
    DetermineTextKey(*island);
    DetermineCandidates();
    DetermineBuilding(*island);
    DetermineText();
    RequestPopup();
}

void CityAdvisor::RequestPopup() {
    _advice->title = Localization::Key("city_advisor");
    const BuildingProperties* building = _advice->advicedBuilding;
    _advice->okButtonText = Localization::Key(building != nullptr ? "build" : "thank_you");
    _advice->cancelButtonText = building != nullptr ? Localization::Key("perhaps_later") : nullptr;
    // The texts are set before this check, so CurrentAdvice is complete even with no popup
    // manager.
    if (_popupManager == nullptr) return;
    auto request = std::make_shared<GenericPopupRequest>("city_advisor", false);
    PopupManager* popups = _popupManager;
    // The configuration outlives the popup; the advisor may be rebuilt before the button is pressed.
    request->SetTexts(_advice->title, _advice->text, nullptr)
        .SetGreenButton(_advice->okButtonText, nullptr, [popups, building] {
            if (building != nullptr)
                popups->RequestPopup(std::make_shared<BuildingPopupRequest>(*building, BuildingPopupContent::Preview));
        });
    if (building != nullptr)
        request->SetIcon(*building);
    else if (_advice->icon != nullptr)
        request->SetIcon(_advice->icon);
    if (_advice->cancelButtonText) request->SetRedButton(_advice->cancelButtonText);
    popups->RequestPopup(request);
}

}  // namespace kor
