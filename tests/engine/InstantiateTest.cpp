// Copying an object tree from a template: the copy has the template's names, active flags, layers,
// rect transforms and copyable components; its references into the template's tree point at the
// copy's own objects, and it wakes only once it is complete. Kinds that cannot be copied are left
// out with a warning.
#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Refers to an image of its own tree; records what it referred to when it woke.
class Badge : public Component {
public:
    Handle<Image> icon;
    Handle<GameObject> outside;  // an object outside the tree: stays
    const Image* iconAtAwake = nullptr;

    Component* CloneTo(GameObject& target) const override { return &target.AddComponent<Badge>(*this); }
    void RemapReferences(const CloneMap& map) override {
        icon = map.Remap(icon);
        outside = map.Remap(outside);
    }

protected:
    void Awake() override { iconAtAwake = icon.Get(); }
};

class Plain : public Component {};

TEST(InstantiateTest, CopiesTheTreeRemapsItsReferencesAndWakesWhenComplete) {
    engine::testing::Harness harness;
    GameObject& other = GameObject::Create("other");
    GameObject& original = GameObject::Create("badge");
    original.AddComponent<RectTransform>().SetSizeDelta({40, 20});
    original.GetComponent<RectTransform>()->SetAnchorMin({0, 1});
    original.SetLayer(5);
    original.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& iconObject = GameObject::Create("icon", original.GetTransform());
    iconObject.AddComponent<RectTransform>().SetAnchoredPosition({3, 4});
    auto& icon = iconObject.AddComponent<Image>();
    icon.SetColor({1, 0, 0, 1});
    GameObject& hidden = GameObject::Create("hidden", original.GetTransform());
    hidden.SetActive(false);
    auto& badge = original.AddComponent<Badge>();
    badge.icon = &icon;
    badge.outside = &other;
    original.AddComponent<Plain>();

    GameObject& copy = GameObject::Instantiate(original, &other.GetTransform());
    EXPECT_EQ(copy.Name(), "badge");
    EXPECT_EQ(copy.Parent(), &other);
    EXPECT_EQ(copy.Layer(), 5);
    ASSERT_EQ(copy.ChildCount(), 2u);
    EXPECT_TRUE(copy.GetChild(0).ActiveSelf());
    EXPECT_FALSE(copy.GetChild(1).ActiveSelf());
    const auto* rect = dynamic_cast<RectTransform*>(&copy.GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->SizeDelta(), (Vector2{40, 20}));
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0, 1}));
    EXPECT_EQ(dynamic_cast<RectTransform*>(&copy.GetChild(0).GetTransform())->AnchoredPosition(), (Vector2{3, 4}));
    EXPECT_FLOAT_EQ(copy.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    const Image* iconCopy = copy.GetChild(0).GetComponent<Image>();
    ASSERT_NE(iconCopy, nullptr);
    EXPECT_NE(iconCopy, &icon);
    EXPECT_EQ(iconCopy->GetColor(), (Color{1, 0, 0, 1}));
    const Badge* badgeCopy = copy.GetComponent<Badge>();
    ASSERT_NE(badgeCopy, nullptr);
    EXPECT_EQ(badgeCopy->icon.Get(), iconCopy);
    EXPECT_EQ(badgeCopy->iconAtAwake, iconCopy);  // woke after the references were pointed at the copy
    EXPECT_EQ(badgeCopy->outside.Get(), &other);
    EXPECT_EQ(copy.GetComponent<Plain>(), nullptr);
    EXPECT_TRUE(harness.Log().Contains(LogType::Warning, "is not copied"));
    // The template is untouched.
    EXPECT_EQ(badge.icon.Get(), &icon);
    EXPECT_EQ(original.ChildCount(), 2u);
}

TEST(InstantiateTest, AnInactiveTemplateGivesAnInactiveCopy) {
    engine::testing::Harness harness;
    GameObject& original = GameObject::Create("template");
    original.AddComponent<Badge>();
    original.SetActive(false);
    GameObject& copy = GameObject::Instantiate(original);
    EXPECT_FALSE(copy.ActiveSelf());
    copy.SetActive(true);
    EXPECT_NE(copy.GetComponent<Badge>(), nullptr);
}

}  // namespace
