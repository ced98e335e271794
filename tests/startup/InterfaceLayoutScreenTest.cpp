// Every screen of the game opened in English, Simplified Chinese and Farsi, on a 1280 x 720 window and
// a phone's 2340 x 1080: the heads-up display, the settings and their language list, the language
// confirmation, the shop, a building's popup, the warehouse, a land block's buy popup, the road bar,
// the level-up and reward popups, the wheel of fortune, the world map, the panel of each of its islands and its price strip, the airship's speed-up offer,
// and, as the next session starts (in the language chosen), the splash and the welcome screen. On each, every shown label's laid-out text must lie inside its
// box, every shown widget (a label or a button) inside the screen, and no two neighbouring widgets
// may overlap. The test prints a table of screens by language and screen size, and fails with the
// list of what broke.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/events/PointerEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/LevelUpPopup.h"
#include "events/LevelUpPopupRequest.h"
#include "events/rewards/ReceiveRewardPopup.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "economy/state/GameState.h"
#include "islands/tiles/BuySign.h"
#include "localization/Localization.h"
#include "islands/worldmap/AirshipView.h"
#include "islands/worldmap/IslandUnlockOverlay.h"
#include "islands/worldmap/WorldMapIsland.h"
#include "startup/WelcomeBootstrapper.h"
#include "engine/core/SceneManager.h"
#include "foundation/loading/SceneLoader.h"
#include "model/GameSceneRequest.h"
#include "presentation/popups/GenericPopup.h"
#include "presentation/popups/LanguageItem.h"
#include "presentation/popups/SettingsPopup.h"
#include "startup/StartupFlowSupport.h"

namespace kor {
namespace {

struct Size {
    int Width, Height;
};
constexpr Size Sizes[] = {{1280, 720}, {2340, 1080}};

struct Bounds {
    float Left = 0, Bottom = 0, Right = 0, Top = 0;
    float Area() const { return std::max(0.0f, Right - Left) * std::max(0.0f, Top - Bottom); }
};

Bounds WorldBounds(const engine::RectTransform& rect) {
    engine::Vector3 c[4];
    rect.GetWorldCorners(c);
    Bounds b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.Left = std::min(b.Left, p.x), b.Right = std::max(b.Right, p.x);
        b.Bottom = std::min(b.Bottom, p.y), b.Top = std::max(b.Top, p.y);
    }
    return b;
}

Bounds Intersection(const Bounds& a, const Bounds& b) {
    return {std::max(a.Left, b.Left), std::max(a.Bottom, b.Bottom), std::min(a.Right, b.Right), std::min(a.Top, b.Top)};
}

std::string PathOf(const engine::Transform& transform) {
    std::string path = transform.GetGameObject().Name();
    for (const engine::Transform* t = transform.Parent(); t != nullptr; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// A label with a text, or a button: what a player reads or taps.
bool IsWidget(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    if (const auto* text = object.GetComponent<engine::Text>(); text != nullptr && text->IsActiveAndEnabled())
        return !text->GetText().empty();
    const auto* button = object.GetComponent<engine::Selectable>();
    return button != nullptr && button->IsActiveAndEnabled();
}

// What broke on the shown part of the screen under `root`; the widgets looked at are counted.
void Check(const engine::GameObject& root, std::vector<std::string>& problems, int& checked) {
    const engine::Canvas* canvas = root.GetComponentInParent<engine::Canvas>();
    for (const engine::Transform* t = &root.GetTransform(); t != nullptr; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<engine::Canvas>()) canvas = c;
    const Bounds screen = canvas != nullptr && canvas->GetRectTransform() != nullptr
                              ? WorldBounds(*canvas->GetRectTransform())
                              : Bounds{};
    std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& parent) {
        std::vector<std::pair<const engine::Transform*, Bounds>> widgets;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            const engine::Transform& child = parent.GetChild(i);
            const engine::GameObject& object = child.GetGameObject();
            if (!object.ActiveInHierarchy()) continue;
            const auto* rect = object.GetComponent<engine::RectTransform>();
            if (rect != nullptr && IsWidget(object)) {
                const Bounds bounds = WorldBounds(*rect);
                widgets.emplace_back(&child, bounds);
                ++checked;
                // Half a unit of slack: corners are rounded to whole pixels.
                constexpr float Slack = 0.5f;
                if (bounds.Left < screen.Left - Slack || bounds.Right > screen.Right + Slack ||
                    bounds.Bottom < screen.Bottom - Slack || bounds.Top > screen.Top + Slack)
                    problems.push_back(PathOf(child) + " leaves the screen");
                if (auto* text = const_cast<engine::Text*>(object.GetComponent<engine::Text>());
                    text != nullptr && !text->GetText().empty()) {
                    text->ForceLayout();
                    const engine::Vector2 block = text->TextBlockSize();
                    const engine::Rect box = rect->GetRect();
                    if (block.x > box.width + 1 || block.y > box.height + 1) {
                        std::ostringstream what;
                        what << PathOf(child) << " \"" << text->GetText() << "\" is " << block.x << " x " << block.y
                             << " in a box of " << box.width << " x " << box.height;
                        problems.push_back(what.str());
                    }
                }
            }
            visit(child);
        }
        // Neighbours (widgets under one parent) never cover each other by more than a sliver.
        for (std::size_t i = 0; i < widgets.size(); ++i)
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const float overlap = Intersection(widgets[i].second, widgets[j].second).Area();
                const float smaller = std::min(widgets[i].second.Area(), widgets[j].second.Area());
                if (smaller > 0 && overlap > 0.02f * smaller)
                    problems.push_back(PathOf(*widgets[i].first) + " overlaps " + widgets[j].first->GetGameObject().Name());
            }
    };
    visit(root.GetTransform());
}

