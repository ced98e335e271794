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
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/styles/TextStyleAssetCollection.h"
#include "presentation/widgets/styles/ButtonStyleAssetCollection.h"
#include "presentation/widgets/styles/ButtonStyleView.h"
#include "presentation/widgets/DateTimeTimerView.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/InteractableButtonComponent.h"
#include "presentation/widgets/ToggleButton.h"

namespace kor {
namespace {

// Builds small trees of engine objects in code, changes one thing (a clock, a style, an
// interactable or toggle state) and reads the result back from the image, text or shadow the
// widget drives. The fixture's tests share a style collection holding just two entries, Green and
// Grey, whose sprites are told apart by pointer. Reactions are wired in two steps: Setup gives the
// target and its two looks, then SetInteractableButton attaches the button whose changes drive
// them. Where a check follows a setter with no harness step between, the widget has to react
// within that call. The two collection tests at the end use no fixture and load the collections
// through their own AddTo.
class StyledWidgetsTest : public ::testing::Test {
protected:
    // Both sprites are cut from one texture but are separate objects, so comparing pointers is
    // enough to tell green from grey. They are made in the initializer list because the body
    // stores their raw pointers in the styles.
    StyledWidgetsTest() : texture(8, 8), green(engine::Sprite::Create(&texture)), grey(engine::Sprite::Create(&texture)) {
        TextStyleAssetCollection::AddTo(engine::GameObject::Create("TextStyles"));
        std::vector<std::optional<ButtonStyleAssetCollection::ButtonStyleItem>> styles;
        styles.emplace_back(ButtonStyleAssetCollection::ButtonStyleItem(
            ButtonStyleType::Green, ButtonStyle(green.get(), TextStyleType::GreenButton)));
        styles.emplace_back(ButtonStyleAssetCollection::ButtonStyleItem(
            ButtonStyleType::Grey, ButtonStyle(grey.get(), TextStyleType::GreyButton)));
        // Red is left out of this collection on purpose of the lookup that fails below; adding it
        // here would break that check.
        engine::GameObject::Create("ButtonStyles").AddComponent<ButtonStyleAssetCollection>(std::move(styles));
    }

    // Declared first, so the harness exists before the constructor body creates objects and is
    // destroyed last. In the same reverse order the sprites go before the texture they were made
    // from.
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
    // Null means the label has not been given any string, which differs from the empty string it
    // holds once a countdown has run out.
    EXPECT_EQ(label.LocalizedString(), nullptr);
    timer.StartTimer(AntiCheatDateTime::UtcNow().Add(TimeSpan::FromSeconds(90)));
    EXPECT_TRUE(timer.IsCounting());
    ASSERT_NE(label.LocalizedString(), nullptr);
    // No step runs after StartTimer, so the label must already be filled by that call, with the
    // full 90 seconds and not one tick later.
    EXPECT_EQ(label.LocalizedString()->Translate(), Localization::TimeSpan(TimeSpan::FromSeconds(90), true)->Translate());
    // Runs one second past the 90, so the end is surely crossed whatever the rounding of the
    // quarter-second steps.
    harness.RunFor(91, 0.25f);
    EXPECT_FALSE(timer.IsCounting());
    EXPECT_EQ(label.LocalizedString()->Translate(), "");
    // The countdown is over by now, yet stopping still has work to do: it hides the object.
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
    // The colour is remembered instead of written out, so the test does not depend on what
    // GreenButton looks like; it only asks that None leaves it alone.
    const engine::Color greenLabel = text.GetColor();
    style.ApplyStyle(ButtonStyleType::None);
    EXPECT_EQ(image.GetSprite(), green.get());
    EXPECT_EQ(text.GetColor(), greenLabel);
    // An interactable button switches between two styles.
    auto& button = object.AddComponent<InteractableButton>();
    auto& reaction = object.AddComponent<InteractableButtonStyle>();
    reaction.Setup(&style, ButtonStyleType::Green, ButtonStyleType::Grey);
    reaction.SetInteractableButton(&button);
    // Setup took the interactable style first and the other second, so switching off applies Grey
    // without a step.
    button.SetInteractable(false);
    EXPECT_EQ(image.GetSprite(), grey.get());
    style.ApplyStyle(ButtonStyleType::Red);  // not in the collection
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "No button style Red"));
    // The image was grey before the failed lookup, so this would also catch a fallback to the
    // Green style the view started with.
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
    // Attaching the button is enough to colour the shadow: it shows the current state without
    // waiting for a change.
    EXPECT_EQ(shadow.EffectColor(), dark);
    button.SetInteractable(false);
    EXPECT_EQ(shadow.EffectColor(), light);

