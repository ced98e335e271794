// The widgets that build on labels' styles and effects: countdowns to a moment of the trusted clock,
// button styles by name, and the shadow reactions of interactable and toggle buttons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/TimeSpan.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/LocalizedText.h"
#include "presentation/widgets/styles/TextStyleAssetCollection.h"
#include "presentation/widgets/styles/ButtonStyleAssetCollection.h"
#include "presentation/widgets/styles/ButtonStyleView.h"
#include "presentation/widgets/DateTimeTimerView.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/InteractableButtonComponent.h"
#include "presentation/widgets/ToggleButton.h"

namespace kor {
namespace {

class StyledWidgetsTest : public ::testing::Test {
protected:
    StyledWidgetsTest() : texture(8, 8), green(engine::Sprite::Create(&texture)), grey(engine::Sprite::Create(&texture)) {
        TextStyleAssetCollection::AddTo(engine::GameObject::Create("TextStyles"));
        std::vector<std::optional<ButtonStyleAssetCollection::ButtonStyleItem>> styles;
        styles.emplace_back(ButtonStyleAssetCollection::ButtonStyleItem(
            ButtonStyleType::Green, ButtonStyle(green.get(), TextStyleType::GreenButton)));
        styles.emplace_back(ButtonStyleAssetCollection::ButtonStyleItem(
            ButtonStyleType::Grey, ButtonStyle(grey.get(), TextStyleType::GreyButton)));
        engine::GameObject::Create("ButtonStyles").AddComponent<ButtonStyleAssetCollection>(std::move(styles));
    }

    engine::testing::Harness harness;
    engine::Texture2D texture;
    std::unique_ptr<engine::Sprite> green, grey;
};

TEST_F(StyledWidgetsTest, DateTimerCountsDownOnTheTrustedClockAndShowsNothingAtTheEnd) {
    engine::GameObject& object = engine::GameObject::Create("Timer");
    object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 40});
    object.AddComponent<engine::Text>();
    auto& label = object.AddComponent<LocalizedText>();
    auto& timer = object.AddComponent<DateTimeTimerView>();
    timer.SetTimerLabel(&label);
    // Ended already: the object shows, no countdown runs, the label is left as it is.
    timer.StartTimer(AntiCheatDateTime::UtcNow().Add(TimeSpan::FromSeconds(-5)));
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FALSE(timer.IsCounting());
    EXPECT_EQ(label.LocalizedString(), nullptr);
    timer.StartTimer(AntiCheatDateTime::UtcNow().Add(TimeSpan::FromSeconds(90)));
    EXPECT_TRUE(timer.IsCounting());
    ASSERT_NE(label.LocalizedString(), nullptr);
    EXPECT_EQ(label.LocalizedString()->Translate(), Localization::TimeSpan(TimeSpan::FromSeconds(90), true)->Translate());
    harness.RunFor(91, 0.25f);
    EXPECT_FALSE(timer.IsCounting());
    EXPECT_EQ(label.LocalizedString()->Translate(), "");
    timer.StopTimer();
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(StyledWidgetsTest, ButtonStylesSetTheSpriteAndTheLabelsStyleAndNoneChangesNothing) {
    engine::GameObject& object = engine::GameObject::Create("Button");
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    engine::GameObject& labelObject = engine::GameObject::Create("Label", object.GetTransform());
    labelObject.AddComponent<engine::RectTransform>();
    auto& text = labelObject.AddComponent<engine::Text>();
    auto& textStyle = labelObject.AddComponent<TextStyleView>();
    auto& style = object.AddComponent<ButtonStyleView>(ButtonStyleType::Green);
    style.Setup(&image, &textStyle);
    harness.Step();
    EXPECT_EQ(image.GetSprite(), green.get());
    const engine::Color greenLabel = text.GetColor();
    style.ApplyStyle(ButtonStyleType::None);
    EXPECT_EQ(image.GetSprite(), green.get());
    EXPECT_EQ(text.GetColor(), greenLabel);
    // An interactable button switches between two styles.
    auto& button = object.AddComponent<InteractableButton>();
    auto& reaction = object.AddComponent<InteractableButtonStyle>();
    reaction.Setup(&style, ButtonStyleType::Green, ButtonStyleType::Grey);
    reaction.SetInteractableButton(&button);
    button.SetInteractable(false);
    EXPECT_EQ(image.GetSprite(), grey.get());
    style.ApplyStyle(ButtonStyleType::Red);  // not in the collection
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "No button style Red"));
    EXPECT_EQ(image.GetSprite(), grey.get());
}

TEST_F(StyledWidgetsTest, ShadowsFollowTheButtonAndTheToggleState) {
    engine::GameObject& object = engine::GameObject::Create("Button");
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    object.AddComponent<engine::Text>();
    auto& label = object.AddComponent<LocalizedText>();
    auto& shadow = object.AddComponent<engine::Shadow>();
    auto& button = object.AddComponent<InteractableButton>();
    auto& reaction = object.AddComponent<InteractableButtonTextShadow>();
    const engine::Color dark{0, 0.3f, 0, 1}, light{0.5f, 0.5f, 0.5f, 1};
    reaction.Setup(&shadow, dark, light);
    reaction.SetInteractableButton(&button);
    EXPECT_EQ(shadow.EffectColor(), dark);
    button.SetInteractable(false);
    EXPECT_EQ(shadow.EffectColor(), light);

    auto& toggle = object.AddComponent<ToggleButton>();
    toggle.SetButtonImage(&image, green.get(), grey.get());
    toggle.SetText(&label, {1, 1, 1, 1}, {0.7f, 0.7f, 0.7f, 1});
    toggle.SetTextShadow(&shadow, dark, light);
    toggle.SetState(true, Localization::Literal("on"));
    EXPECT_EQ(image.GetSprite(), green.get());
    EXPECT_EQ(shadow.EffectColor(), dark);
    toggle.SetState(false, Localization::Literal("off"));
    EXPECT_EQ(image.GetSprite(), grey.get());
    EXPECT_EQ(shadow.EffectColor(), light);
    EXPECT_EQ(label.LocalizedString()->Translate(), "off");
}

TEST(ButtonStyleCollectionTest, TheGamesStylesAreTheNineSlicedButtonPictures) {
    engine::testing::Harness harness;
    auto& collection = ButtonStyleAssetCollection::AddTo(engine::GameObject::Create("Styles"));
    for (const EnumMember& member : EnumNames<ButtonStyleType>::Members) {
        const auto type = static_cast<ButtonStyleType>(member.Value);
        if (type == ButtonStyleType::None) continue;
        SCOPED_TRACE(member.Name);
        const ButtonStyle* style = collection.GetAsset(type);
        ASSERT_NE(style, nullptr);
        ASSERT_NE(style->ButtonImage(), nullptr);
        EXPECT_FALSE(style->ButtonImage()->Border().IsZero());
    }
    const ButtonStyle* green = collection.GetAsset(ButtonStyleType::Green);
    EXPECT_EQ(green->TextStyleType(), TextStyleType::GreenButton);
    EXPECT_EQ(green->ButtonImage(), collection.GetAsset(ButtonStyleType::ShopGreen)->ButtonImage());  // loaded once
    EXPECT_FLOAT_EQ(green->ButtonImage()->Border().Top, 40);
    EXPECT_FLOAT_EQ(green->ButtonImage()->Border().Bottom, 56);
    EXPECT_FALSE(harness.Log().Contains(engine::LogType::Warning, "button_"));
}

}  // namespace
}  // namespace kor
