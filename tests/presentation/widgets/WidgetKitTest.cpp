// The widget kit's pieces where they carry behaviour: a button greys its face while it cannot be
// pressed (or keeps the engine's tint when told) and takes clicks only then; labels show their
// translation and a localized one translates again when the language changes; badges stay hidden
// until their owner shows a count; a popup shell hangs its panel in the view, grows it as the popup
// opens, and its close button closes it; icons fit their sprite and take a provided one at start.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/popups/PopupOpenAnimation.h"
#include "presentation/widgets/kit/Badge.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor {
namespace {

const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

class ShellPopup final : public Popup {
public:
    std::string AnalyticsScreenName() const override { return "shell"; }
};

class ShellRequest final : public PopupRequest {
public:
    ShellRequest() : PopupRequest(PopupType::Of<ShellPopup>(), false, true, false, false, HUDRegionType::None) {}
};

class WidgetKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::SetCurrentCulture(&CultureNamed("English"));
        parent = &loader_scene::CreateCanvas("Canvas", 0);
    }
    void TearDown() override { Localization::ResetForTesting(); }

    static void Click(engine::Button& button) {
        engine::PointerEventData click;
        button.OnPointerClick(click);
    }

    // Outlives the scene, whose popup view lets go of it as the harness ends.
    PopupManager manager;
    engine::testing::Harness harness;
    engine::GameObject* parent = nullptr;
};

TEST_F(WidgetKitTest, AButtonGreysItsFaceWhileItCannotBePressedAndTakesClicksOnlyThen) {
    auto& materials = MaterialAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    const engine::Material* normal = materials.GetMaterial(MaterialType::UITransparent);
    const engine::Material* grey = materials.GetMaterial(MaterialType::UITransparentGreyscale);
    struct Case {
        bool greyWhenDisabled;
        const engine::Material* enabledLook;
        const engine::Material* disabledLook;
    } cases[] = {{true, normal, grey}, {false, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.greyWhenDisabled ? "greyed" : "engine's tint");
        int clicks = 0;
        const kit::Button button =
            kit::Button::Create("Button", *parent, {0.5f, 0.5f}, {200, 80}, kit::Palette::Green,
                                [&clicks] { ++clicks; }, {.greyWhenDisabled = c.greyWhenDisabled});
        harness.Step();
        EXPECT_EQ(button.Face->GetMaterial(), c.enabledLook);
        button.Control->SetInteractable(false);
        EXPECT_EQ(button.Face->GetMaterial(), c.disabledLook);
        Click(*button.Control);
        EXPECT_EQ(clicks, 0);
        button.Control->SetInteractable(true);
        EXPECT_EQ(button.Face->GetMaterial(), c.enabledLook);
        Click(*button.Control);
        EXPECT_EQ(clicks, 1);
        engine::Object::Destroy(*button.Object);
        harness.Step();
    }
}

TEST_F(WidgetKitTest, LabelsShowTheirTranslationAndLocalizedOnesFollowTheLanguage) {
    const kit::Button plain =
        kit::Button::Create("Plain", *parent, {0.5f, 0.5f}, {200, 80}, kit::Palette::Green, {}, {.key = "cash"});
    const kit::Button localized = kit::Button::Create("Localized", *parent, {0.5f, 0.5f}, {200, 80},
                                                      kit::Palette::Green, {}, {.key = "cash", .localized = true});
    LocalizedText& label = kit::Label::Localized("Label", *parent, {0, 0}, {1, 1}, 24, engine::TextAnchor::MiddleLeft);
    label.SetLocalizedString(Localization::Key("cash"));
    harness.Step();
    EXPECT_EQ(plain.Label->GetText(), "Cash");
    EXPECT_EQ(plain.Localized, nullptr);
    EXPECT_EQ(localized.Label->GetText(), "Cash");
    EXPECT_EQ(label.TextField()->GetText(), "Cash");

    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    const std::string farsi = Localization::Key("cash")->Translate();
    ASSERT_NE(farsi, "Cash");
    EXPECT_EQ(localized.Label->GetText(), farsi);
    EXPECT_EQ(label.TextField()->GetText(), farsi);
    // Right to left: the label's alignment is mirrored.
    EXPECT_EQ(label.TextField()->Alignment(), engine::TextAnchor::MiddleRight);
    // The plain label keeps the text it was given.
    EXPECT_EQ(plain.Label->GetText(), "Cash");
}

