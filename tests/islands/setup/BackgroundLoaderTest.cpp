// Background pictures: laid out in rows of the layout's width, 1024 units apart, each hanging down
// and to the right of its position; none for a layout without pictures; a missing picture shows
// nothing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "islands/setup/BackgroundLoader.h"
#include "islands/setup/JPEGLoader.h"

namespace kor {
namespace {

TEST(BackgroundLoaderTest, PicturesLieInRowsOfTheLayoutsWidth) {
    engine::testing::Harness harness;
    auto& loader = engine::GameObject::Create("Background").AddComponent<BackgroundLoader>();
    loader.Initialize(std::vector<std::string>(7, "sprites/test/crate"), 3);
    engine::Transform& root = loader.GetTransform();
    ASSERT_EQ(root.ChildCount(), 7u);
    const engine::Vector3 tile4 = root.GetChild(4).LocalPosition();
    EXPECT_FLOAT_EQ(tile4.x, 1024);
    EXPECT_FLOAT_EQ(tile4.y, -1024);
    const engine::Vector3 tile6 = root.GetChild(6).LocalPosition();
    EXPECT_FLOAT_EQ(tile6.x, 0);
    EXPECT_FLOAT_EQ(tile6.y, -2048);
    const engine::Sprite* sprite = root.GetChild(0).GetGameObject().GetComponent<JPEGLoader>()->Sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Pivot().x, 0);
    EXPECT_EQ(sprite->Pivot().y, 1);
    EXPECT_EQ(sprite->PixelsPerUnit(), 1);

    auto& empty = engine::GameObject::Create("NoBackground").AddComponent<BackgroundLoader>();
    empty.Initialize({}, 1);
    EXPECT_EQ(empty.GetTransform().ChildCount(), 0u);

    auto& missing = engine::GameObject::Create("Missing").AddComponent<BackgroundLoader>();
    missing.Initialize({"islands/backgrounds/none"}, 1);
    ASSERT_EQ(missing.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(missing.GetTransform().GetChild(0).GetGameObject().GetComponent<JPEGLoader>()->Sprite(), nullptr);
}

}  // namespace
}  // namespace kor
