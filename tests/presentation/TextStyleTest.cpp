// Text styles: a view applies colour, size and its own shadow and outline effects, reuses them on
// later styles, removes them for styles without, and leaves effects it did not add alone; font
// materials do the same for decorated labels without touching anything else.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/styles/TMPTextStyleAssetCollection.h"
#include "presentation/widgets/styles/TMPTextStyleView.h"
#include "presentation/widgets/styles/TextStyleAssetCollection.h"
#include "presentation/widgets/styles/TextStyleView.h"

namespace kor {
namespace {

class TextStyleTest : public ::testing::Test {
protected:
    TextStyleTest() {
        TextStyleAssetCollection::AddTo(engine::GameObject::Create("Styles"));
        object = &engine::GameObject::Create("Label");
        label = &object->AddComponent<engine::Text>();
    }

    // Shadows that are not outlines, and outlines.
    std::size_t Shadows() const {
        std::size_t count = 0;
        for (const engine::Shadow* effect : object->GetComponents<engine::Shadow>())
            count += dynamic_cast<const engine::Outline*>(effect) == nullptr && !effect->IsDestroyRequested();
        return count;
    }
    std::size_t Outlines() const {
        std::size_t count = 0;
        for (const engine::Outline* effect : object->GetComponents<engine::Outline>()) count += !effect->IsDestroyRequested();
        return count;
    }

    engine::testing::Harness harness;
    engine::GameObject* object = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(TextStyleTest, EffectsAreAddedOnceReusedAndRemoved) {
    auto& view = object->AddComponent<TextStyleView>();
    const TextStyle::Effect first{{1, 0, 0, 1}, {2, -2}};
    const TextStyle::Effect second{{0, 0, 1, 1}, {3, -1}};
    view.ApplyStyle(TextStyle({1, 1, 1, 1}, 30, &first, &first));
    EXPECT_EQ(label->FontSize(), 30);
    EXPECT_EQ(Shadows(), 1u);
    EXPECT_EQ(Outlines(), 1u);
    view.ApplyStyle(TextStyle({0, 1, 0, 1}, 22));
    harness.Step();
    EXPECT_EQ(Shadows(), 0u);
    EXPECT_EQ(Outlines(), 0u);
    view.ApplyStyle(TextStyle({0, 1, 0, 1}, 22, &second, nullptr));
    view.ApplyStyle(TextStyle({0, 1, 0, 1}, 22, &first, nullptr));
    harness.Step();
    ASSERT_EQ(Shadows(), 1u);
    EXPECT_EQ(view.ShadowEffect()->EffectColor().r, 1);
    EXPECT_EQ(view.ShadowEffect()->EffectDistance().x, 2);
    EXPECT_EQ(label->GetColor().g, 1);
}

TEST_F(TextStyleTest, NoneChangesNothingAndForeignEffectsStay) {
    auto& own = object->AddComponent<engine::Shadow>();  // set up with the scene, not by the view
    label->SetColor({0.2f, 0.3f, 0.4f, 1});
    label->SetFontSize(17);
    auto& view = object->AddComponent<TextStyleView>(TextStyleType::None);
    harness.Step();  // the initial style None changes nothing when the view starts
    view.ApplyStyle(TextStyleType::None);
    EXPECT_EQ(label->FontSize(), 17);
    EXPECT_FLOAT_EQ(label->GetColor().r, 0.2f);
    view.ApplyStyle(TextStyleType::Blue22);  // no effects: the scene's shadow is not the view's
    harness.Step();
    EXPECT_EQ(label->FontSize(), 22);
    EXPECT_FALSE(own.IsDestroyRequested());
    EXPECT_EQ(Shadows(), 1u);
}

TEST_F(TextStyleTest, EveryStyleTypeHasAGameStyle) {
    const TextStyleAssetCollection* styles = TextStyleAssetCollection::Instance();
    ASSERT_NE(styles, nullptr);
    for (const auto& member : EnumNames<TextStyleType>::Members) {
        const auto type = static_cast<TextStyleType>(member.Value);
        if (type == TextStyleType::None) continue;
        EXPECT_NE(styles->GetAsset(type), nullptr) << member.Name;
    }
    // A view starting with a style applies it.
    engine::GameObject& header = engine::GameObject::Create("Header");
    auto& headerLabel = header.AddComponent<engine::Text>();
    auto& view = header.AddComponent<TextStyleView>(TextStyleType::Header);
    harness.Step();
    EXPECT_EQ(headerLabel.FontSize(), styles->GetAsset(TextStyleType::Header)->FontSize());
    EXPECT_NE(view.OutlineEffect(), nullptr);
}

TEST_F(TextStyleTest, FontMaterialsChangeOnlyTheLabelsLook) {
    TMPTextStyleAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    label->SetText("1,250");
    label->SetFontSize(34);
    auto& view = object->AddComponent<TMPTextStyleView>(TMPTextStyleType::Gold);
    harness.Step();
    const TextMaterial& gold = TMPTextStyleAssetCollection::Instance()->GetAsset(TMPTextStyleType::Gold)->Material();
    EXPECT_FLOAT_EQ(label->GetColor().g, gold.FaceColor.g);
    EXPECT_EQ(Outlines(), 1u);
    EXPECT_EQ(Shadows(), 1u);
    EXPECT_EQ(label->FontSize(), 34);  // the material is all that changes
    EXPECT_EQ(label->GetText(), "1,250");
    // Another material reuses the effects; one without an underlay removes it.
    view.ApplyStyle(TMPTextStyleType::Blue);
    view.ApplyStyle(TMPTextStyle({{1, 1, 1, 1}, {0, 0, 0, 1}, 1, {0, 0, 0, 0}, {0, 0}}));
    harness.Step();
    EXPECT_EQ(Outlines(), 1u);
    EXPECT_EQ(Shadows(), 0u);
    view.ApplyStyle(TMPTextStyleType::None);
    EXPECT_FLOAT_EQ(label->GetColor().r, 1);
    for (const auto& member : EnumNames<TMPTextStyleType>::Members) {
        if (member.Value < 0) continue;
        EXPECT_NE(TMPTextStyleAssetCollection::Instance()->GetAsset(static_cast<TMPTextStyleType>(member.Value)), nullptr)
            << member.Name;
    }
}

}  // namespace
}  // namespace kor