TEST_F(WidgetKitTest, BadgesStayHiddenUntilTheirOwnerShowsACount) {
    engine::GameObject& button =
        *kit::Button::Create("Button", *parent, {0.5f, 0.5f}, {200, 80}, kit::Palette::Blue).Object;
    const kit::Badge count = kit::Badge::Count(button, "CountBadge");
    const kit::Badge mark = kit::Badge::Mark(button);
    harness.Step();
    EXPECT_FALSE(count.Root->ActiveSelf());
    EXPECT_FALSE(mark.Root->ActiveSelf());
    EXPECT_EQ(mark.Label->GetText(), "!");
    EXPECT_EQ(count.Root->GetTransform().Parent(), &button.GetTransform());

    CountBadge counter = count.Counter();
    counter.Show(3, true);
    EXPECT_TRUE(count.Root->ActiveSelf());
    EXPECT_EQ(count.Label->GetText(), "3");
    counter.Show(0, false);
    EXPECT_FALSE(count.Root->ActiveSelf());
}

TEST_F(WidgetKitTest, APopupShellGrowsItsPanelAsThePopupOpensAndItsCloseButtonClosesIt) {
    auto& view = parent->AddComponent<PopupManagerView>();
    kit::PopupShell shell;
    ShellPopup& popup = kit::PopupShell::Create<ShellPopup>("ShellPopup", *parent, {600, 400}, shell);
    const kit::Button close = kit::CloseButton::Create(*shell.Panel, [&popup] { popup.OnCloseClicked(); });
    view.AddPopup(popup);
    view.Initialize(manager, nullptr);

    EXPECT_EQ(shell.Root->GetComponent<ShellPopup>(), &popup);
    EXPECT_EQ(shell.View->GetTransform().Parent(), &shell.Root->GetTransform());
    EXPECT_EQ(shell.Panel->GetTransform().Parent(), &shell.View->GetTransform());
    EXPECT_EQ(shell.Panel->GetComponent<engine::Image>()->GetColor(), kit::Palette::CreamPanel);
    EXPECT_EQ(close.Object->GetTransform().Parent(), &shell.Panel->GetTransform());
    EXPECT_EQ(close.Label->GetText(), "\u00D7");

    manager.RequestPopup(std::make_shared<ShellRequest>());
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(shell.View->ActiveSelf());
    EXPECT_FLOAT_EQ(shell.Panel->GetTransform().LocalScale().x, PopupOpenAnimation::ClosedScale);
    harness.Step(4, 0.05f);
    EXPECT_NEAR(shell.Panel->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    Click(*close.Control);
    harness.Step(4, 0.05f);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(shell.View->ActiveSelf());
}

TEST_F(WidgetKitTest, IconsFitTheirSpriteIntoTheBoxAndTakeAProvidedOneAtStart) {
    engine::Texture2D wide(200, 100), tall(40, 80);
    const std::unique_ptr<engine::Sprite> wideSprite = engine::Sprite::Create(&wide);
    const std::unique_ptr<engine::Sprite> tallSprite = engine::Sprite::Create(&tall);
    struct Case {
        const engine::Sprite* sprite;
        engine::Vector2 size;
    } cases[] = {{wideSprite.get(), {60, 30}}, {tallSprite.get(), {30, 60}}, {nullptr, {60, 60}}};
    for (const Case& c : cases) {
        engine::Image& icon = kit::Icon::Fitted("Icon", *parent, {0.5f, 0.5f}, {60, 60}, c.sprite);
        EXPECT_EQ(icon.GetSprite(), c.sprite);
        EXPECT_NEAR(icon.GetRectTransform()->SizeDelta().x, c.size.x, 1e-3f);
        EXPECT_NEAR(icon.GetRectTransform()->SizeDelta().y, c.size.y, 1e-3f);
        EXPECT_FALSE(icon.RaycastTarget());
    }

    // The sprite is asked for when the scene starts, not when the icon is built.
    const engine::Sprite* later = nullptr;
    engine::Image& provided =
        kit::Icon::Provided("Provided", *parent, {0.5f, 0.5f}, {40, 40}, [&later] { return later; });
    later = wideSprite.get();
    EXPECT_EQ(provided.GetSprite(), nullptr);
    harness.Step();
    EXPECT_EQ(provided.GetSprite(), wideSprite.get());
}

}  // namespace
}  // namespace kor