// The table's cells: screen -> column -> widgets looked at and problems found.
struct Cell {
    int Checked = 0;
    std::vector<std::string> Problems;
};
std::map<std::string, std::map<std::string, Cell>>& Table() {
    static std::map<std::string, std::map<std::string, Cell>> table;
    return table;
}
std::vector<std::string>& ScreenOrder() {
    static std::vector<std::string> order;
    return order;
}

class InterfaceLayoutScreenTest : public testing::StartupFlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    static void TearDownTestSuite() {
        std::vector<std::string> columns;
        for (const char* language : {"English", "Chinese_Simplified", "Farsi"})
            for (const Size& size : Sizes) columns.push_back(Column(language, size));
        std::printf("\n%-22s", "screen");
        for (const auto& column : columns) std::printf(" %-26s", column.c_str());
        std::printf("\n");
        for (const std::string& screen : ScreenOrder()) {
            std::printf("%-22s", screen.c_str());
            for (const auto& column : columns) {
                const auto& cells = Table()[screen];
                const auto cell = cells.find(column);
                const std::string shown =
                    cell == cells.end()              ? "-"
                    : cell->second.Problems.empty() ? "ok (" + std::to_string(cell->second.Checked) + " widgets)"
                                                    : std::to_string(cell->second.Problems.size()) + " FAULTS";
                std::printf(" %-26s", shown.c_str());
            }
            std::printf("\n");
        }
    }

    static std::string Column(const std::string& language, const Size& size) {
        return language + " " + std::to_string(size.Width) + "x" + std::to_string(size.Height);
    }

    static void Press(const std::string& name) {
        engine::GameObject* object = Any(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        engine::PointerEventData click;
        button->OnPointerClick(click);
    }
    void Settle() {
        Harness().Step(3, 0.05f);
        EXPECT_TRUE(RunUntil(PopupsSettled));
        Harness().Step(2, 0.05f);
    }
    void Record(const std::string& screen, const std::string& column, const std::string& rootName) {
        if (std::find(ScreenOrder().begin(), ScreenOrder().end(), screen) == ScreenOrder().end())
            ScreenOrder().push_back(screen);
        std::vector<std::string> problems;
        int checked = 0;
        engine::GameObject* root = Any(rootName);
        const Popup* popup = root != nullptr ? root->GetComponent<Popup>() : nullptr;
        if (root == nullptr || !root->ActiveInHierarchy() || (popup != nullptr && !popup->IsOpen()))
            problems.push_back(rootName + " is not shown");
        else
            Check(*root, problems, checked);
        if (problems.empty() && checked == 0) problems.push_back(rootName + " shows no label and no button");
        Table()[screen][column] = {checked, problems};
        for (const std::string& problem : problems) ADD_FAILURE() << screen << ", " << column << ": " << problem;
    }
    // Closes the open popups (the settings' language list steps back to the settings first).
    void CloseAll() {
        for (int round = 0; round < 4; ++round) {
            bool any = false;
            for (Popup* popup : engine::Object::FindObjectsOfType<Popup>())
                if (popup->IsOpen()) {
                    popup->OnCloseClicked();
                    any = true;
                }
            if (!any) return;
            Settle();
        }
    }
};

