// The generic message popup: the fluent builder, what the view shows for a request, the icon limits,
// the order of a button's action against the queue, and the two presets.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/OrderedStringDictionary.h"
#include "foundation/config/PropertiesDictionary.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManagerView.h"

namespace kor {
namespace {

using engine::TextAnchor;
using loader_scene::CreateElement;

// Finds the culture whose identifier matches exactly. It throws instead of returning null, so a
// missing culture fails with its name in the message and the callers can use the reference
// unchecked.
const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

// A sprite of the given pixel size.
struct TestSprite {
    // Texture is declared before Sprite, so it is constructed first and its address can go to
    // Sprite::Create. The rect covers the whole texture, which makes the sprite's size the given
    // width and height: TestSprite(300, 40) is a sprite of 300 by 40.
    TestSprite(int width, int height)
        : Texture(width, height),
          Sprite(engine::Sprite::Create(&Texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)))) {}
    engine::Texture2D Texture;
    // Destroyed before Texture, the reverse of the declaration order, so the sprite never outlives
    // the texture it was made from.
    std::unique_ptr<engine::Sprite> Sprite;
};

// What the islands manager offers the unavailable-surface preset.
struct FakeIslands {
    int Closed = 0;
    // FakeIslands has no base class, so the preset can only reach it as a template argument, by
    // this method's name and signature. The counter lets a test tell one call from none or
    // several.
    void CloseCurrentIsland() { ++Closed; }
};
// A building that supplies its name and surface from code, so the preset's texts can be checked
// with an empty configuration.
struct FakeBuilding : GridTileProperties {
    explicit FakeBuilding(const PropertiesDictionary& configuration) : GridTileProperties(configuration, "lighthouse") {}
    ILocalizedStringPtr LocalizedName() const { return Localization::Literal("Lighthouse"); }
    // The type is written with its namespace because inside this struct the plain name SurfaceType
    // means the method.
    kor::SurfaceType SurfaceType() const { return kor::SurfaceType::Beach; }
};

