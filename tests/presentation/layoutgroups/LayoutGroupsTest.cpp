// The grid layouts and the object pool: where the flow grid puts an incomplete last row, which
// elements the recycling grid shows at a scroll position, scrolling to an element of a multi-column
// list, hidden instances, and the pool's hand-outs and returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/layoutgroups/FlowGridLayoutGroup.h"
#include "presentation/layoutgroups/ObjectPool.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"

namespace kor {
namespace {

using loader_scene::CreateElement;

// The child's top-left corner, measured from the group's top-left corner (y down).
engine::Vector2 TopLeft(const engine::GameObject& child) {
    const auto& rect = static_cast<const engine::RectTransform&>(child.GetTransform());
    return {rect.AnchoredPosition().x - rect.SizeDelta().x * rect.Pivot().x,
            -rect.AnchoredPosition().y - rect.SizeDelta().y * (1 - rect.Pivot().y)};
}

class LayoutGroupsTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = &loader_scene::CreateCanvas("Canvas", 0); }
    engine::GameObject& Group(const std::string& name) {
        return CreateElement(name, *canvas, {0, 1}, {0, 1}, {400, 400}).GetGameObject();
    }
    static std::vector<engine::GameObject*> Children(engine::GameObject& parent, int count) {
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(&CreateElement("Child" + std::to_string(i), parent, {0, 1}, {0, 1}).GetGameObject());
        return children;
    }

    engine::testing::Harness harness;
    engine::GameObject* canvas = nullptr;
};

TEST_F(LayoutGroupsTest, TheFlowGridShiftsAnIncompleteLastRowByItsShareOfTheMissingCells) {
    struct Case {
        const char* name;
        FlowGridLayoutGroup::ConstraintType constraint;
        std::vector<engine::Vector2> expected;  // top-left corners, cells of 100 with spacing 10
        float width;
        float height;
    };
    using C = FlowGridLayoutGroup::ConstraintType;
    const std::vector<Case> cases = {
        // Rows of 2, 2 and 1: the fifth child half a pitch right of the first column.
        {"two columns", C::FixedColumnCount, {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {55, 220}}, 210, 320},
        // Three columns, rows of 3 and 2: the last row two thirds of a pitch to the right.
        {"two rows", C::FixedRowCount, {{0, 0}, {110, 0}, {220, 0}, {110 * 2.0f / 3, 110}, {110 + 110 * 2.0f / 3, 110}}, 320, 210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = Group(c.name);
        const auto children = Children(object, 5);
        auto& grid = object.AddComponent<FlowGridLayoutGroup>();
        grid.SetCellSize({100, 100});
        grid.SetSpacing({10, 10});
        grid.SetConstraint(c.constraint);
        grid.SetConstraintCount(2);
        grid.ForceLayout();
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_NEAR(TopLeft(*children[i]).x, c.expected[i].x, 0.01f) << i;
            EXPECT_NEAR(TopLeft(*children[i]).y, c.expected[i].y, 0.01f) << i;
        }
        EXPECT_FLOAT_EQ(grid.GetTotalPreferredSize(0), c.width);
        EXPECT_FLOAT_EQ(grid.GetTotalPreferredSize(1), c.height);
    }
    // A count below 1 is raised to 1.
    auto& grid = Group("one").AddComponent<FlowGridLayoutGroup>();
    grid.SetConstraintCount(0);
    EXPECT_EQ(grid.ConstraintCount(), 1);
}

