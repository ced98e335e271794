/*
 * Builds small object hierarchies and checks how local position, rotation and scale combine into
 * world values and how links between parents and children change. Each test sets local values or
 * relinks objects, then reads the result back through the same transforms. The harness of the
 * fixture lasts for one test, and its log shows whether a refused operation was reported.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

// The child's (1, 0, 0) is scaled first to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0),
// and only then moved by the parent's 10 to (10, 2, 0).
TEST_F(TransformTest, WorldPositionComposesParentTranslationRotationAndScale) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    Transform& child = GameObject::Create("child", parent).GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.Position(), {10, 2, 0});
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});

    // Cached matrices follow later changes of an ancestor.
    parent.SetLocalPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 2, 0});
}

TEST_F(TransformTest, NegativeXScaleMirrors) {
    Transform& parent = GameObject::Create("mirror").GetTransform();
    Transform& child = GameObject::Create("child", parent).GetTransform();
    parent.SetLocalScale({-1, 1, 1});
    child.SetLocalPosition({3, 4, 0});
    ExpectNear(child.Position(), {-3, 4, 0});
    ExpectNear(child.LossyScale(), {-1, 1, 1});
}

// With the default the world pose stays and the local values are derived: (7 - 5) / 2 = 1, (9 - 5)
// / 2 = 2, scale 1 / 2. With false the local values stay and the world position moves: 5 + 2 * 1 =
// 7.
TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    parent.SetLocalPosition({5, 5, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& a = GameObject::Create("a").GetTransform();
    a.SetLocalPosition({7, 9, 0});
    a.SetParent(&parent);
    ExpectNear(a.Position(), {7, 9, 0});
    ExpectNear(a.LocalPosition(), {1, 2, 0});
    ExpectNear(a.LocalScale(), {0.5f, 0.5f, 0.5f});

    Transform& b = GameObject::Create("b").GetTransform();
    b.SetLocalPosition({1, 1, 0});
    b.SetParent(&parent, false);
    ExpectNear(b.LocalPosition(), {1, 1, 0});
    ExpectNear(b.Position(), {7, 7, 0});
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(&b.Root(), &parent);
}

// A refused call leaves both links as they were, so the parent remains a root.
TEST_F(TransformTest, CyclesAreRefused) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    Transform& child = GameObject::Create("child", parent).GetTransform();
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "child of itself"));
}

// The order goes from a, b, c to c, a, b and then to c, b, a.
TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    Transform& a = GameObject::Create("a", parent).GetTransform();
    Transform& b = GameObject::Create("b", parent).GetTransform();
    Transform& c = GameObject::Create("c", parent).GetTransform();
    c.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &c);
    EXPECT_EQ(&parent.GetChild(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(&parent.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1u);
    EXPECT_EQ(parent.Find("b"), &b);
}

struct WideTransform : Transform {
    float width = 100.0f;
};

// The new component takes over the local position, the parent link, the children and index 0, so
// references must be fetched again after adding it.
TEST_F(TransformTest, ADerivedTransformReplacesThePlainOne) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& object = GameObject::Create("object", parent.GetTransform());
    GameObject& child = GameObject::Create("child", object.GetTransform());
    object.GetTransform().SetLocalPosition({3, 4, 0});
    WideTransform& wide = object.AddComponent<WideTransform>();
    EXPECT_EQ(&object.GetTransform(), &wide);
    EXPECT_EQ(object.GetComponents<Transform>().size(), 1u);
    EXPECT_EQ(&object.GetComponentAt(0), &wide);
    ExpectNear(wide.LocalPosition(), {3, 4, 0});
    EXPECT_EQ(wide.Parent(), &parent.GetTransform());
    EXPECT_EQ(child.GetTransform().Parent(), &wide);
}

}  // namespace
