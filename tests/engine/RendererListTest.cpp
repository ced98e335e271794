// The engine's list of live renderers as the render pipeline draws it on the headless harness: who is
// in it after enabling, disabling, deactivating, destroying and reparenting (also from inside another
// component's frame call), and the drawing order after sorting keys or the hierarchy changed between
// frames, with no sort at all when nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RendererList.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Runs a change from inside the frame's Update, as game code does.
class FrameAction : public Component {
public:
    // Holds at most one pending change; empty means that Update does nothing.
    std::function<void()> Action;

protected:
    void Update() override {
        // The member is emptied before the call, so a change runs in one Update only, and one that
        // queues a successor does not have it wiped afterwards.
        if (Action) std::exchange(Action, nullptr)();
    }
};

// Sprite renderers identified by their tint's red channel, drawn by a camera over the origin.
class RendererListTest : public ::testing::Test {
protected:
    // Eight pixels at 8 pixels per unit make the sprite one unit wide, the size that the culling
    // cases count on. The layers are set anew for each test because one of them reorders them.
    RendererListTest() : texture(8, 8, "white"), sprite(Sprite::Create(&texture, {0.5f, 0.5f}, 8)) {
        SortingLayer::SetLayers({"Back", "Default", "Front"});
        GameObject& camera = GameObject::Create("camera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<Camera>();
        action = &GameObject::Create("actions").AddComponent<FrameAction>();
    }

    // Creates a renderer on an object of its own, under the parent if one is given. The id must be
    // unique within a test and fit in a byte, since Frame reads it back from the vertex colour.
    // The z is local, so a parent's depth adds to it.
    SpriteRenderer& Add(std::uint8_t id, int order = 0, float z = 0, Transform* parent = nullptr) {
        GameObject& object = parent != nullptr ? GameObject::Create("sprite", *parent) : GameObject::Create("sprite");
        object.GetTransform().SetLocalPosition({0, 0, z});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite.get());
        renderer.SetSortingOrder(order);
        renderer.SetColor(Color::FromColor32({id, 0, 0, 255}));
        return renderer;
    }

    // One frame: Update (with the queued action), then the draw list.
    std::vector<int> Frame(std::function<void()> during = nullptr) {
        // The change has to be queued before Step, whose Update runs it, and the list is built
        // only after Step. The ids returned therefore show the state after the change, including
        // objects destroyed at the end of that frame.
        action->Action = std::move(during);
        harness.Step();
        pipeline.Build(list, 1280, 720);
        std::vector<int> ids;
        for (const auto& command : list.Commands()) {
            // Other kinds of command carry no sprite quads. In a triangle batch each sprite takes
            // six indices, so every sixth one leads to a vertex of the next sprite, and its red
            // tint is the id.
            if (command.Type != DrawCommand::Kind::Triangles) continue;
            for (std::uint32_t i = 0; i < command.IndexCount; i += 6)
                ids.push_back(list.Vertices()[static_cast<std::size_t>(list.Indices()[command.FirstIndex + i])].Tint.r);
        }
        return ids;
    }

    // Declared first, so that it exists before the constructor creates game objects and outlives
    // the other members. The texture likewise precedes the sprite that is cut from it.
    engine::testing::Harness harness;
    Texture2D texture;
    std::unique_ptr<Sprite> sprite;
    // Not owned here: the component belongs to the "actions" object.
    FrameAction* action = nullptr;
    RenderPipeline pipeline;
    DrawList list;
};

using Ids = std::vector<int>;

