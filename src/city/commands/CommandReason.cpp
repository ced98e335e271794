/*
 * Maps a CommandReason to a name for logs, to the key of a text for the player, and to whether the
 * chosen spot was what got refused. The functions are independent switches without state, and the
 * views they return point at string literals, so a caller may keep them.
 */
#include "city/commands/CommandReason.h"

namespace kor {

std::string_view ToString(CommandReason reason) {
    switch (reason) {
        case CommandReason::Allowed: return "Allowed";
        case CommandReason::OutOfBounds: return "OutOfBounds";
        case CommandReason::Occupied: return "Occupied";
        case CommandReason::LockedCell: return "LockedCell";
        case CommandReason::WrongSurface: return "WrongSurface";
        case CommandReason::NotMirrorable: return "NotMirrorable";
        case CommandReason::NotEnoughCurrency: return "NotEnoughCurrency";
        case CommandReason::NoCraneAvailable: return "NoCraneAvailable";
        case CommandReason::LastLevel: return "LastLevel";
        case CommandReason::WarehouseFull: return "WarehouseFull";
        case CommandReason::RoadOverBuilding: return "RoadOverBuilding";
        case CommandReason::Busy: return "Busy";
        case CommandReason::NotFound: return "NotFound";
        case CommandReason::AlreadyDone: return "AlreadyDone";
        case CommandReason::NotAvailable: return "NotAvailable";
        case CommandReason::Indestructible: return "Indestructible";
    }
    // Reached only by a value that matches no case; leaving out a default lets compilers warn when
    // a new enumerator is not handled above.
    return "Unknown";
}

std::string_view TranslationKey(CommandReason reason) {
    switch (reason) {
        // The building popup's note at the last level.
        case CommandReason::LastLevel: return "object_upgraded_to_maximum_level";
        // The crane hire's message ("All {0} of your cranes are busy.").
        case CommandReason::NoCraneAvailable: return "too_many_builds";
        // The more-cash-or-gold popup's title ("Not enough {0}").
        case CommandReason::NotEnoughCurrency: return "not_enough_x";
        // Allowed lands here too, so an empty key does not tell a success from a refusal.
        default: return {};
    }
}

bool IsFitRefusal(CommandReason reason) {
    switch (reason) {
        case CommandReason::OutOfBounds:
        case CommandReason::Occupied:
        case CommandReason::LockedCell:
        case CommandReason::WrongSurface:
        case CommandReason::NotMirrorable: return true;
        // False covers Allowed as well as refusals such as RoadOverBuilding; a new fit reason has
        // to be listed above to count as one.
        default: return false;
    }
}

}  // namespace kor
