/*
 * Feeds the city bars from the game state's global totals and redraws the bars tied to a changed
 * key. Initialize stores the state before the first redraw, because the getters read through that
 * pointer and give 0 while it is null.
 */
#include "hudviews/HUDGameStateCityProgressBars.h"

#include "economy/state/GameState.h"

namespace kor {

void HUDGameStateCityProgressBars::Initialize(GameState& gameState) {
    _gameState = &gameState;
    _gameState->ValueChangedEvent.Add(
        AbstractState::ValueChangedHandler::Bind(this, &HUDGameStateCityProgressBars::OnValueChanged));
    UpdateHappiness();
    UpdatePopulation();
    UpdateJobs();
}

std::int32_t HUDGameStateCityProgressBars::Happiness() const { return _gameState ? _gameState->GlobalHappiness() : 0; }
std::int32_t HUDGameStateCityProgressBars::Population() const { return _gameState ? _gameState->GlobalPopulation() : 0; }
std::int32_t HUDGameStateCityProgressBars::Housing() const { return _gameState ? _gameState->GlobalHousing() : 0; }
std::int32_t HUDGameStateCityProgressBars::Employees() const { return _gameState ? _gameState->GlobalEmployees() : 0; }
std::int32_t HUDGameStateCityProgressBars::Jobs() const { return _gameState ? _gameState->GlobalJobs() : 0; }

// The passed values are not used, as each update reads the totals again through the getters. Keys
// with and without the Global prefix are treated alike, and a housing change redraws both
// happiness and population, since both are measured against it.
void HUDGameStateCityProgressBars::OnValueChanged(std::string_view key, const StateValue&, const StateValue&) {
    // One key may move two bars.
    if (key == "Happiness" || key == "Housing" || key == "GlobalHappiness" || key == "GlobalHousing") UpdateHappiness();
    if (key == "Population" || key == "Housing" || key == "GlobalPopulation" || key == "GlobalHousing") UpdatePopulation();
    if (key == "Employees" || key == "Jobs" || key == "GlobalEmployees" || key == "GlobalJobs") UpdateJobs();
}

void HUDGameStateCityProgressBars::OnDestroy() {
    if (_gameState != nullptr)
        _gameState->ValueChangedEvent.Remove(
            AbstractState::ValueChangedHandler::Bind(this, &HUDGameStateCityProgressBars::OnValueChanged));
    // From here on the getters give 0 instead of reading the state.
    _gameState = nullptr;
}

}  // namespace kor