// A child whose layout element ignores the layout keeps its place and takes no cell (the groups once
// placed it as any other child), and a particle effect spawned into a laid-out list is such a child.
TEST_F(LayoutGroupsTest, AChildThatIgnoresTheLayoutKeepsItsPlaceAndTakesNoCell) {
    engine::GameObject& object = Group("list");
    const auto children = Children(object, 3);
    auto& grid = object.AddComponent<FlowGridLayoutGroup>();
    grid.SetCellSize({100, 100});
    grid.SetSpacing({10, 10});
    grid.SetConstraint(FlowGridLayoutGroup::ConstraintType::FixedColumnCount);
    grid.SetConstraintCount(1);
    auto& burst = static_cast<engine::RectTransform&>(children[1]->GetTransform());
    burst.SetAnchoredPosition({321, -123});
    children[1]->AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    harness.Step();
    EXPECT_NEAR(TopLeft(*children[2]).y, 110, 0.01f);
    EXPECT_FLOAT_EQ(burst.AnchoredPosition().x, 321);
    EXPECT_FLOAT_EQ(burst.AnchoredPosition().y, -123);
    EXPECT_FLOAT_EQ(grid.GetTotalPreferredSize(1), 210);
    // Taking part again, it is placed as the second of three.
    children[1]->GetComponent<engine::LayoutElement>()->SetIgnoreLayout(false);
    harness.Step();
    EXPECT_NEAR(TopLeft(*children[1]).y, 110, 0.01f);
    EXPECT_NEAR(TopLeft(*children[2]).y, 220, 0.01f);

    // A particle effect spawned into the list stays where it was put.
    const engine::Vector3 at = children[0]->GetTransform().Position() + engine::Vector3{40, -15, 0};
    ParticlesTemplate plain = [](engine::GameObject& effect) -> SpawnedParticles& {
        return effect.AddComponent<SpawnedParticles>();
    };
    SpawnedParticles* spawned = ParticlesAssetCollection::Spawn(plain, &object.GetTransform(), at);
    ASSERT_NE(spawned, nullptr);
    harness.Step();
    EXPECT_NEAR(spawned->GetTransform().Position().x, at.x, 0.01f);
    EXPECT_NEAR(spawned->GetTransform().Position().y, at.y, 0.01f);
    EXPECT_NEAR(TopLeft(*children[2]).y, 220, 0.01f);
    EXPECT_FLOAT_EQ(grid.GetTotalPreferredSize(1), 320);
}

// A recycling list of 100 elements with a pool of ten instances, one column of 50-unit cells.
class RecyclerTest : public LayoutGroupsTest {
protected:
    void SetUp() override {
        LayoutGroupsTest::SetUp();
        engine::GameObject& poolObject = CreateElement("Pool", *canvas, {0, 0}, {0, 0}).GetGameObject();
        pool = &poolObject.AddComponent<ObjectPool>();
        pool->Initialize([](engine::Transform& parent) -> engine::GameObject& {
            return CreateElement("Item", parent.GetGameObject(), {0, 1}, {0, 1}).GetGameObject();
        }, 10);
        engine::GameObject& object = Group("List");
        recycler = &object.AddComponent<RecyclerGridLayoutGroup>();
        recycler->SetCellSize({50, 50});
        recycler->SetConstraintCount(1);
        recycler->SetRecyclerChildCount(10);
    }
    void Start(int columns, int elements, int dataCount) {
        recycler->SetConstraintCount(columns);
        recycler->Init(elements, *pool, [this, dataCount](engine::GameObject& instance, int element) {
            instance.SetName("Element" + std::to_string(element));
            filled.push_back(element);
            return element < dataCount;
        });
    }

    ObjectPool* pool = nullptr;
    RecyclerGridLayoutGroup* recycler = nullptr;
    std::vector<int> filled;
};