TEST_P(InterfaceLayoutScreenTest, EveryScreenKeepsItsTextsInsideTheirBoxesAndItsWidgetsApart) {
    const std::string language = GetParam();
    Model* model = StartToGameScene().Model();
    if (language != "English") {
        // As the settings popup switches: the game scene is built again in the new language.
        model->Device().Settings().SwitchLanguage(language, true);
        _loaded.clear();
        Find<SceneLoader>()->LoadScene(std::make_unique<GameSceneRequest>(*model));
        ASSERT_TRUE(RunUntil([&] {
            auto* game = Find<GameBootstrapper>();
            return _loaded.size() == 2 && game != nullptr && game->Model() != nullptr && !Loader::IsLoading() &&
                   engine::SceneManager::SceneCount() == 1;
        }));
        WaitForDisplay();
    }
    // A new game starts on the world map: the first island is opened, and the display comes back once
    // the airship has moored there.
    for (WorldMapIsland* island : engine::Object::FindObjectsOfType<WorldMapIsland>())
        if (island->IsUnlocked()) {
            island->OnIslandClicked();
            Harness().RunFor(1);
            island->OnOpenClicked();
            break;
        }
    ASSERT_TRUE(RunUntil([] { return Shown("ShopButton") && engine::GameObject::Find("Backdrop") == nullptr; }));
    Harness().RunFor(1);
    for (const Size& size : Sizes) {
        const std::string column = Column(language, size);
        SCOPED_TRACE(column);
        engine::Screen::SetResolution(size.Width, size.Height);
        Harness().Step(5, 0.05f);

        Record("heads-up display", column, "SafeArea");

        Press("SettingsButton");
        Settle();
        Record("settings", column, "SettingsPopup");
        auto* settings = Find<SettingsPopup>();
        ASSERT_NE(settings, nullptr);
        settings->OnLanguageClicked();
        Harness().Step(2, 0.05f);
        Record("language list", column, "SettingsPopup");
        // Another language than the current one asks for a confirmation.
        for (const auto& row : settings->LanguageRows())
            if (row.Get()->LinkedCulture()->Identifier() != language) {
                row.Get()->OnClicked();
                break;
            }
        Settle();
        Record("generic (confirmation)", column, "GenericPopup");
        if (auto* generic = Find<GenericPopup>()) generic->OnRedButtonClicked();
        Settle();
        CloseAll();

        // The shop opens on its gold packs; the chests, then a build tab and its first building.
        Press("ShopButton");
        Settle();
        Record("shop", column, "ShopPopup");
        Press("Tab2");
        Settle();
        Record("shop (chests)", column, "ShopPopup");
        Press("Tab3");
        Settle();
        Record("shop (buildings)", column, "ShopPopup");
        Press("ShopItem0");
        Settle();
        Record("building", column, "BuildingPopup");
        CloseAll();

        Press("WarehouseButton");
        Settle();
        Record("warehouse", column, "BuildingWarehousePopup");
        CloseAll();

        // A land block's buy popup, from its sign.
        BuySign* sign = nullptr;
        for (BuySign* each : engine::Object::FindObjectsOfType<BuySign>())
            if (each->GetGameObject().ActiveInHierarchy()) sign = each;
        ASSERT_NE(sign, nullptr);
        engine::PointerEventData tap;
        sign->OnPointerClick(tap);
        Settle();
        Record("land", column, "BuyExpansionPopup");
        CloseAll();

        Press("RoadsButton");
        Settle();
        Record("road bar", column, "RoadSelectionPopup");
        CloseAll();

        // The level-up popup of the second level, once its buildings have come in, and a reward.
        model->Game()->PopupManager().RequestPopup(
            std::make_shared<LevelUpPopupRequest>(2, Currencies::Parse("Cash,400,Gold,1")));
        Settle();
        ASSERT_TRUE(RunUntil([] { return Find<LevelUpPopup>()->IsContinueShown(); }));
        Harness().Step(15, 0.05f);
        Record("level-up", column, "LevelUpPopup");
        CloseAll();
        model->Game()->PopupManager().RequestPopup(std::make_shared<ReceiveRewardPopupRequest>(
            Reward(Currencies::Parse("Cash,500,Gold,3,Crane,1")), false));
        Settle();
        ASSERT_TRUE(RunUntil([] { return !Find<FocusRewardsScrollRect>()->IsAnimationRunning(); }));
        Harness().Step(15, 0.05f);
        Record("reward", column, "ReceiveRewardPopup");
        CloseAll();

        // The wheel of fortune, from the minigames button.
        Press("MinigamesButton");
        Settle();
        Record("wheel of fortune", column, "WheelOfFortunePopup");
        CloseAll();

    }
    // The world map last: it stays open over both screen sizes.
    Press("MapButton");
    ASSERT_TRUE(RunUntil([] { return Shown("WorldMapRoot"); }));
    for (const Size& size : Sizes) {
        const std::string column = Column(language, size);
        SCOPED_TRACE(column);
        engine::Screen::SetResolution(size.Width, size.Height);
        Harness().RunFor(3);
        Record("world map", column, "SafeArea");
        int index = 0;
        for (WorldMapIsland* island : engine::Object::FindObjectsOfType<WorldMapIsland>()) {
            if (!island->GetGameObject().ActiveInHierarchy()) continue;
            island->OnIslandClicked();
            Harness().RunFor(2);
            Record("world map island " + std::to_string(++index), column, "WorldMapOverlayCanvas");
            if (!island->IsUnlocked()) {
                island->OnUnlockClicked();
                Harness().RunFor(1);
                Record("island " + std::to_string(index) + " price", column, "WorldMapOverlayCanvas");
            }
        }
    }

    // The airship sent to the second island for its cash price; a tap on it while it flies offers
    // the speed-up.
    model->Game()->GameState().EarnCurrencies(Currencies::Parse("Cash,10000000"), CurrenciesEarnedReason::CheatMenu,
                                              FlyingCurrenciesData(nullptr, 1));
    for (WorldMapIsland* island : engine::Object::FindObjectsOfType<WorldMapIsland>())
        if (island->GetGameObject().ActiveInHierarchy() && !island->IsUnlocked()) {
            island->OnIslandClicked();
            Harness().RunFor(1);
            island->OnUnlockClicked();
            Harness().RunFor(1);
            auto* strip = Find<IslandUnlockOverlay>();
            ASSERT_NE(strip, nullptr);
            strip->OnCashButtonClicked();
            break;
        }
    Harness().RunFor(2);
    for (const Size& size : Sizes) {
        const std::string column = Column(language, size);
        SCOPED_TRACE(column);
        engine::Screen::SetResolution(size.Width, size.Height);
        auto* airship = Find<AirshipView>();
        ASSERT_NE(airship, nullptr);
        airship->OnClicked();
        Settle();
        Record("speed-up", column, "SpeedupPopup");
        CloseAll();
    }

    // The next session, after a long stay in the background, starts with the splash, then the
    // welcome screen, both in the language of the save.
    engine::Application::NotifyPause(true);
    Harness().Step(1, 14401.0f);
    engine::Application::NotifyPause(false);
    ASSERT_TRUE(RunUntil([] { return Shown("SplashCanvas"); }));
    for (const Size& size : Sizes) {
        const std::string column = Column(language, size);
        SCOPED_TRACE(column);
        engine::Screen::SetResolution(size.Width, size.Height);
        Harness().Step(2, 0.0f);
        Record("splash", column, "SplashCanvas");
    }
    ASSERT_TRUE(RunUntil([] {
        auto* view = Find<WelcomeView>();
        return view != nullptr && view->IsPlayButtonShown() && Find<SplashBrightmoor>() == nullptr;
    }));
    EXPECT_EQ(Localization::CurrentCulture()->Identifier(), language);
    for (const Size& size : Sizes) {
        const std::string column = Column(language, size);
        SCOPED_TRACE(column);
        engine::Screen::SetResolution(size.Width, size.Height);
        Harness().Step(2, 0.05f);
        Record("welcome", column, "WelcomeCanvas");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceLayoutScreenTest,
                         ::testing::Values("English", "Chinese_Simplified", "Farsi"));

}  // namespace
}  // namespace kor
