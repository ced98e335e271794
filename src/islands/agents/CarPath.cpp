/*
 * Holds the curves cars follow through one cell, as points inside a unit square, each with a
 * heading in degrees. Build fills four tables, one per kind of passage, and measures each list
 * before SharedTables keeps the result for the rest of the run. Car hands them to a RoadAgentPath,
 * and BoatPath copies them, so a number changed here moves boats too.
 */
#include "islands/agents/CarPath.h"

namespace kor {

namespace {

// Lanes: traffic heading NE or SE keeps to 0.4, heading SW or NW to 0.8.
constexpr float LaneOffset_NE_SE = 0.4f, LaneOffset_NW_SW = 0.8f;
// Points of the curves beside the lanes: 0.1 and 0.3 lie below the 0.4 lane, 0.5 and 0.7 above it;
// 0.65 and 0.75 lie below the 0.8 lane, 0.85 and 0.95 above it.
constexpr float LaneOffset_NE_SE_0_1_4 = 0.1f, LaneOffset_NE_SE_0_3_4 = 0.3f;
constexpr float LaneOffset_NW_SW_0_1_4 = 0.65f, LaneOffset_NW_SW_0_3_4 = 0.75f;
constexpr float LaneOffset_NE_SE_1_1_4 = 0.5f, LaneOffset_NE_SE_1_3_4 = 0.7f;
constexpr float LaneOffset_NW_SW_1_1_4 = 0.85f, LaneOffset_NW_SW_1_3_4 = 0.95f;

using W = RoadAgentPath::Waypoint;
using L = RoadAgentPath::Waypoints;

RoadAgentPath::Tables Build() {
    constexpr float a = LaneOffset_NE_SE, b = LaneOffset_NW_SW;
    constexpr float a1 = LaneOffset_NE_SE_0_1_4, a3 = LaneOffset_NE_SE_0_3_4, b1 = LaneOffset_NW_SW_0_1_4,
                    b3 = LaneOffset_NW_SW_0_3_4, c1 = LaneOffset_NE_SE_1_1_4, c3 = LaneOffset_NE_SE_1_3_4,
                    d1 = LaneOffset_NW_SW_1_1_4, d3 = LaneOffset_NW_SW_1_3_4;
    RoadAgentPath::Tables t;
    // Rows follow the exit heading in all four tables: 45, 135, 225, 315. Keep that order when
    // editing.
    t.Straight = {L{W({a, 0}, 45), W({a, 1}, 45)}, L{W({1, a}, 135), W({0, a}, 135)},
                  L{W({b, 1}, 225), W({b, 0}, 225)}, L{W({0, b}, 315), W({1, b}, 315)}};
    // The heading falls by 30 degrees a point, 180 in all, and wraps at 0: the third row runs 45,
    // 15, 345 and on to 225.
    t.UTurn = {
        L{W({b, 1}, 225), W({b, b1}, 195), W({b3, 0.55f}, 165), W({b1, 0.5f}, 135), W({0.6f, 0.5f}, 105),
          W({0.5f, 0.55f}, 75), W({a, b1}, 45), W({a, 1}, 45)},
        L{W({0, b}, 315), W({a, b}, 285), W({0.6f, b3}, 255), W({c3, b1}, 225), W({c3, 0.6f}, 195),
          W({0.6f, 0.5f}, 165), W({a, a}, 135), W({0, a}, 135)},
        L{W({a, 0}, 45), W({a, a}, 15), W({0.5f, 0.6f}, 345), W({0.6f, c3}, 315), W({b1, c3}, 285),
          W({b3, 0.6f}, 255), W({b, a}, 225), W({b, 0}, 225)},
        L{W({1, a}, 135), W({b1, a}, 105), W({0.55f, 0.5f}, 75), W({0.5f, 0.6f}, 45), W({0.5f, b1}, 15),
          W({0.55f, b3}, 345), W({b1, b}, 315), W({1, b}, 315)},
    };
    // Inner turns raise the heading by 90 degrees, as in 315, 345, 15, 45.
    t.InnerTurn = {
        L{W({0, b}, 315), W({a1, b}, 345), W({a3, d1}, 15), W({a, d3}, 45), W({a, 1}, 45)},
        L{W({a, 0}, 45), W({a, a1}, 75), W({a3, a3}, 105), W({a1, a}, 135), W({0, a}, 135)},
        L{W({1, a}, 135), W({d3, a}, 165), W({d1, a3}, 195), W({b, a1}, 225), W({b, 0}, 225)},
        L{W({b, 1}, 225), W({b, d3}, 255), W({d1, d1}, 285), W({d3, b}, 315), W({1, b}, 315)},
    };
    // Outer turns lower it by 90 degrees, as in 135, 105, 75, 45.
    t.OuterTurn = {
        L{W({1, a}, 135), W({c3, a}, 105), W({c1, c1}, 75), W({a, c3}, 45), W({a, 1}, 45)},
        L{W({b, 1}, 225), W({b, c3}, 195), W({b3, c1}, 165), W({b1, a}, 135), W({0, a}, 135)},
        L{W({0, b}, 315), W({b1, b}, 285), W({b3, b3}, 255), W({b, b1}, 225), W({b, 0}, 225)},
        L{W({a, 0}, 45), W({a, b1}, 15), W({c1, b3}, 345), W({c3, b}, 315), W({1, b}, 315)},
    };
    // Pointers and references reach the lists inside t, so the distances are not lost in copies.
    for (RoadAgentPath::Table* table : {&t.Straight, &t.UTurn, &t.InnerTurn, &t.OuterTurn})
        for (L& list : *table) RoadAgentPath::ComputeDistances(list);
    return t;
}

}  // namespace

const RoadAgentPath::Tables& CarPath::SharedTables() {
    static const RoadAgentPath::Tables tables = Build();
    return tables;
}

}  // namespace kor
