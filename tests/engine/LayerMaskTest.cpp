// Object layers: the layer of a GameObject, layer names and masks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::LogType;

// A new fixture, and with it a new harness, is built for each test. LayerMask is reached through
// static functions, so without this the name one test gives layer 8 would still be there in the
// next.
class Layers : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

TEST_F(Layers, ObjectsStartOnDefaultAndChildrenKeepTheirOwnLayer) {
    GameObject& parent = GameObject::Create("parent");
    EXPECT_EQ(parent.Layer(), LayerMask::DefaultLayer);
    // The parent's layer is set before the child is made, so the child's 0 below shows that a new
    // child does not inherit it.
    parent.SetLayer(8);
    GameObject& child = GameObject::Create("child", parent.GetTransform());
    EXPECT_EQ(parent.Layer(), 8);
    EXPECT_EQ(child.Layer(), 0);

    child.SetLayer(31);
    EXPECT_EQ(child.Layer(), 31);
    for (const int outside : {-1, 32}) {
        SCOPED_TRACE(outside);
        // Cleared on each pass, so that the error found below belongs to this value and not to the
        // one before.
        harness.Log().Clear();
        child.SetLayer(outside);
        EXPECT_EQ(child.Layer(), 31);
        EXPECT_TRUE(harness.Log().Contains(LogType::Error, "'child'"));
    }
}

TEST_F(Layers, NamesAndNumbersLookEachOtherUp) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "GridObjects"));
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {
        {"Default", 0}, {"UI", 5}, {"GridObjects", 8}, {"gridobjects", -1}, {"Nowhere", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        // Only the names that were found are read backwards; the rows with -1 have no layer to ask
        // about.
        if (c.layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    // 1, 9 and 31 are in range but have no name, while -1 and 32 are out of range; both kinds give
    // an empty text.
    for (const int unnamed : {1, 9, 31, -1, 32}) {
        SCOPED_TRACE(unnamed);
        EXPECT_EQ(LayerMask::LayerToName(unnamed), "");
    }
}

TEST_F(Layers, ALayerKeepsItsOneNameAndANameItsOneLayer) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "GridObjects"));
    EXPECT_TRUE(LayerMask::SetLayerName(8, "GridObjects")) << "the same name again changes nothing";
    struct Case {
        const char* why;
        int layer;
        const char* name;
    };
    const Case refused[] = {
        {"renaming a project layer", 8, "Tiles"},
        {"renaming a built-in layer", 5, "Interface"},
        {"a name another layer has", 9, "GridObjects"},
        {"a built-in name on another layer", 9, "Default"},
        {"an empty name", 9, ""},
        {"below the range", -1, "Below"},
        {"above the range", 32, "Above"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.why);
        // One warning is expected for each refusal, so the count has to start from zero on every
        // pass.
        harness.Log().Clear();
        EXPECT_FALSE(LayerMask::SetLayerName(c.layer, c.name));
        EXPECT_EQ(harness.Log().Count(LogType::Warning), 1u);
    }
    // The refusals changed nothing: 8 and 5 keep their names, and 9 still has none.
    EXPECT_EQ(LayerMask::NameToLayer("GridObjects"), 8);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(9), "");
}

TEST_F(Layers, MasksHoldTheNamedLayers) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "GridObjects"));
    ASSERT_TRUE(LayerMask::SetLayerName(31, "Top"));
    EXPECT_EQ(LayerMask::GetMask("GridObjects"), 1 << 8);
    // Each layer adds one bit, here 1 + 32 + 256 = 289. One call may mix literals and std::string.
    EXPECT_EQ(LayerMask::GetMask("Default", std::string("UI"), "GridObjects"), (1 << 0) | (1 << 5) | (1 << 8));
    EXPECT_EQ(LayerMask::GetMask(), LayerMask::Nothing);

    // Layer 31 takes the sign bit of the int mask, so a check such as mask > 0 would miss it.
    const int top = LayerMask::GetMask("Top");
    EXPECT_TRUE(LayerMask::Contains(top, 31));
    EXPECT_FALSE(LayerMask::Contains(top, 30));

    harness.Log().Clear();
    EXPECT_EQ(LayerMask::GetMask("UI", "Nowhere"), 1 << 5) << "an unknown name adds nothing";
    EXPECT_TRUE(harness.Log().Contains(LogType::Warning, "Nowhere"));

    const int allButGrid = LayerMask::Everything & ~LayerMask::GetMask("GridObjects");
    for (int layer = 0; layer < LayerMask::LayerCount; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_TRUE(LayerMask::Contains(LayerMask::Everything, layer));
        EXPECT_FALSE(LayerMask::Contains(LayerMask::Nothing, layer));
        EXPECT_EQ(LayerMask::Contains(allButGrid, layer), layer != 8);
    }
    // -1 and 32 are no bit positions of a 32-bit int, and shifting by them is undefined in C++, so
    // they need an answer of their own even for the full mask.
    EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything, -1));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything, 32));
}

// A plain TEST, because the Layers fixture would keep a harness of its own alive beside these two.
// The inner block ends the first harness before the second is made.
TEST(LayerIsolation, ASecondHarnessKnowsOnlyTheBuiltInNames) {
    {
        engine::testing::Harness first;
        ASSERT_TRUE(LayerMask::SetLayerName(8, "GridObjects"));
    }
    engine::testing::Harness second;
    EXPECT_EQ(LayerMask::NameToLayer("GridObjects"), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "");
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // This succeeds only if the old name is really gone, since renaming a named layer is refused.
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Tiles"));
}

}  // namespace
