/*
 * Holds the walking lines of pedestrians through one cell, built once and shared by all of them.
 * They differ from the cars' tables in having sharp corners: each turn is a single point where the
 * entry lane meets the exit lane.
 */
#include "islands/agents/PedestrianPath.h"

namespace kor {

namespace {

// Lanes: walking NE or SE at 0.4, SW or NW at 0.6.
constexpr float LaneOffset_NE_SE = 0.4f, LaneOffset_NW_SW = 0.6f;

using W = RoadAgentPath::Waypoint;
using L = RoadAgentPath::Waypoints;

RoadAgentPath::Tables Build() {
    constexpr float a = LaneOffset_NE_SE, b = LaneOffset_NW_SW;
    RoadAgentPath::Tables t;
    // Rows follow the exit heading in all four tables: 45, 135, 225, 315.
    t.Straight = {L{W({a, 0}, 45), W({a, 1}, 45)}, L{W({1, a}, 135), W({0, a}, 135)},
                  L{W({b, 1}, 225), W({b, 0}, 225)}, L{W({0, b}, 315), W({1, b}, 315)}};
    // The walker crosses to the other lane halfway through the cell, in two corners of 90 degrees:
    // 225, 135, 45 in the first row.
    t.UTurn = {
        L{W({b, 1}, 225), W({b, 0.5f}, 135), W({a, 0.5f}, 45), W({a, 1}, 45)},
        L{W({0, b}, 315), W({0.5f, b}, 225), W({0.5f, a}, 135), W({0, a}, 135)},
        L{W({a, 0}, 45), W({a, 0.5f}, 315), W({b, 0.5f}, 225), W({b, 0}, 225)},
        L{W({1, a}, 135), W({0.5f, a}, 45), W({0.5f, b}, 315), W({1, b}, 315)},
    };
    // The first row comes in along 0.6 and leaves along 0.4, so its corner is (0.4, 0.6).
    t.InnerTurn = {
        L{W({0, b}, 315), W({a, b}, 45), W({a, 1}, 45)},
        L{W({a, 0}, 45), W({a, a}, 135), W({0, a}, 135)},
        L{W({1, a}, 135), W({b, a}, 225), W({b, 0}, 225)},
        L{W({b, 1}, 225), W({b, b}, 315), W({1, b}, 315)},
    };
    t.OuterTurn = {
        L{W({1, a}, 135), W({a, a}, 45), W({a, 1}, 45)},
        L{W({b, 1}, 225), W({b, a}, 135), W({0, a}, 135)},
        L{W({0, b}, 315), W({b, b}, 225), W({b, 0}, 225)},
        L{W({a, 0}, 45), W({a, b}, 315), W({1, b}, 315)},
    };
    // Runs after all points are in place, since the distances depend on them.
    for (RoadAgentPath::Table* table : {&t.Straight, &t.UTurn, &t.InnerTurn, &t.OuterTurn})
        for (L& list : *table) RoadAgentPath::ComputeDistances(list);
    return t;
}

}  // namespace

const RoadAgentPath::Tables& PedestrianPath::SharedTables() {
    static const RoadAgentPath::Tables tables = Build();
    return tables;
}

}  // namespace kor
