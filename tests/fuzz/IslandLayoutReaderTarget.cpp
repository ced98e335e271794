// Island layouts are our own files, but the reader is the one place their text is trusted into the
// grid's sizes and indices: whatever the text, it gives a layout or its format error - no crash, no
// hang, no runaway allocation - and a layout it gives keeps its promises (a surface for every cell,
// every block and the airship cell inside the grid).
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz/FuzzFailure.h"
#include "fuzz/FuzzTarget.h"
#include "islands/setup/IslandLayoutReader.h"

namespace kor::fuzz {

void RunIslandLayoutReader(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::optional<IslandSetup> layout;
    try {
        layout = IslandLayoutReader::Parse(text);
    } catch (const IslandLayoutFormatException&) {
        return;
    }
    const GridSize size = layout->Size();
    Require(size.u >= 1 && size.v >= 1 && size.u <= IslandLayoutReader::MaxGridSide &&
                size.v <= IslandLayoutReader::MaxGridSide,
            "a layout's size is outside 1..1024");
    for (std::int32_t v = 0; v < size.v; ++v)
        for (std::int32_t u = 0; u < size.u; ++u)
            Require(layout->operator()(u, v) != SurfaceType::AnyTypeOfLand, "a cell holds a requirement, not a surface");
    for (const IslandSetup::Expansion& block : layout->Expansions()) {
        Require(block.Index.u >= 0 && block.Index.v >= 0, "a block lies before the grid");
        Require(std::int64_t{block.Index.u + 1} * 8 <= size.u && std::int64_t{block.Index.v + 1} * 8 <= size.v,
                "a block lies past the grid");
    }
    const GridIndex airship = layout->AirshipIndex();
    Require(!airship.IsInvalid() && airship.u < size.u && airship.v < size.v, "the airship cell lies off the grid");
}

}  // namespace kor::fuzz
