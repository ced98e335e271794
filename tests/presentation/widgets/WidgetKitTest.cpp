// The widget kit's pieces where they carry behaviour: a button greys its face while it cannot be
// pressed (or keeps the engine's tint when told) and takes clicks only then; labels show their
// translation and a localized one translates again when the language changes; badges stay hidden
// until their owner shows a count; a popup shell hangs its panel in the view, grows it as the popup
// opens, and its close button closes it; icons fit their sprite and take a provided one at start;
// buttons show their pressed picture while held down, and tabs their selected picture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/events/EventSystem.h"
#include "engine/events/PointerInput.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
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
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Mirror.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/Skin.h"
#include "presentation/widgets/kit/Tab.h"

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
    static void Hold(engine::Button& button, bool down) {
        engine::PointerEventData press;
        press.Button = engine::PointerButton::Left;
        if (down) {
            button.OnPointerDown(press);
        } else {
            button.OnPointerUp(press);
            button.OnPointerExit(press);
        }
    }

    // Outlives the scene, whose popup view lets go of it as the harness ends.
    PopupManager manager;
    engine::testing::Harness harness;
    engine::GameObject* parent = nullptr;
};

TEST_F(WidgetKitTest, AButtonGreysItsFaceWhileItCannotBePressedAndTakesClicksOnlyThen) {
    auto& materials = MaterialAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    const engine::Material* normal = materials.GetMaterial(MaterialType::UIClip);
    const engine::Material* grey = materials.GetMaterial(MaterialType::UIClipGreyscale);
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

// Held down, a button of a colour with a pressed picture shows it (and no darker tint over it); let
// go, its own picture again. A colour without one (grey) darkens instead; a face set by code without a
// pressed picture stays as set through the press.
TEST_F(WidgetKitTest, AButtonShowsItsPressedPictureWhileHeldDown) {
    struct Case {
        const char* name;
        engine::Color color;
        bool round;
        const char* normal;
        const char* pressed;  // null: the tint shows the press
    } cases[] = {
        {"green pill", kit::Palette::Green, false, "pill_green_normal", "pill_green_pressed"},
        {"blue round", kit::Palette::Blue, true, "round_blue_normal", "round_blue_pressed"},
        {"white pill", kit::Palette::White, false, "pill_white_normal", "pill_white_pressed"},
        {"grey pill", kit::Palette::Grey, false, "pill_grey_normal", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::Button button = kit::Button::Create("Button", *parent, {0.5f, 0.5f}, {200, 80}, c.color, {},
                                                       {.round = c.round});
        harness.Step();
        ASSERT_NE(kit::Skin::Get(c.normal), nullptr);
        EXPECT_EQ(button.Face->GetSprite(), kit::Skin::Get(c.normal));
        Hold(*button.Control, true);
        EXPECT_EQ(button.Face->GetSprite(), kit::Skin::Get(c.pressed != nullptr ? c.pressed : c.normal));
        const float shade = button.Face->StateTint().r;
        if (c.pressed != nullptr)
            EXPECT_GT(shade, 0.9f);
        else
            EXPECT_LT(shade, 0.9f);
        Hold(*button.Control, false);
        EXPECT_EQ(button.Face->GetSprite(), kit::Skin::Get(c.normal));
        EXPECT_FLOAT_EQ(button.Face->StateTint().r, 1.0f);
        engine::Object::Destroy(*button.Object);
        harness.Step();
    }

    // The close button's picture with its cross, pressed.
    const kit::Button close = kit::CloseButton::Create(*parent, {});
    Hold(*close.Control, true);
    EXPECT_EQ(close.Face->GetSprite(), kit::Skin::Get("close_pressed"));
    Hold(*close.Control, false);
    EXPECT_EQ(close.Face->GetSprite(), kit::Skin::Get("close"));

    // A face of its own (a road kind, which code turns yellow when chosen) keeps what code sets.
    engine::Texture2D texture(8, 8);
    const std::unique_ptr<engine::Sprite> own = engine::Sprite::Create(&texture);
    const std::unique_ptr<engine::Sprite> chosen = engine::Sprite::Create(&texture);
    const kit::Button road = kit::Button::Create("Road", *parent, {0.5f, 0.5f}, {120, 120}, kit::Palette::White, {},
                                                 {.label = false});
    road.SetFace(own.get(), nullptr);
    Hold(*road.Control, true);
    EXPECT_EQ(road.Face->GetSprite(), own.get());
    road.Face->SetSprite(chosen.get());
    Hold(*road.Control, false);
    harness.Step();
    EXPECT_EQ(road.Face->GetSprite(), chosen.get());
}

// A tab bar of the kit's tabs: the selected tab wears the selected picture, the others the plain
// one; a tap on a tab selects it through the bar, which announces the change once.
TEST_F(WidgetKitTest, TheSelectedTabWearsTheSelectedPicture) {
    auto& bar = parent->AddComponent<TabView>();
    std::vector<kit::Tab> tabs;
    for (const char* key : {"residential", "shop_commercial", "shop_community"})
        tabs.push_back(kit::Tab::Create(key, *parent, {0.5f, 0.5f}, {250, 60}, bar, key, 26));
    std::vector<TabButtonView*> views;
    for (const kit::Tab& tab : tabs) views.push_back(tab.View);
    bar.SetTabs(views);
    std::vector<int> changes;
    bar.TabIndexChangedEvent += [&changes](std::optional<int>, int index) { changes.push_back(index); };
    harness.Step();
    const engine::Sprite* plain = kit::Skin::Get("tab");
    const engine::Sprite* selected = kit::Skin::Get("tab_selected");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(selected, nullptr);
    for (const kit::Tab& tab : tabs) EXPECT_EQ(tab.Background->GetSprite(), plain);
    EXPECT_EQ(tabs[0].Label->GetText(), "Residential");

    bar.SetActiveTab(0);
    Click(*tabs[2].Control);
    Click(*tabs[2].Control);
    EXPECT_EQ(changes, (std::vector<int>{0, 2}));
    EXPECT_EQ(bar.ActiveTabIndex(), 2);
    EXPECT_EQ(tabs[0].Background->GetSprite(), plain);
    EXPECT_EQ(tabs[1].Background->GetSprite(), plain);
    EXPECT_EQ(tabs[2].Background->GetSprite(), selected);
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
    // The panel is the kit's framed picture, stretched by its nine slices; the close button's picture
    // holds its cross.
    const engine::Image& panel = *shell.Panel->GetComponent<engine::Image>();
    EXPECT_EQ(panel.GetSprite(), kit::Skin::Get("panel"));
    EXPECT_EQ(panel.Type(), engine::ImageType::Sliced);
    EXPECT_EQ(panel.GetColor(), engine::Color::White());
    EXPECT_EQ(close.Object->GetTransform().Parent(), &shell.Panel->GetTransform());
    EXPECT_EQ(close.Face->GetSprite(), kit::Skin::Get("close"));
    EXPECT_EQ(close.Label->GetText(), "");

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

// Every role the kit draws with a picture finds its picture in the content, the stretchable ones with
// their nine-slice insets; a role without one stays a flat colour.
TEST_F(WidgetKitTest, RolesWithAPictureAreDrawnWithItAndTheOthersStayFlat) {
    struct Case {
        const char* what;
        engine::Color role;
        bool button;
        const char* picture;
        bool sliced;
    };
    const Case cases[] = {
        {"panel", kit::Palette::CreamPanel, false, "panel", true},
        {"row", kit::Palette::RowBack, false, "row", true},
        {"locked row", kit::Palette::LockedRowBack, false, "row_locked", true},
        {"capsule", kit::Palette::HudCapsule, false, "capsule", true},
        {"bar track", kit::Palette::BarTrack, false, "bar_track", true},
        {"badge", kit::Palette::BadgeRed, false, "badge", false},
        {"green button", kit::Palette::Green, true, "pill_green_normal", true},
        {"gold button", kit::Palette::Gold, true, "pill_gold_normal", true},
        {"red button", kit::Palette::Red, true, "pill_red_normal", true},
        {"blue button", kit::Palette::Blue, true, "pill_blue_normal", true},
        {"grey button", kit::Palette::Grey, true, "pill_grey_normal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Sprite* picture = kit::Skin::Get(c.picture);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(!picture->Border().IsZero(), c.sliced);
        engine::Image* image = c.button
                                   ? kit::Button::Create("Button", *parent, {0.5f, 0.5f}, {200, 64}, c.role).Face
                                   : &kit::Element::Filled("Element", *parent, {0, 0}, {1, 1}, c.role);
        EXPECT_EQ(image->GetSprite(), picture);
        EXPECT_EQ(image->Type(), c.sliced ? engine::ImageType::Sliced : engine::ImageType::Simple);
        EXPECT_EQ(image->GetColor(), engine::Color::White());
    }
    const engine::Image& dim = kit::Element::Filled("Dim", *parent, {0, 0}, {1, 1}, kit::Palette::Dim);
    EXPECT_EQ(dim.GetSprite(), nullptr);
    EXPECT_EQ(dim.GetColor(), kit::Palette::Dim);
    EXPECT_EQ(kit::Skin::Get("no such picture"), nullptr);
}

// A mirrored row reads from the right in Farsi: its elements' anchors, pivots and offsets swap sides
// and plain labels their alignment; an element that code adds (or moves) in left-to-right terms
// while the language is Farsi is mirrored too, and back in English everything stands as placed.
TEST_F(WidgetKitTest, AMirrorPlacesARowFromTheRightInRightToLeftLanguages) {
    engine::GameObject& row = kit::Element::Create("Row", *parent, {0, 0}, {1, 1}).GetGameObject();
    row.AddComponent<kit::Mirror>();
    engine::RectTransform& first = kit::Element::At("First", row, {0, 0.5f}, {100, 50}, {60, 0});
    engine::RectTransform& span = kit::Element::Create("Span", row, {0.1f, 0}, {0.4f, 1});
    engine::Text& caption = kit::Label::Plain("Caption", span.GetGameObject(), {0, 0}, {1, 1}, 20,
                                              engine::TextAnchor::MiddleLeft);
    // A bar that fills sideways, and one that fills upwards (which stays as it is).
    engine::Image& bar = kit::Element::Filled("Bar", row, {0.5f, 0}, {0.9f, 0.2f}, kit::Palette::LevelFill);
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillMethod(engine::FillMethod::Horizontal);
    bar.SetFillOrigin(0);
    engine::Image& column = kit::Element::Filled("Column", row, {0.5f, 0}, {0.6f, 1}, kit::Palette::LevelFill);
    column.SetType(engine::ImageType::Filled);
    column.SetFillMethod(engine::FillMethod::Vertical);
    column.SetFillOrigin(0);
    harness.Step();
    EXPECT_EQ(bar.FillOrigin(), 0);
    EXPECT_EQ(first.AnchorMin(), (engine::Vector2{0, 0.5f}));
    EXPECT_EQ(first.AnchoredPosition(), (engine::Vector2{60, 0}));

    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    harness.Step();
    EXPECT_EQ(first.AnchorMin(), (engine::Vector2{1, 0.5f}));
    EXPECT_EQ(first.AnchorMax(), (engine::Vector2{1, 0.5f}));
    EXPECT_EQ(first.AnchoredPosition(), (engine::Vector2{-60, 0}));
    EXPECT_FLOAT_EQ(span.AnchorMin().x, 0.6f);
    EXPECT_FLOAT_EQ(span.AnchorMax().x, 0.9f);
    EXPECT_EQ(caption.Alignment(), engine::TextAnchor::MiddleRight);
    EXPECT_EQ(bar.FillOrigin(), 1);
    EXPECT_EQ(column.FillOrigin(), 0);
    // Frames later nothing has moved again.
    harness.Step(3);
    EXPECT_EQ(first.AnchoredPosition(), (engine::Vector2{-60, 0}));
    EXPECT_EQ(bar.FillOrigin(), 1);
    // Placed by code, left to right, while Farsi is shown.
    engine::RectTransform& added = kit::Element::At("Added", row, {0.25f, 0.5f}, {100, 50});
    first.SetAnchoredPosition({80, 0});
    harness.Step();
    EXPECT_EQ(added.AnchorMin(), (engine::Vector2{0.75f, 0.5f}));
    EXPECT_EQ(first.AnchoredPosition(), (engine::Vector2{-80, 0}));

    Localization::SetCurrentCulture(&CultureNamed("English"));
    harness.Step();
    EXPECT_EQ(first.AnchorMin(), (engine::Vector2{0, 0.5f}));
    EXPECT_EQ(first.AnchoredPosition(), (engine::Vector2{80, 0}));
    EXPECT_EQ(added.AnchorMin(), (engine::Vector2{0.25f, 0.5f}));
    EXPECT_FLOAT_EQ(span.AnchorMin().x, 0.1f);
    EXPECT_EQ(caption.Alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(bar.FillOrigin(), 0);
}

// A part that opens during a frame (a popup opened by a tap) is drawn mirrored in that frame
// already, so a tap at the place the player sees its button, in the very next frame, presses it.
TEST_F(WidgetKitTest, AMirroredButtonThatAppearsInAFrameTakesATapInTheNextOne) {
    engine::GameObject& events = engine::GameObject::Create("Events");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::StandaloneInputModule>();
    engine::Screen::SetResolution(1280, 720);
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    harness.Step();
    int clicks = 0;
    struct Opener final : engine::Component {
        std::function<void()> Open;
        void Update() override {
            if (Open) std::exchange(Open, nullptr)();
        }
    };
    kit::Button* button = nullptr;
    engine::RectTransform* panelRect = nullptr;
    std::optional<kit::Button> made;
    auto& opener = engine::GameObject::Create("Opener").AddComponent<Opener>();
    opener.Open = [&] {
        engine::GameObject& panel = kit::Element::At("Panel", *parent, {0.5f, 0.5f}, {1000, 400}).GetGameObject();
        panel.AddComponent<kit::Mirror>();
        panelRect = panel.GetComponent<engine::RectTransform>();
        made = kit::Button::Create("Buy", panel, {0, 0.5f}, {160, 60}, kit::Palette::Green, [&clicks] { ++clicks; },
                                   {.anchoredPosition = {120, 0}});
        button = &*made;
    };
    harness.Step();  // the frame it opens in
    ASSERT_NE(button, nullptr);
    engine::Canvas::ForceUpdateCanvases();  // as a look at the screen (a play script's) places it
    engine::Vector3 corners[4];
    button->Object->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    panelRect->GetWorldCorners(corners);
    EXPECT_NEAR(centre.x, corners[2].x - 120, 0.5f) << "placed from the right";
    engine::PointerInput::ReportMouseButton(0, true, centre);
    harness.Step();
    engine::PointerInput::ReportMouseButton(0, false, centre);
    harness.Step();
    EXPECT_EQ(clicks, 1);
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
