// Lists of named points: lookups by index (clamped) and by name, snapping and moving every point,
// and the error for a name that is not there.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "presentation/splines/ExtensionMethods.h"
#include "presentation/splines/NamedVectorList.h"

namespace kor::Splines {
namespace {

using engine::Vector3;

// Exercises the named-point list through a minimal concrete point and list whose stored type is
// already Vector3, so both conversions return their argument unchanged. Snapping passes from the
// list's hook to the point, which floors its own vector through Extensions::Floor. The fixture
// builds an empty list on a new object for each test, and each test fills it as far as it needs.
class NamedPoint final : public NamedVector<Vector3> {
public:
    using NamedVector::NamedVector;
    void SnapVector(int snapPrecision) override { SetVector(Extensions::Floor(Vector(), snapPrecision)); }
};

class NamedPointList final : public NamedVectorList<NamedPoint, Vector3> {
public:
    Vector3 ConvertVectorToVector3(Vector3 vector) const override { return vector; }
    Vector3 ConvertVector3ToVector(Vector3 vector) const override { return vector; }
    // The point arrives by value, so the change reaches the list only through the returned copy;
    // MoveVector works the same way.
    NamedPoint SnapVector(NamedPoint point, int snapPrecision) const override {
        point.SnapVector(snapPrecision);
        return point;
    }
    NamedPoint MoveVector(NamedPoint point, Vector3 delta) const override {
        point.SetVector(point.Vector() + delta);
        return point;
    }
};

class VectorListTest : public ::testing::Test {
protected:
    // Must stay declared before list: members are initialised in declaration order, so the harness
    // exists when the list's object is created.
    engine::testing::Harness harness;
    NamedPointList& list = engine::GameObject::Create("Points").AddComponent<NamedPointList>();
};

TEST_F(VectorListTest, IndicesAreClampedAndNamesFindTheFirstMatch) {
    EXPECT_EQ(list.GetVectorContainer(0), nullptr);  // empty: nothing to read
    list.SetVector(0, {1, 1, 1});                     // nor to write
    EXPECT_EQ(list.GetVector(3), Vector3());
    list.SetVectorContainers({NamedPoint("dock", {1, 2, 0}), NamedPoint("reef", {3, 4, 0}), NamedPoint("dock", {9, 9, 0})});
    EXPECT_EQ(list.VectorCount(), 3);
    // With three points the valid indices are 0 to 2, so -5 reads the first and 17 the last.
    EXPECT_EQ(list.GetVector(-5), Vector3(1, 2, 0));
    EXPECT_EQ(list.GetVector(17), Vector3(9, 9, 0));
    EXPECT_EQ(list.GetVector("dock"), Vector3(1, 2, 0));
    EXPECT_EQ(list.GetVector("Dock"), Vector3());  // case-sensitive
    EXPECT_TRUE(list.VectorExists("reef"));
    list.SetVector(1, "cove", {5, 5, 0});
    EXPECT_EQ(list.GetVectorName(1), "cove");
    EXPECT_FALSE(list.VectorExists("reef"));
    // Two points are named "dock"; the write reaches index 0 only, and index 2 keeps (9, 9, 0).
    list.SetVector("dock", {0, 0, 7});
    EXPECT_EQ(list.GetVector(0), Vector3(0, 0, 7));
    EXPECT_EQ(list.GetVector(2), Vector3(9, 9, 0));
    // The x values are now 0, 5 and 9, so two points match and the earlier one, "cove", is
    // returned.
    const NamedPoint* found = list.GetVectorContainer([](const NamedPoint& p) { return p.Vector().x > 4; });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name(), "cove");
}

TEST_F(VectorListTest, AnUnknownNameIsLoggedAndChangesNothing) {
    list.SetVectorContainers({NamedPoint("dock", {1, 2, 0})});
    list.SetVector("harbour", {5, 5, 5});
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "Named Vector 'harbour' does not exist."));
    EXPECT_EQ(list.GetVector(0), Vector3(1, 2, 0));
}

TEST_F(VectorListTest, SnappingAndMovingReachEveryPoint) {
    list.SetVectorContainers({NamedPoint("a", {1.257f, -0.333f, 2}), NamedPoint("b", {0.119f, 4.5f, 0})});
    // One decimal, rounded towards negative infinity: 1.257 becomes 1.2, but -0.333 becomes -0.4,
    // not -0.3.
    list.SnapVectors(1);
    EXPECT_NEAR(list.GetVector(0).x, 1.2f, 1e-5f);
    EXPECT_NEAR(list.GetVector(0).y, -0.4f, 1e-5f);
    EXPECT_NEAR(list.GetVector(1).x, 0.1f, 1e-5f);
    // The move adds to the snapped values: x goes from 0.1 to 1.1, z from 2 to 1.
    list.MoveVectors({1, 0, -1});
    EXPECT_NEAR(list.GetVector(1).x, 1.1f, 1e-5f);
    EXPECT_NEAR(list.GetVector(0).z, 1.0f, 1e-5f);
    EXPECT_EQ(list.GetVectorName(1), "b");
}

}  // namespace
}  // namespace kor::Splines