    // The toggle drives the same shadow as the reaction above. The button is still not
    // interactable and the shadow light, so the dark colour expected after SetState(true) has to
    // come from the toggle.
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

TEST_F(StyledWidgetsTest, AButtonsPictureTurnsGreyWhileItCannotBePressed) {
    // Built before the material collection, as the scenes' buttons may be.
    engine::GameObject& object = engine::GameObject::Create("Button");
    object.AddComponent<engine::RectTransform>();
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<InteractableButton>();
    // No material collection exists at this point, so the reaction has to find its materials
    // later, when the state changes.
    InteractableButtonMaterial::GreyWhenDisabled(button, image);
    auto& materials = MaterialAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    harness.Step();
    // Clipped ones: a button in a scrolling list leaves sight with its row.
    const engine::Material* normal = materials.GetMaterial(MaterialType::UIClip);
    const engine::Material* grey = materials.GetMaterial(MaterialType::UIClipGreyscale);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->Mode(), engine::ColorMode::Greyscale);
    EXPECT_TRUE(normal->ClipsToMask());
    EXPECT_TRUE(grey->ClipsToMask());
    // Each step sets the interactable state; the image shows the material of the state it ends in.
    struct Step {
        bool interactable;
        const engine::Material* expected;
    } steps[] = {{false, grey}, {false, grey}, {true, normal}, {false, grey}, {true, normal}};
    // The repeated false checks that setting the same state twice keeps the grey material; the
    // rest go back and forth between the two.
    for (const Step& step : steps) {
        button.SetInteractable(step.interactable);
        EXPECT_EQ(image.GetMaterial(), step.expected) << "interactable " << step.interactable;
    }
    // Explicit materials; a reaction enabled again shows the current state at once.
    engine::Material enabledLook("enabled"), disabledLook("disabled", engine::ColorMode::Greyscale);
    // A second reaction on the same button and image. The steps above end interactable, so
    // attaching it shows enabledLook at once.
    auto& explicitReaction = object.AddComponent<InteractableButtonMaterial>();
    explicitReaction.Setup(&image, &enabledLook, &disabledLook);
    explicitReaction.SetInteractableButton(&button);
    EXPECT_EQ(image.GetMaterial(), &enabledLook);
    button.SetInteractable(false);
    EXPECT_EQ(image.GetMaterial(), &disabledLook);  // both react, in the order they were given the button
    explicitReaction.SetEnabled(false);
    // Clears the image while the reaction is off. Without this it would still hold disabledLook,
    // and the check below would pass even if enabling did nothing.
    image.SetMaterial(nullptr);
    explicitReaction.SetEnabled(true);
    EXPECT_EQ(image.GetMaterial(), &disabledLook);
}

TEST(MaterialCollectionTest, EveryMemberHasAMaterialOfItsLook) {
    // Created before any game object and, as the first local, destroyed after the others.
    engine::testing::Harness harness;
    auto& materials = MaterialAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    harness.Step();
    // Only the transparent interface members draw over the masks above them.
    struct Case {
        MaterialType type;
        engine::ColorMode mode;
        bool clipsToMask;
    } cases[] = {{MaterialType::UITransparent, engine::ColorMode::Tint, false},
                 {MaterialType::UIClip, engine::ColorMode::Tint, true},
                 {MaterialType::UIClipGreyscale, engine::ColorMode::Greyscale, true},
                 {MaterialType::SpriteTransparent, engine::ColorMode::Tint, true},
                 {MaterialType::SpriteGreyScale, engine::ColorMode::Greyscale, true},
                 {MaterialType::SpriteAddColor, engine::ColorMode::AddColor, true},
                 {MaterialType::SpriteGreyscaleTint, engine::ColorMode::GreyscaleTint, true},
                 {MaterialType::UITransparentGreyscale, engine::ColorMode::Greyscale, false}};
    for (const Case& c : cases) {
        const engine::Material* material = materials.GetMaterial(c.type);
        ASSERT_NE(material, nullptr) << static_cast<int>(c.type);
        EXPECT_EQ(material->Mode(), c.mode) << material->Name();
        EXPECT_EQ(material->ClipsToMask(), c.clipsToMask) << material->Name();
        // The static lookup must hand out the very same material as the instance, not an equal
        // copy.
        EXPECT_EQ(MaterialAssetCollection::Find(c.type), material);
    }
    // A value outside the table gives null, so callers casting from a number have to check the
    // result.
    EXPECT_EQ(materials.GetMaterial(static_cast<MaterialType>(8)), nullptr);
}

TEST(ButtonStyleCollectionTest, TheGamesStylesAreTheNineSlicedButtonPictures) {
    engine::testing::Harness harness;
    auto& collection = ButtonStyleAssetCollection::AddTo(engine::GameObject::Create("Styles"));
    // Walks the enum's own member list, so a style added to the enum without an asset fails here
    // under its name.
    for (const EnumMember& member : EnumNames<ButtonStyleType>::Members) {
        const auto type = static_cast<ButtonStyleType>(member.Value);
        if (type == ButtonStyleType::None) continue;
        SCOPED_TRACE(member.Name);
        const ButtonStyle* style = collection.GetAsset(type);
        ASSERT_NE(style, nullptr);
        // Asserted, not just expected, because the next line dereferences the picture.
        ASSERT_NE(style->ButtonImage(), nullptr);
        EXPECT_FALSE(style->ButtonImage()->Border().IsZero());
    }
    const ButtonStyle* green = collection.GetAsset(ButtonStyleType::Green);
    EXPECT_EQ(green->TextStyleType(), TextStyleType::GreenButton);
    EXPECT_EQ(green->ButtonImage(), collection.GetAsset(ButtonStyleType::ShopGreen)->ButtonImage());  // loaded once
    // Top and bottom differ, so insets read in swapped order would fail.
    EXPECT_FLOAT_EQ(green->ButtonImage()->Border().Top, 40);
    EXPECT_FLOAT_EQ(green->ButtonImage()->Border().Bottom, 56);
    EXPECT_FALSE(harness.Log().Contains(engine::LogType::Warning, "button_"));
}

}  // namespace
}  // namespace kor
