// The 30-minute pause after a free-keys video has paid: kept in the device preference "AdTime" (the
// moment of the last reward, in whole seconds since 1970-01-01 00:00 UTC; 0 or absent: never) and
// measured on the trusted clock, so moving the device clock neither ends nor lengthens it. The
// placement records it when it pays; the shop's video button shows what is left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kor {

class FreeKeysCooldown {
public:
    static constexpr std::string_view AdTimeKey = "AdTime";
    static constexpr std::int32_t CooldownSeconds = 1800;

    // Records now as the moment of the last reward.
    static void Reset();
    // Whole seconds left of the pause, 0 when none runs.
    static std::int32_t RemainingSeconds();
    // What the button shows for a number of seconds left: a blank, the minutes without leading zeros,
    // a colon and two-digit seconds (" 29:59", " 0:05").
    static std::string Text(std::int32_t seconds);
    // The trusted UTC now in whole seconds since 1970 (the fraction dropped).
    static std::int64_t NowSeconds();
};

}  // namespace kor