// Builds the popup's widgets by hand, hands them to the popup and keeps pointers to the same
// objects. A test sends requests through the manager or clicks through the popup, then reads the
// result straight from the widgets.
class GenericPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts are English, so the culture is fixed here. It is set through a static
        // call and does not go away with the fixture, hence the reset in TearDown.
        Localization::SetCurrentCulture(&CultureNamed("English"));
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        view = &canvas.AddComponent<PopupManagerView>();
        engine::GameObject& root = CreateElement("GenericPopup", canvas, {0, 0}, {1, 1}).GetGameObject();
        popup = &root.AddComponent<GenericPopup>();
        engine::GameObject& content = CreateElement("View", root, {0, 0}, {1, 1}).GetGameObject();
        popup->SetView(&content);
        title = &Label("Title", content);
        subtitle = &Label("Subtitle", content);
        body = &Label("Body", content);
        green = Button("Green", content);
        red = Button("Red", content);
        close = &CreateElement("Close", content, {1, 1}, {1, 1}, {64, 64}).GetGameObject();
        iconArea = &CreateElement("IconArea", content, {0, 0.5f}, {0, 0.5f}, {240, 240}).GetGameObject();
        mainImage = &Image("Main", *iconArea);
        background = &Image("Background", *iconArea);
        smallImage = &Image("Small", *iconArea);
        popup->SetTitleLabel(title);
        popup->SetSubtitleLabel(subtitle);
        popup->SetBodyLabel(body);
        popup->SetGreenButton(green);
        popup->SetRedButton(red);
        popup->SetCloseButton(close);
        popup->SetIconArea(iconArea, mainImage, background, smallImage);
        // Stands in for the drawing of a building and records only the width limit it was given.
        // The number of entries is therefore also the number of calls.
        popup->SetBuildingImageShower(
            [this](const GridTileProperties&, float maxWidth) { shownBuildings.push_back(maxWidth); });
        view->AddPopup(*popup);
        view->Initialize(manager, nullptr);
    }
    // The interface sprites and the localization are static state that would carry over into the
    // next test. The sprites that tests install belong to locals of the test body, which are
    // already destroyed at this point, so the pointers are cleared here.
    void TearDown() override {
        GenericPopupRequest::SetInterfaceSprites(nullptr, nullptr);
        Localization::ResetForTesting();
    }

    static engine::Text& Label(const std::string& name, engine::GameObject& parent) {
        return CreateElement(name, parent, {0, 0}, {1, 1}).GetGameObject().AddComponent<engine::Text>();
    }
    // Images start at 10 by 10, a size that no test expects, so a size check passes only after the
    // popup has resized the image.
    static engine::Image& Image(const std::string& name, engine::GameObject& parent) {
        return CreateElement(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}).GetGameObject().AddComponent<engine::Image>();
    }
    // Returns the parts in the order of ButtonView's members: root, label, upper label, icon. The
    // labels and the icon are children of the root, which is why the tests check a whole button on
    // its Root.
    static GenericPopup::ButtonView Button(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& root = CreateElement(name, parent, {0.5f, 0}, {0.5f, 0}, {200, 80}).GetGameObject();
        return {&root, &Label("Label", root), &Label("Upper", root), &Image("Icon", root)};
    }
    static bool Shown(const engine::Component* component) { return component->GetGameObject().ActiveSelf(); }
    static bool Shown(const engine::GameObject* object) { return object->ActiveSelf(); }
    static engine::Vector2 Size(const engine::Image* image) { return image->GetRectTransform()->SizeDelta(); }

    // The queue outlives the scene, which goes with the harness.
    PopupManager manager;
    engine::testing::Harness harness;
    PopupManagerView* view = nullptr;
    GenericPopup* popup = nullptr;
    engine::Text* title = nullptr;
    engine::Text* subtitle = nullptr;
    engine::Text* body = nullptr;
    GenericPopup::ButtonView green;
    GenericPopup::ButtonView red;
    engine::GameObject* close = nullptr;
    engine::GameObject* iconArea = nullptr;
    engine::Image* mainImage = nullptr;
    engine::Image* background = nullptr;
    engine::Image* smallImage = nullptr;
    std::vector<float> shownBuildings;
};

TEST_F(GenericPopupTest, TheBuilderFillsTheViewAndEverySetterReturnsTheRequest) {
    TestSprite coin(32, 32);
    auto request = std::make_shared<GenericPopupRequest>("build_confirm", false);
    // Literal shows its text as it stands, while Key is looked up in the current culture, so "ok"
    // appears as "OK". The null third text is the subtitle, which has to hide its label, and the
    // empty braces give the green button no action.
    GenericPopupRequest& same = request->SetTexts(Localization::Literal("Build?"), Localization::Literal("It costs"), nullptr)
                                    .SetGreenButton(Localization::Key("ok"), Localization::Literal("100"), {}, coin.Sprite.get())
                                    .SetRedCancelButton()
                                    .SetDismissable(false);
    // Equal addresses show that the whole chain worked on the one request, not on a copy.
    EXPECT_EQ(&same, request.get());
    EXPECT_EQ(request->PopupType(), PopupType::Of<GenericPopup>());
    EXPECT_FALSE(request->Enqueue());
    EXPECT_TRUE(request->ShowModalBackground());
    // Compared as a raw number, so a change to the enum's values or to the region that the request
    // hides shows up here.
    EXPECT_EQ(request->HiddenHudRegion(), static_cast<HUDRegionType>(98296));
    manager.RequestPopup(request);

    EXPECT_EQ(title->GetText(), "Build?");
    EXPECT_EQ(body->GetText(), "It costs");
    EXPECT_FALSE(Shown(subtitle));
    EXPECT_TRUE(Shown(green.Root));
    EXPECT_EQ(green.Label->GetText(), "OK");
    EXPECT_TRUE(Shown(green.UpperLabel));
    EXPECT_EQ(green.UpperLabel->GetText(), "100");
    EXPECT_TRUE(Shown(green.Icon));
    EXPECT_EQ(red.Label->GetText(), "Cancel");
    EXPECT_FALSE(Shown(red.UpperLabel));
    EXPECT_FALSE(Shown(red.Icon));
    EXPECT_FALSE(Shown(close));  // not dismissable
    EXPECT_FALSE(Shown(iconArea));
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(popup->AnalyticsScreenName(), "build_confirm");

    // Neither button: only the title, and the close button of a dismissable request.
    popup->ClosePopup();
    // The same view is used again after showing both buttons and a body. The checks below
    // therefore also prove that nothing of the previous request stays visible.
    auto bare = std::make_shared<GenericPopupRequest>("notice", false);
    bare->SetTexts(Localization::Literal("Notice"), nullptr, nullptr);
    manager.RequestPopup(bare);
    EXPECT_FALSE(Shown(green.Root));
    EXPECT_FALSE(Shown(red.Root));
    EXPECT_FALSE(Shown(body));
    EXPECT_TRUE(Shown(close));
}

