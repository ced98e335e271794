// Why a command on the city may not be done: one enumeration for every command, so that a view
// turns a refusal into what it shows the same way whatever the command (a red preview, the
// more-cash-or-gold popup, the crane hire, a note). Allowed is the answer of a command that may be
// done.
#pragma once

#include <string_view>

namespace kor {

enum class CommandReason {
    Allowed,
    // The fit test of a placement: the footprint leaves the grid, covers another tile, covers a cell
    // of land not bought yet or of the wrong surface, or is mirrored though the tile cannot be.
    OutOfBounds,
    Occupied,
    LockedCell,
    WrongSurface,
    NotMirrorable,
    // The balance does not cover the price (the answer says what is missing).
    NotEnoughCurrency,
    // Every crane is busy and no extra crane was hired for the job.
    NoCraneAvailable,
    // The building has reached its last level.
    LastLevel,
    // The warehouse has no vacant slot.
    WarehouseFull,
    // A road may not go over a building.
    RoadOverBuilding,
    // The building is upgrading, constructing or demolishing.
    Busy,
    // What the command is about is not there (no such tile, no configuration, no process running).
    NotFound,
    // What the command would do is done already: the land is bought, the slot the dialog offered was
    // bought by another one, the chest is open.
    AlreadyDone,
    // It is not on offer now: land with no bought land beside it, a warehouse slot when every slot
    // is bought.
    NotAvailable,
    // The building may not be demolished (its configuration says so).
    Indestructible,
};

// The member's name ("NoCraneAvailable"), for logs.
std::string_view ToString(CommandReason reason);

// The translation key of the text a view shows for the refusal, or empty when no view shows one.
std::string_view TranslationKey(CommandReason reason);

// A refusal of the fit test: the preview shows these in red (the others are not about the spot).
bool IsFitRefusal(CommandReason reason);

}  // namespace kor
