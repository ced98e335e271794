// The look over the installed content before a game is built from it: the configuration text
// "kor5.objects.properties" and the nine island layouts. A damaged installation (a configuration cut
// short or full of binary bytes, a tile of a size no grid can hold, a layout the reader refuses) stops
// the start with one clear message that names the file, the line and the reason, before anything of
// the save is touched; without the check such content started a game that showed empty islands and
// logged errors every frame.
//
// What is checked of the configuration:
// - every line is text: well-formed UTF-8 without control bytes (tabs and a line's closing carriage
//   return aside), and every line that is no comment holds a "key = value" pair;
// - the objects the game looks up by name or cannot run without are there: the land sign, the land
//   chest, the airship platform, the roads, an island object for each island, a level and a start
//   balance (a configuration cut short misses the objects of its end);
// - every tile kind's size ("blocksX" and "blocksY") is a whole number from 1 to 8 cells.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/FatalError.h"

namespace kor {

class ContentError : public engine::FatalError {
public:
    using engine::FatalError::FatalError;
};

class ContentCheck {
public:
    // A tile covers 1 to this many cells along each side (a land block's side).
    static constexpr int MaxTileSide = 8;
    static constexpr std::string_view ConfigurationResource = "kor5.objects.properties";

    ContentCheck() = delete;

    // Checks the configuration and the layouts of the content folder; throws ContentError on the
    // first fault. A configuration that is missing altogether is left to the configuration's own
    // reading (it names that fault itself).
    static void CheckInstalledContent();

    // The reason the configuration text is refused ("kor5.objects.properties, line 3: ..."), or empty.
    static std::string CheckConfiguration(std::string_view text);
    // The reason the layouts of the content folder are refused ("islands/Island02.txt, line 7: ..."),
    // or empty.
    static std::string CheckLayouts();
};

}  // namespace kor