TEST_F(GenericPopupTest, SettingItNotDismissableWithoutAnActionDropsTheCloseActionSetBefore) {
    int closed = 0;
    auto request = std::make_shared<GenericPopupRequest>("x", false);
    // The first call stores an action and the second passes none. The later call replaces the
    // action as well as the flag, so no close action is left behind.
    request->SetDismissable(true, [&closed] { ++closed; }).SetDismissable(false);
    EXPECT_FALSE(request->CloseAction());
    request->SetDismissable(true, [&closed] { ++closed; });
    manager.RequestPopup(request);
    // The first click runs the action and closes the popup. The second comes when the popup is
    // already closed and must leave the counter at 1.
    popup->OnCloseClicked();
    popup->OnCloseClicked();  // a second tap finds nothing to run
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(manager.IsShowingPopup());
}

TEST_F(GenericPopupTest, IconsAreClampedToTheirLimitsWidthAndHeightOnTheirOwn) {
    TestSprite wide(300, 40);
    TestSprite tiny(20, 200);
    TestSprite defaultBackground(8, 8);
    // The request below names no background of its own, so this default must end up in the
    // background image.
    GenericPopupRequest::SetInterfaceSprites(defaultBackground.Sprite.get(), nullptr);
    auto request = std::make_shared<GenericPopupRequest>("x", false);
    request->SetTexts(Localization::Literal("T"), Localization::Literal("B"), nullptr).SetIcon(wide.Sprite.get(), tiny.Sprite.get());
    manager.RequestPopup(request);
    EXPECT_TRUE(Shown(iconArea));
    // Each side is clamped separately and the proportions are not kept: 300 by 40 becomes 240 by
    // 88, the width cut down and the height raised. The small icon goes the other way, from 20 by
    // 200 to 48 by 128.
    EXPECT_EQ(Size(mainImage), (engine::Vector2{240, 88}));
    EXPECT_EQ(Size(smallImage), (engine::Vector2{48, 128}));
    EXPECT_EQ(background->GetSprite(), defaultBackground.Sprite.get());
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleLeft);
    EXPECT_EQ(body->Alignment(), TextAnchor::MiddleLeft);
    popup->ClosePopup();

    // Neither a large icon nor a building: no icon area, centred texts.
    auto none = std::make_shared<GenericPopupRequest>("x", false);
    // A small icon alone does not open the icon area; without a large icon or a building it stays
    // hidden.
    none->SetIcon(nullptr, tiny.Sprite.get());
    manager.RequestPopup(none);
    EXPECT_FALSE(Shown(iconArea));
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);
    popup->ClosePopup();

    // A building's image with no small icon: the small image hides.
    const PropertiesDictionary configuration{OrderedStringDictionary{}};
    const GridTileProperties building(configuration, "lighthouse");
    auto withBuilding = std::make_shared<GenericPopupRequest>("x", false);
    withBuilding->SetIcon(building);
    manager.RequestPopup(withBuilding);
    EXPECT_TRUE(Shown(iconArea));
    // A single entry means the building's image was asked for once, and not at all by the two
    // sprite requests before it.
    EXPECT_EQ(shownBuildings, (std::vector<float>{240}));
    EXPECT_FALSE(Shown(smallImage));
}