// Each case starts from the state that the one before it left, so their order matters. For
// example, renderer 1 is moved under the parent and therefore disappears together with 4 when the
// parent is destroyed, leaving only 3.
TEST_F(RendererListTest, LiveRenderersOnlyThroughEveryWayOfLeavingAndComingBack) {
    SpriteRenderer& a = Add(1);
    SpriteRenderer& b = Add(2);
    SpriteRenderer& c = Add(3);
    GameObject& parent = GameObject::Create("parent");
    SpriteRenderer& d = Add(4, 0, 0, &parent.GetTransform());
    ASSERT_EQ(Frame(), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(RendererList::Get().Count(), 4u);

    struct Case {
        const char* what;
        std::function<void()> change;
        Ids drawn;
    };
    const Case cases[] = {
        {"disabled", [&] { b.SetEnabled(false); }, {1, 3, 4}},
        {"enabled again: back in hierarchy order", [&] { b.SetEnabled(true); }, {1, 2, 3, 4}},
        {"its object deactivated", [&] { a.GetGameObject().SetActive(false); }, {2, 3, 4}},
        {"a parent deactivated", [&] { parent.SetActive(false); }, {2, 3}},
        {"both active again", [&] {
             a.GetGameObject().SetActive(true);
             parent.SetActive(true);
         }, {1, 2, 3, 4}},
        {"moved under a parent created later", [&] { a.GetTransform().SetParent(&parent.GetTransform()); }, {2, 3, 4, 1}},
        {"moved first among the roots", [&] { c.GetTransform().SetAsFirstSibling(); }, {3, 2, 4, 1}},
        {"destroyed (gone at the end of the frame)", [&] { Object::Destroy(b); }, {3, 4, 1}},
        {"its object destroyed with the parent", [&] { Object::Destroy(parent); }, {3}},
        {"disabled and enabled within one frame", [&] {
             // The list must end up with a single entry for the renderer; the count check below
             // would notice a second one.
             c.SetEnabled(false);
             c.SetEnabled(true);
         }, {3}},
        {"a new one, and one removed in the same frame", [&] {
             Add(5);
             Object::Destroy(c.GetGameObject());
         }, {5}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Frame(test.change), test.drawn) << test.what;
        // All sprites here are in view, so the list's size must equal the number drawn. This
        // catches an entry that stays listed although it is no longer drawn.
        EXPECT_EQ(RendererList::Get().Count(), test.drawn.size()) << test.what;
    }
    (void)d;
}

TEST_F(RendererListTest, SortsAgainOnlyWhenAKeyOrTheHierarchyChanged) {
    SpriteRenderer& a = Add(1, 0);
    SpriteRenderer& b = Add(2, 1);
    SpriteRenderer& c = Add(3, 2);
    ASSERT_EQ(Frame(), (Ids{1, 2, 3}));
    // Taken after the first frame, which already had to sort the new renderers, so the frames that
    // follow are measured against a settled list.
    const std::uint64_t sorts = RendererList::Get().Sorts();
    EXPECT_EQ(Frame(), (Ids{1, 2, 3}));
    // Moving along x changes where the sprite is drawn but none of its sorting keys, so it must
    // not cause a sort.
    EXPECT_EQ(Frame([&] { a.GetTransform().SetLocalPosition({0.5f, 0, 0}); }), (Ids{1, 2, 3}));
    EXPECT_EQ(RendererList::Get().Sorts(), sorts) << "nothing that sorts changed";

    struct Case {
        const char* what;
        std::function<void()> change;
        Ids drawn;
    };
    // The cases build on each other. After the first, the orders are 1 for b, 2 for c and 5 for a,
    // which gives 2, 3, 1. Later cases bring c to order 1 as well, so that b and c tie and depth
    // or hierarchy has to decide.
    const Case cases[] = {
        {"order raised", [&] { a.SetSortingOrder(5); }, {2, 3, 1}},
        {"layer to the back", [&] { c.SetSortingLayerName("Back"); }, {3, 2, 1}},
        {"farther away (larger z) at equal keys", [&] {
             c.SetSortingLayerName("Default");
             c.SetSortingOrder(1);
             c.GetTransform().SetLocalPosition({0, 0, 3});
         }, {3, 2, 1}},
        {"nearer again: hierarchy order decides the tie", [&] { c.GetTransform().SetLocalPosition({}); }, {2, 3, 1}},
        {"the tie turned round by the sibling order", [&] { c.GetTransform().SetAsFirstSibling(); }, {3, 2, 1}},
        {"a parent's move carries the depth", [&] {
             // With false as the second argument b keeps its local z of 0, so its world depth
             // becomes 5. It is then farther than c at 0 and is drawn before it.
             GameObject& far = GameObject::Create("far");
             far.GetTransform().SetPosition({0, 0, 5});
             b.GetTransform().SetParent(&far.GetTransform(), false);
         }, {2, 3, 1}},
        {"one on the front layer", [&] { a.SetSortingLayerName("Front"); }, {2, 3, 1}},
        {"the front layer moved behind the default one", [&] { SortingLayer::SetLayers({"Back", "Front", "Default"}); },
         {1, 2, 3}},
    };
    for (const Case& test : cases) EXPECT_EQ(Frame(test.change), test.drawn) << test.what;
    // Shows that the counter does advance; otherwise the equality above would prove nothing.
    EXPECT_GT(RendererList::Get().Sorts(), sorts);
}

TEST_F(RendererListTest, ComponentsOfOneObjectKeepTheirOrder) {
    SpriteRenderer& first = Add(1);
    auto& second = first.GetGameObject().AddComponent<SpriteRenderer>();
    second.SetSprite(sprite.get());
    second.SetColor(Color::FromColor32({2, 0, 0, 255}));
    Add(3);
    EXPECT_EQ(Frame(), (Ids{1, 2, 3}));
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(Frame(), (Ids{1, 2, 3})) << "re-enabled: still before the later component";
    // The first goes; one added later comes after the second, not in the first's place.
    Object::Destroy(first);
    // Added while the first is still waiting for the end of the frame. The new component comes
    // last on its object, yet before 3, whose object was created later.
    auto& third = second.GetGameObject().AddComponent<SpriteRenderer>();
    third.SetSprite(sprite.get());
    third.SetColor(Color::FromColor32({4, 0, 0, 255}));
    EXPECT_EQ(Frame(), (Ids{2, 4, 3}));
}

TEST_F(RendererListTest, CullingFollowsEveryWayTheBoundsChange) {
    // The camera shows x within about +-8.9 units; the sprite is one unit wide.
    auto big = Sprite::Create(&texture, {0.5f, 0.5f}, 1);  // eight units wide
    GameObject& parent = GameObject::Create("parent");
    SpriteRenderer& child = Add(1, 0, 0, &parent.GetTransform());
    SpriteRenderer& grown = Add(2);
    SpriteRenderer& replaced = Add(3);
    // All three start outside the view: at x = 12, for instance, the unit sprite spans 11.5 to
    // 12.5, beyond the edge at 8.9. The eight-unit sprite spans 8 to 16 there and so reaches into
    // view.
    parent.GetTransform().SetPosition({20, 0, 0});
    grown.GetTransform().SetPosition({12, 0, 0});
    replaced.GetTransform().SetPosition({-20, 0, 0});
    ASSERT_EQ(Frame(), (Ids{}));

    struct Case {
        const char* what;
        std::function<void()> change;
        Ids drawn;
    };
    // The state carries over from case to case. The last two put the child at 1 + 15 = 16, out of
    // view, and then at 1 + 15 * 0.5 = 8.5, where its halved width spans 8.25 to 8.75.
    const Case cases[] = {
        {"the parent moved into view", [&] { parent.GetTransform().SetPosition({1, 0, 0}); }, {1}},
        {"a bigger sprite reaches into view", [&] { grown.SetSprite(big.get()); }, {1, 2}},
        {"the small one again", [&] { grown.SetSprite(sprite.get()); }, {1}},
        {"a rect transform took the place of the transform", [&] {
             // The object's transform is replaced here, so the next case asks the renderer for it
             // again instead of keeping a reference.
             replaced.GetGameObject().AddComponent<RectTransform>();
         }, {1}},
        {"the new transform moved into view", [&] { replaced.GetTransform().SetPosition({0, 0, 0}); }, {1, 3}},
        {"the child moved out of view", [&] { child.GetTransform().SetLocalPosition({15, 0, 0}); }, {3}},
        {"the parent's scale brings it back", [&] { parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1}); }, {1, 3}},
    };
    for (const Case& test : cases) EXPECT_EQ(Frame(test.change), test.drawn) << test.what;
}

