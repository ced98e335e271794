// An integer cell index (u, v) of the isometric grid. Negative components mark no cell; indices past
// the grid's far edges are not invalid by this test (the grid checks them).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"

namespace kor {

struct GridPoint;

struct GridIndex {
    static constexpr std::string_view UKey = "U";
    static constexpr std::string_view VKey = "V";

    std::int32_t u = -1;
    std::int32_t v = -1;

    constexpr GridIndex() = default;
    constexpr GridIndex(std::int32_t u_, std::int32_t v_) : u(u_), v(v_) {}
    // The cell holding the point: each coordinate rounded towards minus infinity (-0.5 gives -1).
    explicit GridIndex(const GridPoint& point);
    // Reads "U" and "V" (32-bit integers), each -1 when missing.
    explicit GridIndex(const StorageDictionary& storage);

    // (-1, -1).
    static constexpr GridIndex Invalid() { return GridIndex(-1, -1); }

    constexpr bool IsInvalid() const { return u < 0 || v < 0; }

    // "(12,7)": also the key under which the grid stores the tile anchored here.
    std::string ToString() const;

    // A new dictionary with "U" and "V".
    StorageDictionary Serialize() const;

    // u + 1000 * v in wrapping 32-bit arithmetic.
    std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(u) + 1000u * static_cast<std::uint32_t>(v));
    }

    friend constexpr bool operator==(const GridIndex& a, const GridIndex& b) { return a.u == b.u && a.v == b.v; }
};

}  // namespace kor

template <>
struct std::hash<kor::GridIndex> {
    std::size_t operator()(const kor::GridIndex& index) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(index.GetHashCode()));
    }
};
