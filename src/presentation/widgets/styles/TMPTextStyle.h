// The font materials of the game's decorated labels (counters, plings, shop prices): a face colour
// with an outline and an underlay (drop shadow). A material is shared by every label that shows it;
// TMPTextStyleView puts it on a label.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class TMPTextStyleType : std::int32_t { None = -1, Gold = 0, Blue = 1, Boost = 2, Silver = 3, Wood = 4 };

template <>
struct EnumNames<TMPTextStyleType> {
    static constexpr bool IsFlags = false;
    static constexpr std::array<EnumMember, 6> Members{{
        {"None", -1},
        {"Gold", 0},
        {"Blue", 1},
        {"Boost", 2},
        {"Silver", 3},
        {"Wood", 4},
    }};
};

// What a font material draws: the face, an outline around it and an underlay beneath it.
struct TextMaterial {
    engine::Color FaceColor;
    engine::Color OutlineColor;
    float OutlineWidth = 0;  // canvas units; 0: none
    engine::Color UnderlayColor{0, 0, 0, 0};
    engine::Vector2 UnderlayOffset{0, 0};  // canvas units; a clear colour: none
};

class TMPTextStyle {
public:
    explicit TMPTextStyle(TextMaterial material) : _material(material) {}
    const TextMaterial& Material() const { return _material; }

private:
    TextMaterial _material;
};

}  // namespace kor