TEST_F(GenericPopupTest, AButtonsActionRunsAfterTheQueueClosedItAndTheNextPopupOpened) {
    std::vector<std::string> order;
    manager.PopupOpenedEvent += [&order](const PopupRequestPtr&) { order.push_back("opened"); };
    manager.PopupClosedEvent += [&order](const PopupRequestPtr&, bool) { order.push_back("closed"); };
    auto first = std::make_shared<GenericPopupRequest>("first", false);
    // The lambda captures by reference, so the request does not hold a shared pointer to itself
    // through its own action. The action runs inside the click below, while these locals still
    // exist.
    first->SetGreenOkButton([&] {
        order.push_back("action");
        // The request is gone, and the waiting one is open.
        EXPECT_FALSE(manager.IsPopupRequested(first));
        EXPECT_TRUE(manager.IsShowingPopupOfType<GenericPopup>());
        EXPECT_EQ(popup->AnalyticsScreenName(), "waiting");
    });
    manager.RequestPopup(first);
    // Created with true for queueing, so it waits behind the open popup. Clearing the list after
    // this drops the "opened" of the first popup, and only the events of the click remain to be
    // compared.
    auto waiting = std::make_shared<GenericPopupRequest>("waiting", true);
    manager.RequestPopup(waiting);
    order.clear();
    popup->OnGreenButtonClicked();
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "opened", "action"}));

    // Alone, the action finds no generic popup open.
    bool sawPopup = true;
    // sawPopup starts as true, so finding it false proves both that the action ran and that no
    // generic popup was open by then.
    auto alone = std::make_shared<GenericPopupRequest>("alone", false);
    alone->SetRedButton(Localization::Literal("No"), nullptr, [&] { sawPopup = manager.IsShowingPopupOfType<GenericPopup>(); });
    popup->ClosePopup();
    manager.RequestPopup(alone);
    popup->OnRedButtonClicked();
    EXPECT_FALSE(sawPopup);
}

TEST_F(GenericPopupTest, TheTwoPresets) {
    auto error = GenericPopupRequest::GameSparksErrorPopup("brightco.general_error");
    EXPECT_EQ(error->AnalyticsScreenName(), "gs_error");
    EXPECT_TRUE(error->Dismissable());
    EXPECT_FALSE(error->Enqueue());
    manager.RequestPopup(error);
    EXPECT_EQ(title->GetText(), "Error");
    EXPECT_FALSE(Shown(subtitle));
    EXPECT_EQ(body->GetText(), "Could not connect. Please try again later.");
    EXPECT_EQ(green.Label->GetText(), "OK");
    EXPECT_FALSE(Shown(red.Root));
    popup->ClosePopup();

    TestSprite balloon(64, 64);
    // The second sprite is the one that the surface preset shows as its small image; the first,
    // left null here, is the default background.
    GenericPopupRequest::SetInterfaceSprites(nullptr, balloon.Sprite.get());
    FakeIslands islands;
    // Leaves another popup open beneath the preset. The surface popup must show at once all the
    // same, and Explore must close this one too, or IsShowingPopup would still be true at the end.
    auto other = std::make_shared<GenericPopupRequest>("other", false);
    manager.RequestPopup(other);
    const PropertiesDictionary configuration{OrderedStringDictionary{}};
    const FakeBuilding building(configuration);
    auto surface = GenericPopupRequest::UnavailableSurfaceTypePopupRequest(manager, islands, building);
    EXPECT_EQ(surface->AnalyticsScreenName(), "unavailable_surface");
    manager.RequestPopup(surface);
    EXPECT_EQ(title->GetText(), "Lighthouse");
    EXPECT_EQ(subtitle->GetText(), "Has to be built on Beach");
    EXPECT_EQ(body->GetText(), "There is no Beach on this island. Explore the world to find an island with Beach!");
    EXPECT_EQ(green.Label->GetText(), "Explore");
    EXPECT_EQ(red.Label->GetText(), "Perhaps later");
    EXPECT_EQ(smallImage->GetSprite(), balloon.Sprite.get());
    // Explore: every popup closes, then the island.
    popup->OnGreenButtonClicked();
    EXPECT_FALSE(manager.IsShowingPopup());
    EXPECT_EQ(islands.Closed, 1);
}

}  // namespace
}  // namespace kor