TEST_F(RecyclerTest, TheStartIndexFollowsTheScrollPositionWithALineOfMargin) {
    Start(1, 100, 100);
    EXPECT_EQ(recycler->GetTotalPreferredSize(1), 5000);
    struct Case {
        float position;
        int start;
    };
    for (const Case& c : {Case{0, 0}, Case{120, 1}, Case{4000, 79}, Case{5000, 90}, Case{60, 0}}) {
        SCOPED_TRACE(c.position);
        recycler->SetPosition(c.position);
        recycler->UpdateScrolling();
        EXPECT_EQ(recycler->StartIndex(), c.start);
        // Slot i shows element start + i, and sits at that element's row.
        const auto instances = recycler->Instances();
        for (std::size_t i = 0; i < instances.size(); ++i) {
            EXPECT_EQ(recycler->IndexMapping()[i], c.start + static_cast<int>(i));
            EXPECT_EQ(instances[i]->Name(), "Element" + std::to_string(c.start + static_cast<int>(i)));
            EXPECT_FLOAT_EQ(TopLeft(*instances[i]).y, 50.0f * static_cast<float>(c.start + static_cast<int>(i)));
        }
    }
}

TEST_F(RecyclerTest, WithThreeColumnsTheStartMovesByElementsAndScrollingReachesTheElementsLine) {
    Start(3, 100, 100);
    recycler->SetPosition(75);  // one and a half pitches
    recycler->UpdateScrolling();
    EXPECT_EQ(recycler->StartIndex(), 1);
    engine::GameObject& first = *recycler->Instances()[0];
    EXPECT_EQ(first.Name(), "Element1");
    EXPECT_FLOAT_EQ(TopLeft(first).x, 50);  // column 1
    EXPECT_FLOAT_EQ(TopLeft(first).y, 0);   // row 0

    // Element 40 stands on line 13 (40 / 3): scrolling goes to that line, not to line 40.
    engine::GameObject* shown = recycler->ScrollToAndGetInstance(40, 0);
    const auto& rect = static_cast<const engine::RectTransform&>(recycler->GetTransform());
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 13 * 50.0f);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), "Element40");
    // Beyond the list: the last element.
    recycler->ScrollToElement(500, 10);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 33 * 50.0f - 10);
}

TEST_F(RecyclerTest, InstancesBeyondTheDataAreHidden) {
    Start(1, 10, 4);
    const auto instances = recycler->Instances();
    ASSERT_EQ(instances.size(), 10u);
    for (std::size_t i = 0; i < instances.size(); ++i) EXPECT_EQ(instances[i]->ActiveSelf(), i < 4) << i;
    // Every slot counts as showing the whole list: scrolling recycles nothing.
    filled.clear();
    recycler->SetPosition(300);
    recycler->UpdateScrolling();
    EXPECT_TRUE(filled.empty());

    // Given back, and taken again by the next list.
    recycler->PushInstances();
    EXPECT_EQ(pool->AvailableInstances(), 10u);
    EXPECT_TRUE(recycler->Instances().empty());
}

TEST_F(RecyclerTest, TheObjectPool) {
    engine::testing::RecordingLog& log = harness.Log();
    std::vector<engine::GameObject*> popped;
    for (int i = 0; i < 10; ++i) popped.push_back(&pool->Pop(canvas->GetTransform()));
    EXPECT_EQ(pool->ClaimedInstances(), 10u);
    EXPECT_TRUE(popped[0]->ActiveSelf());
    EXPECT_EQ(popped[0]->GetTransform().Parent(), &canvas->GetTransform());
    // None left: a new copy, with a warning; the pool grows by one.
    engine::GameObject& extra = pool->Pop(canvas->GetTransform());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no more instances available"));
    EXPECT_EQ(pool->TotalInstances(), 11u);

    pool->Push(extra);
    EXPECT_FALSE(extra.ActiveSelf());
    EXPECT_EQ(extra.GetTransform().Parent(), &pool->GetTransform());
    pool->Push(extra);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "back to the pool, it was never popped!"));
    engine::GameObject& stranger = engine::GameObject::Create("Stranger");
    pool->Push(stranger);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Failed to push 'Stranger' back to the pool, it doesn't belong to this ObjectPool!"));
    EXPECT_EQ(pool->TotalInstances(), 11u);
    pool->Push(popped);
    EXPECT_EQ(pool->AvailableInstances(), 11u);
}

}  // namespace
}  // namespace kor
