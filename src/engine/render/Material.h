// How a renderer's or interface element's colour meets its texture. A material is a shared, named
// asset (a collection owns it, renderers point at it); without one an element is drawn as tinted.
//  - Tint: texture times colour (the ordinary look).
//  - Greyscale: the texture's and the colour's luminance, so the whole element turns grey (a disabled
//    button and its label). The luminances multiply, which is exact whenever the texture or the colour
//    is grey or white, as sprites tinted white and labels are.
//  - GreyscaleTint: the texture's luminance, lifted by 18 % so that dark outlines still take the
//    colour, times the colour (a grey preview tinted blue or red).
//  - AddColor: the texture as it is plus the colour's red, green and blue where the texture covers;
//    the colour's alpha is not used, so a colour from clear to a pulse colour brightens a sprite and
//    back without fading it.
// A material also says whether the rect masks above an interface element clip it (the ordinary
// case) or whether it draws over their edges, bounded only by the screen: an element that swells for
// a moment over the edge of the list it sits in is given such a material while it does.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

enum class ColorMode : std::uint8_t { Tint, Greyscale, GreyscaleTint, AddColor };

class Material {
public:
    explicit Material(std::string name, ColorMode mode = ColorMode::Tint, bool clipsToMask = true)
        : _name(std::move(name)), _mode(mode), _clipsToMask(clipsToMask) {}

    const std::string& Name() const { return _name; }
    ColorMode Mode() const { return _mode; }
    bool ClipsToMask() const { return _clipsToMask; }

    // The mode of an optional material (none draws tinted).
    static ColorMode ModeOf(const Material* material) { return material != nullptr ? material->Mode() : ColorMode::Tint; }
    // Whether an optional material is clipped by masks (none is).
    static bool ClipsToMaskOf(const Material* material) { return material == nullptr || material->ClipsToMask(); }

private:
    std::string _name;
    ColorMode _mode;
    bool _clipsToMask;
};

}  // namespace engine