namespace kor {
namespace {

// With a picture shower set, a large sprite goes through it, and the left anchors of title, body
// and ribbon move to the given share of the width. A request without an icon must put each of them
// back.
TEST_F(GenericPopupTest, ALargeSpriteGoesToThePictureAndTheTextsMoveBesideIt) {
    TestSprite wide(300, 40);
    TestSprite card(8, 8);
    struct Shown {
        const engine::Sprite* sprite;
        const engine::Sprite* background;
        float maxWidth;
    };
    // Inside this test Shown means the local record and hides the fixture's overloads of that
    // name.
    std::vector<Shown> shown;
    // The picture puts the sprite into the main image, as the buildings' image does.
    popup->SetSpriteImageShower([&shown, this](const engine::Sprite* sprite, const engine::Sprite* background, float maxWidth) {
        shown.push_back({sprite, background, maxWidth});
        mainImage->SetSprite(sprite);
    });
    popup->SetTextLeftBesideIcon(0.4f);
    // Title, body and ribbon start from different left anchors, 0.05, 0.06 and 0.09, so a place
    // restored to the wrong element would be noticed. Only x may move: the title goes from {0.05,
    // 0.7} to {0.4, 0.7} and back.
    title->GetRectTransform()->SetAnchorMin({0.05f, 0.7f});
    body->GetRectTransform()->SetAnchorMin({0.06f, 0.3f});
    // The title's ribbon goes with the title, or the icon would cover its left end.
    engine::RectTransform& ribbon = CreateElement("TitleRibbon", title->GetGameObject(), {0.09f, 0.7f}, {0.9f, 1});
    popup->SetTitleRibbon(&ribbon);

    auto request = std::make_shared<GenericPopupRequest>("x", false);
    // The third argument is the request's own background. It must reach the shower as given, while
    // the null second argument leaves out the small icon.
    request->SetTexts(Localization::Literal("T"), Localization::Literal("B"), nullptr).SetIcon(wide.Sprite.get(), nullptr, card.Sprite.get());
    manager.RequestPopup(request);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].sprite, wide.Sprite.get());
    EXPECT_EQ(shown[0].background, card.Sprite.get());
    EXPECT_EQ(shown[0].maxWidth, GenericPopupRequest::IconSettings::SpriteImageMaxWidth);
    EXPECT_EQ(Size(mainImage), (engine::Vector2{240, 88}));  // clamped after the picture took it
    EXPECT_EQ(title->GetRectTransform()->AnchorMin(), (engine::Vector2{0.4f, 0.7f}));
    EXPECT_EQ(body->GetRectTransform()->AnchorMin(), (engine::Vector2{0.4f, 0.3f}));
    EXPECT_EQ(ribbon.AnchorMin(), (engine::Vector2{0.4f, 0.7f}));
    // A title with a ribbon stays centred even beside an icon, unlike the title without one in the
    // icon limits test, which turns to the left.
    EXPECT_EQ(title->Alignment(), engine::TextAnchor::MiddleCenter) << "centred on its ribbon";
    popup->ClosePopup();

    // Without an icon the texts are back in their own places.
    auto plain = std::make_shared<GenericPopupRequest>("x", false);
    plain->SetTexts(Localization::Literal("T"), Localization::Literal("B"), nullptr);
    manager.RequestPopup(plain);
    EXPECT_EQ(title->GetRectTransform()->AnchorMin(), (engine::Vector2{0.05f, 0.7f}));
    EXPECT_EQ(body->GetRectTransform()->AnchorMin(), (engine::Vector2{0.06f, 0.3f}));
    EXPECT_EQ(ribbon.AnchorMin(), (engine::Vector2{0.09f, 0.7f}));
    // Still one entry: a request without an icon does not call the shower.
    EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace kor