TEST_F(RendererListTest, AFewMovedAmongManyAreSortedIntoPlace) {
    std::vector<SpriteRenderer*> renderers;
    // The sorting order equals the id, and the id is the index plus one: renderers[4] is 5.
    for (int i = 1; i <= 40; ++i) renderers.push_back(&Add(static_cast<std::uint8_t>(i), i));
    Ids all;
    for (int i = 1; i <= 40; ++i) all.push_back(i);
    ASSERT_EQ(Frame(), all);
    // Two walk to the far ends, one to the middle, between 20 and 21.
    Ids expected = all;
    std::erase(expected, 5);
    std::erase(expected, 30);
    std::erase(expected, 12);
    expected.insert(expected.begin(), 30);
    expected.push_back(5);
    // Renderer 12 gets order 20 and ties with 20 itself, so it belongs right before 21.
    expected.insert(std::find(expected.begin(), expected.end(), 21), 12);
    EXPECT_EQ(Frame([&] {
                  renderers[4]->SetSortingOrder(100);
                  renderers[29]->SetSortingOrder(-1);
                  renderers[11]->GetTransform().SetLocalPosition({0, 0, -1});  // nearer: after its equals
                  renderers[11]->SetSortingOrder(20);
              }),
              expected);
    // And back (the middle one keeps its depth, alone at its order).
    EXPECT_EQ(Frame([&] {
                  // Every order is unique again, so the result must be exactly 1 to 40.
                  renderers[4]->SetSortingOrder(5);
                  renderers[29]->SetSortingOrder(30);
                  renderers[11]->SetSortingOrder(12);
              }),
              all);
}

}  // namespace
