// Bezier splines: evaluation at curve parameters and length fractions, the arc-length table and its
// sampling, the handle modes and spaces kept by the editing operations, combined splines, and the
// rounding helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/testing/Harness.h"
#include "presentation/splines/BezierUtils.h"
#include "presentation/splines/BezierSpline.h"
#include "presentation/splines/CombinedBezierSpline.h"
#include "presentation/splines/ExtensionMethods.h"
#include "presentation/splines/MathUtils.h"

namespace kor::Splines {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class BezierSplineTest : public ::testing::Test {
protected:
    BezierSpline& NewSpline(std::vector<Vector3> points, Vector3 position = Vector3::Zero()) {
        auto& object = engine::GameObject::Create("Spline");
        object.GetTransform().SetPosition(position);
        auto& spline = object.AddComponent<BezierSpline>();
        spline.SetControlPoints(std::move(points));
        return spline;
    }
    // One straight curve from (0,0,0) to (3,0,0) with evenly spaced handles.
    BezierSpline& Straight(Vector3 position = Vector3::Zero()) {
        return NewSpline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, position);
    }
    // Two curves: an arc up and a straight run.
    BezierSpline& TwoCurves() {
        return NewSpline({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    }

    engine::testing::Harness _harness;
};

TEST_F(BezierSplineTest, PointsAtTheEndsAndBeyondAreTheEndAnchors) {
    BezierSpline& spline = TwoCurves();
    for (const float t : {0.0f, -0.5f, -100.0f}) {
        ExpectNear(spline.GetPoint(t), {0, 0, 0});
        ExpectNear(spline.GetUniformPoint(t), {0, 0, 0});
    }
    for (const float t : {1.0f, 1.5f, 100.0f}) {
        ExpectNear(spline.GetPoint(t), {5, 0, 0});
        ExpectNear(spline.GetUniformPoint(t), {5, 0, 0});
    }
    // A boundary between curves is the start of the later one.
    ExpectNear(spline.GetPoint(0.5f), {2, 0, 0});
    ExpectNear(spline.GetPoint(0.25f), BezierUtils::GetPoint({0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}, 0.5f));
}

TEST_F(BezierSplineTest, PointsAreInSceneSpaceAndVelocitiesIgnoreTheTranslation) {
    BezierSpline& spline = Straight({10, 5, 0});
    ExpectNear(spline.GetPoint(0.5f), {11.5f, 5, 0});
    ExpectNear(spline.GetVelocity(0.5f), {3, 0, 0});
    ExpectNear(spline.GetDirection(0.3f), {1, 0, 0});
    BezierSpline& still = NewSpline({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    ExpectNear(still.GetDirection(0.5f), {0, 0, 0});  // no length: no direction
}

TEST_F(BezierSplineTest, TheArcLengthTableSamplesEachCurveByThePrecision) {
    BezierSpline& spline = Straight();
    ASSERT_EQ(spline.ArcLengths().size(), 101u);
    EXPECT_EQ(spline.ArcLengths()[0], 0.0f);
    EXPECT_NEAR(spline.ArcLength(), 3.0f, 1e-4f);
    // A straight curve with evenly spaced points: equal steps, and both lookups agree.
    for (std::size_t i = 1; i < spline.ArcLengths().size(); ++i)
        EXPECT_NEAR(spline.ArcLengths()[i] - spline.ArcLengths()[i - 1], 0.03f, 1e-4f);
    for (const float u : {0.1f, 0.37f, 0.5f, 0.93f}) ExpectNear(spline.GetUniformPoint(u), spline.GetPoint(u));

    EXPECT_EQ(TwoCurves().ArcLengths().size(), 201u);

    // 1 / 0.07 gives 14 samples: the last at 0.98, short of the end; fraction 1 still maps to 1.
    int changes = 0;
    spline.ArcLengthChanged += [&](BezierSpline&) { ++changes; };
    spline.SetArcLengthPrecision(0.07f);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(spline.ArcLengths().size(), 15u);
    EXPECT_NEAR(spline.ArcLength(), 3.0f * 0.98f, 1e-4f);
    EXPECT_EQ(spline.UniformToParameter(1.0f), 1.0f);
}

TEST_F(BezierSplineTest, UniformLookupsFollowTheLengthNotTheParameter) {
    BezierSpline& spline = TwoCurves();
    const auto& table = spline.ArcLengths();
    const float total = spline.ArcLength();
    // A target equal to an entry gives exactly that sample's parameter.
    EXPECT_EQ(spline.UniformToParameter(table[37] / total), 37.0f / 200.0f);
    // Between entries: interpolated inside the sample segment.
    const float u = (table[120] + table[121]) / 2 / total;
    EXPECT_NEAR(spline.UniformToParameter(u), 120.5f / 200.0f, 1e-5f);
    // The arc is longer than the straight run: half the length falls inside the first curve.
    EXPECT_LT(spline.UniformToParameter(0.5f), 0.5f);
    EXPECT_NEAR(Vector3::Distance(spline.GetUniformPoint(1.0f), {5, 0, 0}), 0.0f, 1e-4f);
}

TEST_F(BezierSplineTest, MovingAnAnchorMovesItsHandlesAndModesAreEnforced) {
    BezierSpline& spline = TwoCurves();
    spline.SetControlPoint(3, {2, 1, 0}, BezierPointSpace::Local);
    ExpectNear(spline.GetControlPoint(2), {2, 3, 0});
    ExpectNear(spline.GetControlPoint(4), {3, 1, 0});

    // Mirrored reflects the fixed handle (the one before the anchor) through the anchor.
    spline.SetControlPointMode(3, BezierControlPointMode::Mirrored);
    ExpectNear(spline.GetControlPoint(4), {2, -1, 0});
    // Aligned turns the enforced handle opposite the edited one and keeps its length.
    spline.SetControlPointMode(3, BezierControlPointMode::Aligned);
    spline.SetControlPoint(4, {4, 1, 0}, BezierPointSpace::Local);
    ExpectNear(spline.GetControlPoint(2), {0, 1, 0});  // length 2, opposite (4,1)-(2,1)
    EXPECT_EQ(spline.GetControlPointMode(2), BezierControlPointMode::Aligned);
    // The open ends have one handle only: no mode is enforced there.
    spline.SetControlPointMode(0, BezierControlPointMode::Mirrored);
    ExpectNear(spline.GetControlPoint(1), {0, 2, 0});
}

TEST_F(BezierSplineTest, SpacesConvertTheirTripleAndPointsMoveInTheirOwnSpace) {
    BezierSpline& spline = Straight({10, 0, 0});
    spline.SetControlPointSpace(3, BezierPointSpace::World);
    EXPECT_EQ(spline.GetControlPointSpace(2), BezierPointSpace::World);
    ExpectNear(spline.GetControlPoint(3), {13, 0, 0});
    ExpectNear(spline.GetControlPoint(2), {12, 0, 0});
    ExpectNear(spline.GetControlPoint(3, BezierPointSpace::Local), {3, 0, 0});
    ExpectNear(spline.GetPoint(1.0f), {13, 0, 0});  // same curve as before
    spline.SetControlPoint(3, {3, 2, 0}, BezierPointSpace::Local);
    ExpectNear(spline.GetControlPoint(3), {13, 2, 0});
    ExpectNear(spline.GetControlPoint(2), {12, 2, 0});  // same displacement, in world space
}

TEST_F(BezierSplineTest, LoopingClosesTheSplineAndOpeningKeepsThePoints) {
    BezierSpline& spline = TwoCurves();
    spline.SetLoop(true);
    ExpectNear(spline.GetControlPoint(6), {0, 0, 0});
    spline.SetControlPoint(0, {0, -1, 0}, BezierPointSpace::Local);
    ExpectNear(spline.GetControlPoint(6), {0, -1, 0});
    ExpectNear(spline.GetControlPoint(1), {0, 1, 0});
    ExpectNear(spline.GetControlPoint(5), {4, -1, 0});
    spline.SetLoop(false);
    ExpectNear(spline.GetControlPoint(6), {0, -1, 0});
    EXPECT_FALSE(spline.Loop());
}

TEST_F(BezierSplineTest, AddingAndDeletingCurves) {
    BezierSpline& spline = Straight();
    spline.DeleteCurve(0);  // one curve: nothing
    EXPECT_EQ(spline.ControlPointCount(), 4);
    // On a handle index: the new curve follows the anchor before that handle.
    spline.AddCurve(2);
    ASSERT_EQ(spline.ControlPointCount(), 7);
    ExpectNear(spline.GetControlPoint(1), {1, 1, 0});
    ExpectNear(spline.GetControlPoint(2), {2, -1, 0});
    ExpectNear(spline.GetControlPoint(3), {3, 0, 0});
    ExpectNear(spline.GetControlPoint(4), {1, 0, 0});
    EXPECT_EQ(spline.CurveCount(), 2);
    EXPECT_EQ(spline.ArcLengths().size(), 201u);
    spline.DeleteCurve(6);  // the last anchor: its curve goes
    ASSERT_EQ(spline.ControlPointCount(), 4);
    ExpectNear(spline.GetControlPoint(3), {3, 0, 0});
}

TEST_F(BezierSplineTest, SnappingRoundsDownAndReversingFlipsTheOrder) {
    BezierSpline& spline = NewSpline({{0.129f, -1.234f, 0}, {1, 0, 0}, {2, 0, 0}, {3.999f, 0, 0}});
    spline.SnapPoints(2);
    ExpectNear(spline.GetControlPoint(0), {0.12f, -1.24f, 0});
    ExpectNear(spline.GetControlPoint(3), {3.99f, 0, 0});
    spline.ReverseSpline();
    ExpectNear(spline.GetControlPoint(0), {3.99f, 0, 0});
    ExpectNear(spline.GetPoint(1.0f), {0.12f, -1.24f, 0});
    const float before = spline.ArcLength();
    spline.MoveSpline({5, 5, 5});
    ExpectNear(spline.GetControlPoint(0), {8.99f, 5, 5});
    EXPECT_EQ(spline.ArcLength(), before);  // not recomputed
}

TEST_F(BezierSplineTest, CombinedSplinesShareTheLengthAndFollowChanges) {
    BezierSpline& first = Straight();
    BezierSpline& second = NewSpline({{3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
    CombinedBezierSpline combined({&first, &second});
    EXPECT_NEAR(combined.ArcLength(), 6.0f, 1e-3f);
    ExpectNear(combined.GetPoint(0.25f), {1.5f, 0, 0}, 1e-3f);
    ExpectNear(combined.GetUniformPoint(0.75f), {4.5f, 0, 0}, 1e-3f);
    int index = -1;
    float inSpline = -1;
    ASSERT_TRUE(combined.CalcInterpolantAtT(0.75f, index, inSpline));
    EXPECT_EQ(index, 1);
    EXPECT_NEAR(inSpline, 0.5f, 1e-4f);
    second.SetControlPoint(3, {9, 0, 0}, BezierPointSpace::Local);
    EXPECT_GT(combined.ArcLength(), 7.0f);

    CombinedBezierSpline empty({});
    ExpectNear(empty.GetPoint(0.5f), {0, 0, 0});
    EXPECT_EQ(_harness.Log().Count(engine::LogType::Error), 1u);
    EXPECT_FALSE(combined.CalcInterpolantAtT(std::nanf(""), index, inSpline));
}

TEST(SplineHelpersTest, FloorRoundsDownAndPickRandomHandlesEmptyLists) {
    EXPECT_FLOAT_EQ(MathUtils::Floor(-1.234f, 2), -1.24f);
    EXPECT_FLOAT_EQ(MathUtils::Floor(1.239f, 2), 1.23f);
    EXPECT_FLOAT_EQ(MathUtils::Pow10(3), 1000.0f);
    std::vector<Vector3> points{{1.55f, -0.01f, 2.0f}};
    std::vector<int> visited;
    Extensions::Floor(points, 1, [&](int i) { visited.push_back(i); });
    EXPECT_NEAR(points[0].x, 1.5f, 1e-6f);
    EXPECT_NEAR(points[0].y, -0.1f, 1e-6f);
    EXPECT_EQ(visited, std::vector<int>{0});
    EXPECT_FALSE(Extensions::PickRandom(std::vector<int>{}).has_value());
    engine::Random::InitState(7);
    const std::vector<int> list{4, 5, 6};
    for (int i = 0; i < 20; ++i) {
        const auto picked = Extensions::PickRandom(list);
        ASSERT_TRUE(picked.has_value());
        EXPECT_TRUE(*picked >= 4 && *picked <= 6);
    }
}

}  // namespace
}  // namespace kor::Splines
