// Where the airship is drawn on its way: the turn on the spot, the boost, the cruise, and travels too
// short for those phases (and durations that are no length at all), which never divide by zero, never
// leave the line between the islands and never jump ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "islands/worldmap/AirshipFlight.h"

namespace kor {
namespace {

using Phase = AirshipFlight::Phase;

const engine::Vector2 From{0, 0};
const engine::Vector2 To{1000, 0};  // due right: the turn ends at 270 degrees
constexpr double Five = 5 / 6.5;    // how much a travel of 5 s squeezes the phases

struct PoseCase {
    const char* name;
    double elapsed, duration;
    Phase phase;
    float x;        // along the line from From to To
    float heading;  // the start angle is 0
};

class AirshipFlightPoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(AirshipFlightPoseTest, FollowsThePhases) {
    const PoseCase& c = GetParam();
    const AirshipFlight::Pose pose = AirshipFlight::At(c.elapsed, c.duration, From, To, 0, 270);
    EXPECT_EQ(pose.FlightPhase, c.phase);
    EXPECT_NEAR(pose.Position.x, c.x, 0.01f);
    EXPECT_EQ(pose.Position.y, 0.0f);
    EXPECT_NEAR(pose.Heading, c.heading, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AirshipFlightPoseTest,
    ::testing::Values(
        // A travel of an hour: on the spot while turning the shorter way (0 -> 270 is -90 degrees).
        PoseCase{"Start", 0, 3600, Phase::TakeOff, 0, 0},
        PoseCase{"HalfTurned", 1.25, 3600, Phase::TakeOff, 0, 315},
        PoseCase{"JustBefore2_5", 2.4999, 3600, Phase::TakeOff, 0, 270.004f},
        // At 2.5 s the boost starts from the island; at 4.5 s it has covered 30 % of the way.
        PoseCase{"At2_5", 2.5, 3600, Phase::Boost, 0, 270},
        PoseCase{"MidBoost", 3.5, 3600, Phase::Boost, 150, 270},
        PoseCase{"At4_5", 4.5, 3600, Phase::Cruise, 300, 270},
        // The cruise covers the other 70 % evenly over the rest of the hour.
        PoseCase{"HalfCruise", 4.5 + 3595.5 / 2, 3600, Phase::Cruise, 650, 270},
        PoseCase{"End", 3600, 3600, Phase::Arrived, 1000, 270},
        PoseCase{"PastTheEnd", 5000, 3600, Phase::Arrived, 1000, 270},
        // Five seconds (a shortened first travel): the three phases squeezed into it in proportion
        // (5 / 6.5 of their lengths: turn, boost, and a cruise as long as the boost).
        PoseCase{"FiveSecondsTurning", 1, 5, Phase::TakeOff, 0, static_cast<float>(360 - 90 / (2.5 * Five))},
        PoseCase{"FiveSecondsBoostEnds", 4.5 * Five, 5, Phase::Cruise, 300, 270},
        PoseCase{"FiveSecondsHalfCruise", 4.5 * Five + Five, 5, Phase::Cruise, 650, 270},
        PoseCase{"OneSecondMidBoost", 3.5 / 6.5, 1, Phase::Boost, 150, 270},
        // No length of time: at the destination at once.
        PoseCase{"Zero", 0, 0, Phase::Arrived, 1000, 270},
        PoseCase{"Negative", 1, -5, Phase::Arrived, 1000, 270},
        PoseCase{"Lowest", 1, std::numeric_limits<double>::lowest(), Phase::Arrived, 1000, 270},
        PoseCase{"NotANumber", 1, std::numeric_limits<double>::quiet_NaN(), Phase::Arrived, 1000, 270},
        // A clock read before the start is the start.
        PoseCase{"BeforeTheStart", -4, 3600, Phase::TakeOff, 0, 0}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

// For any length, frame by frame, the airship only moves forwards along the line and never jumps by
// more than a thirtieth of the way in a frame of a travel of at least 2 s.
TEST(AirshipFlightTest, MovesSteadilyForwardsForAnyLength) {
    for (const double duration : {0.01, 0.5, 2.0, 2.5, 4.4, 4.5, 4.6, 5.0, 8.0, 60.0, 3600.0}) {
        float previous = 0;
        for (double t = 0; t <= duration + 0.1; t += 1.0 / 60) {
            const float x = AirshipFlight::At(t, duration, From, To, 0, 270).Position.x;
            ASSERT_TRUE(std::isfinite(x)) << duration << " at " << t;
            ASSERT_GE(x, previous - 1e-3f) << duration << " at " << t;
            ASSERT_LE(x, 1000.0f) << duration << " at " << t;
            if (duration >= 2.0) {
                ASSERT_LE(x - previous, 1000.0f / 30) << duration << " at " << t;
            }
            previous = x;
        }
        EXPECT_EQ(previous, 1000.0f) << duration;
    }
}

TEST(AirshipFlightTest, TargetAngleFacesTheDestination) {
    // 0 faces down the map, growing clockwise on screen: left is 90, up 180, right 270.
    EXPECT_NEAR(AirshipFlight::TargetAngle({0, 0}, {0, -10}), 0, 1e-3);
    EXPECT_NEAR(AirshipFlight::TargetAngle({0, 0}, {-10, 0}), 90, 1e-3);
    EXPECT_NEAR(AirshipFlight::TargetAngle({0, 0}, {0, 10}), 180, 1e-3);
    EXPECT_NEAR(AirshipFlight::TargetAngle({0, 0}, {10, 0}), 270, 1e-3);
    EXPECT_EQ(AirshipFlight::TargetAngle({5, 5}, {5, 5}), 0);
    EXPECT_NEAR(AirshipFlight::LerpAngle(350, 10, 0.5f), 0, 1e-3);
    EXPECT_NEAR(AirshipFlight::LerpAngle(10, 350, 0.25f), 5, 1e-3);
}

}  // namespace
}  // namespace kor
