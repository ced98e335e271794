/*
 * Formats the pinch's fields for logs, one bold-tagged label and its value to a line, with no line
 * break after the last.
 */
#include "islands/input/PinchEventData.h"

#include <sstream>

namespace kor {

std::string PinchEventData::ToString() const {
    std::ostringstream out;
    // Without a target the name cannot be read, so the word null is printed instead.
    const engine::GameObject* target = Target.Get();
    out << "<b>target</b>: " << (target != nullptr ? target->Name() : std::string("null")) << '\n'
        << "<b>pointers</b>: " << Pointers << '\n'
        << "<b>center</b>: (" << Center.x << ", " << Center.y << ")\n"
        << "<b>delta</b>: (" << Delta.x << ", " << Delta.y << ")\n"
        << "<b>velocity</b>: (" << Velocity.x << ", " << Velocity.y << ")\n"
        << "<b>distance</b>: " << Distance << '\n'
        << "<b>scaleDelta</b>: " << ScaleDelta;
    return out.str();
}

}  // namespace kor
