// A building's life state, stored as an integer in the building's saved state.
#pragma once

namespace kor {

enum class BuildingState {
    Preview = 0,                       // created but not placed yet (build or move preview)
    Constructing = 1,                  // the construction timer runs
    WaitingForConstructionFinish = 2,  // the timer has run out; the opening banner waits for a tap
    Normal = 3,                        // finished and working
    Demolishing = 4,                   // the demolition timer runs
};

}  // namespace kor
