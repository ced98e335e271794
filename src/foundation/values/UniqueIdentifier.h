// Version 4 identifiers of placed tiles and other saved things, in their 36-character lower-case form.
#pragma once

#include <string>

namespace kor {

// A new random identifier, drawn from the engine's shared generator, so that a seeded run (a test, a
// play script) saves the same identifiers every time.
std::string NewUniqueIdentifier();

}  // namespace kor
