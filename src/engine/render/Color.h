// Colours of sprites, images and labels: `Color` with float channels 0..1 (tints multiply) and
// `Color32` with byte channels in memory order r, g, b, a (texture pixels).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(Color32, Color32) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr bool operator==(Color, Color) = default;

    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
    Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    static constexpr Color FromColor32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
};

}  // namespace engine
