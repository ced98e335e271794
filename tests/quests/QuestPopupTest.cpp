// The quest popup over a running quests manager: the daily tab's rows, countdown and all-daily stars,
// collecting with the flight to the stars, the ongoing tab, and a new day while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/Localization.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/layoutgroups/RecyclerGridLayoutGroup.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/widgets/DrawnFrames.h"
#include "presentation/widgets/DrawnGlow.h"
#include "quests/QuestPopupRequest.h"
#include "quests/QuestsManagerFixture.h"
#include "quests/views/QuestPopup.h"

namespace kor {
namespace {

class QuestPopupTest : public testing::QuestsManagerTest {
protected:
    void SetUp() override {
        QuestsManagerTest::SetUp();
        StartManager();
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        _view = &canvas.AddComponent<PopupManagerView>();
        _popup = &QuestPopup::Create(canvas);
        _popup->SetQuestsManager(&Manager());
        _view->AddPopup(*_popup);
        _view->Initialize(Popups(), nullptr);
    }

    // The scene goes before the game: the popup closes and leaves the quests first.
    void TearDown() override {
        if (_popup->IsOpen()) {
            Popups().ClosePopup(_popup->Request(), true);
            Harness().Step();
        }
        _popup->SetQuestsManager(nullptr);
        QuestsManagerTest::TearDown();
    }

    QuestPopup& Open(bool daily) {
        Popups().RequestPopup(std::make_shared<QuestPopupRequest>(daily));
        Harness().Step(2);
        return *_popup;
    }
    // The countdown as the timer writes it now.
    std::string Countdown() { return Localization::FullTimeSpan(Manager().TimeLeft(), false)->Translate(); }
    AllDailyQuestsQuestItem& AllDaily() { return *_popup->AllDailyItem(); }
    // Every daily quest of the first group reached: two roads, two collections, an upgrade, a
    // speed-up and five citizens.
    void AchieveEveryDailyQuest() {
        Stats().SetNumberOfRoadsBuilt(2);
        Stats().SetTimesCollected(2);
        Stats().SetNumberOfUpgrades(1);
        Stats().SetSpeedupsExecuted(1);
        State().AddGlobalPopulation(5);
    }

    QuestPopup& Popup() { return *_popup; }

private:
    PopupManagerView* _view = nullptr;
    QuestPopup* _popup = nullptr;
};

TEST_F(QuestPopupTest, TheDailyTabShowsTodaysQuestsTheCountdownAndTheAllDailyQuest) {
    QuestPopup& popup = Open(true);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.CurrentRegionTab(), QuestPopup::DailyTab);
    EXPECT_EQ(popup.AnalyticsScreenName(), "quests_daily");
    EXPECT_FLOAT_EQ(popup.WindowWidth(), QuestPopup::DailyQuestsWidth);
    const std::vector<Quest*>& quests = Manager().DailyQuestsManager().DailyQuests();
    ASSERT_EQ(popup.Rows().size(), quests.size());
    for (std::size_t i = 0; i < quests.size(); ++i) EXPECT_EQ(popup.Rows()[i]->ShownQuest(), quests[i]);
    EXPECT_TRUE(popup.TimerShown());
    // Written when the tab shows and again every second.
    Harness().Step(1, 1.0f);
    EXPECT_EQ(popup.TimerText(), Countdown());
    EXPECT_TRUE(popup.AllDailyShown());
    EXPECT_EQ(AllDaily().ShownQuest(), Manager().DailyQuestsManager().AllDailyQuestsQuest());
    EXPECT_EQ(AllDaily().StarsFilled(), (std::array<bool, 3>{false, false, false}));

    // A row shows the progress, never above the target.
    Stats().SetNumberOfRoadsBuilt(5);
    Stats().SetTimesCollected(5);
    for (QuestItem* row : popup.Rows()) {
        const std::string& id = row->ShownQuest()->Identifier();
        if (id == "dRoads" || id == "dCollect") {
            EXPECT_EQ(row->ProgressText(), "2 / 2") << id;
        }
    }

    // The ongoing tab hides the timer and the all-daily quest; back on the daily tab the countdown
    // is written at once.
    popup.OnTabChanged(QuestPopup::DailyTab, QuestPopup::OngoingTab);
    EXPECT_EQ(popup.AnalyticsScreenName(), "quests_ongoing");
    EXPECT_FALSE(popup.TimerShown());
    EXPECT_FALSE(popup.AllDailyShown());
    EXPECT_FLOAT_EQ(popup.WindowWidth(), QuestPopup::OngoingQuestsWidth);
    EXPECT_EQ(popup.Rows().size(), 5u);
    Pass(3600);
    const std::string earlier = popup.TimerText();
    popup.OnTabChanged(QuestPopup::OngoingTab, QuestPopup::DailyTab);
    EXPECT_TRUE(popup.TimerShown());
    EXPECT_EQ(popup.TimerText(), Countdown());
    EXPECT_NE(popup.TimerText(), earlier);
}

// A collectable row's banner stays inside its row, or the list's viewport cuts it (and its text) off
// over the first row; its text fits the banner.
TEST_F(QuestPopupTest, ACollectableRowsBannerStaysInsideItsRow) {
    AchieveEveryDailyQuest();
    QuestPopup& popup = Open(true);
    Harness().Step(2);
    int banners = 0;
    for (QuestItem* row : popup.Rows()) {
        const engine::Transform* button = row->GetTransform().Find("CollectButton");
        const engine::Transform* banner = button != nullptr ? button->Find("Banner") : nullptr;
        ASSERT_NE(banner, nullptr);
        if (!banner->GetGameObject().ActiveInHierarchy()) continue;
        ++banners;
        engine::Vector3 r[4];
        engine::Vector3 b[4];
        row->GetComponent<engine::RectTransform>()->GetWorldCorners(r);
        banner->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(b);
        EXPECT_LE(b[2].y, r[2].y + 0.5f) << row->ShownQuest()->Identifier();
        EXPECT_GE(b[0].y, r[0].y - 0.5f) << row->ShownQuest()->Identifier();
        const engine::Transform* label = banner->Find("BannerText");
        ASSERT_NE(label, nullptr);
        auto* text = label->GetGameObject().GetComponent<engine::Text>();
        text->ForceLayout();
        EXPECT_LE(text->TextBlockSize().y, label->GetGameObject().GetComponent<engine::RectTransform>()->GetRect().height + 1);
    }
    EXPECT_GT(banners, 0);
}

TEST_F(QuestPopupTest, ThreeDailyCollectsInARowFillTheLeftTheRightAndTheMiddleStar) {
    AchieveEveryDailyQuest();
    QuestPopup& popup = Open(true);
    ASSERT_EQ(popup.Rows().size(), 3u);
    Quest& allDaily = *Manager().DailyQuestsManager().AllDailyQuestsQuest();
    const std::array<std::array<bool, 3>, 3> expected{{{true, false, false}, {true, true, false}, {true, true, true}}};
    const Decimal cash = State().Balance().GetValue("Cash");
    for (std::size_t i = 0; i < 3; ++i) {
        QuestItem& row = *popup.Rows()[i];
        ASSERT_TRUE(row.CanCollect()) << i;
        row.OnClaimRewardClicked();
        row.OnClaimRewardClicked();  // a second tap during the animation pays nothing more
        EXPECT_FALSE(row.CanCollect());
        EXPECT_EQ(allDaily.Progress(), static_cast<std::int64_t>(i) + 1);
        // The star fills only once the picture has landed on it.
        EXPECT_EQ(AllDaily().StarsFilled(), i == 0 ? (std::array<bool, 3>{}) : expected[i - 1]);
        ASSERT_TRUE(Harness().StepUntil([&popup] { return popup.FlyingObjectCount() == 1; }, 120));
        ASSERT_TRUE(Harness().StepUntil([&popup] { return popup.FlyingObjectCount() == 0; }, 120));
        EXPECT_EQ(AllDaily().StarsFilled(), expected[i]) << i;
        EXPECT_EQ(row.BannerKey(), "button.done");
    }
    // 10 + 20 and 30 or 40 or 50: every daily reward paid once.
    Decimal paid = Decimal::Zero;
    for (const Quest* quest : Manager().DailyQuestsManager().DailyQuests()) paid = paid + quest->Reward().GetValue("Cash");
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash + paid);
    // The third landing shows the all-daily quest's reward waiting.
    EXPECT_EQ(allDaily.State(), QuestState::Achieved);
    EXPECT_TRUE(AllDaily().CanCollect());
    EXPECT_EQ(AllDaily().BannerKey(), "rewards.collect");
}

// Collecting swells the banner and the reward's amount and brings both back to their size; the
// row's picture flies on only once both are back.
TEST_F(QuestPopupTest, CollectingSwellsTheBannerAndTheAmountBeforeThePictureFlies) {
    AchieveEveryDailyQuest();
    QuestPopup& popup = Open(true);
    QuestItem& row = *popup.Rows().front();
    const engine::Transform* button = row.GetGameObject().GetTransform().Find("CollectButton");
    ASSERT_NE(button, nullptr);
    const engine::Transform* banner = button->Find("Banner");
    const engine::Transform* amount = button->Find("RewardLabel");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(amount, nullptr);
    row.OnClaimRewardClicked();
    Harness().RunFor(0.2, 1.0f / 60.0f);
    EXPECT_GT(banner->LocalScale().x, 1.1f);
    EXPECT_GT(amount->LocalScale().x, 1.1f);
    Harness().RunFor(0.3, 1.0f / 60.0f);  // the banner is back; the amount still swells
    EXPECT_TRUE(row.IsCollecting());
    EXPECT_EQ(popup.FlyingObjectCount(), 0);
    ASSERT_TRUE(Harness().StepUntil([&popup] { return popup.FlyingObjectCount() == 1; }, 30));
    EXPECT_FALSE(row.IsCollecting());
    EXPECT_FLOAT_EQ(banner->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(amount->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(amount->LocalScale().y, 1.0f);
}

// Where a frame draws a row's banner: the clip rectangle of its quad and the quad's top edge, in draw
// pixels (y down); found by the banner's colour, which the test makes its own.
struct DrawnBanner {
    bool Found = false;
    engine::DrawRect Clip;
    float Top = 0;
};

DrawnBanner DrawBanner(engine::RenderPipeline& pipeline, engine::DrawList& list, engine::Color32 colour) {
    pipeline.Build(list, engine::Screen::Width(), engine::Screen::Height());
    DrawnBanner drawn;
    for (const engine::DrawCommand& command : list.Commands()) {
        if (command.Type != engine::DrawCommand::Kind::Triangles) continue;
        for (std::uint32_t i = command.FirstIndex; i < command.FirstIndex + command.IndexCount; ++i) {
            const engine::DrawVertex& v = list.Vertices()[static_cast<std::size_t>(list.Indices()[i])];
            if (v.Tint.r != colour.r || v.Tint.g != colour.g || v.Tint.b != colour.b) continue;
            drawn.Top = drawn.Found ? std::min(drawn.Top, v.Y) : v.Y;
            drawn.Found = true;
            drawn.Clip = command.Viewport;
        }
    }
    return drawn;
}

bool SameRect(const engine::DrawRect& a, const engine::DrawRect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// While a row collects, its banner and text take the material that masks do not clip: the banner of
// a row cut by the list's top edge swells over that edge, and once the collection is done it is cut
// there again with its own material back. Closing the popup mid-collection gives it back too.
TEST_F(QuestPopupTest, TheSwellingBannerDrawsOverTheListsEdgeAndIsCutByItAgainAfter) {
    const auto& materials = MaterialAssetCollection::AddTo(engine::GameObject::Create("Materials"));
    const engine::Material* own = materials.GetMaterial(MaterialType::UIClip);
    AchieveEveryDailyQuest();
    QuestPopup& popup = Open(true);
    Harness().Step(60);  // the popup has finished opening
    const auto bannerOf = [](QuestItem& row) {
        const engine::Transform* button = row.GetTransform().Find("CollectButton");
        const engine::Transform* banner = button != nullptr ? button->Find("Banner") : nullptr;
        return banner != nullptr ? banner->GetGameObject().GetComponent<engine::Image>() : nullptr;
    };
    const auto textOf = [](engine::Image& banner) {
        const engine::Transform* text = banner.GetTransform().Find("BannerText");
        return text != nullptr ? text->GetGameObject().GetComponent<engine::Text>() : nullptr;
    };
    QuestItem& row = *popup.Rows().front();
    engine::Image* banner = bannerOf(row);
    ASSERT_NE(banner, nullptr);
    engine::Text* text = textOf(*banner);
    ASSERT_NE(text, nullptr);
    banner->SetMaterial(own);
    text->SetMaterial(own);
    const engine::Color32 colour{13, 201, 77, 255};
    banner->SetColor(engine::Color::FromColor32(colour));
    const engine::RectMask* mask = nullptr;
    for (const engine::Transform* t = row.GetTransform().Parent(); t != nullptr && mask == nullptr; t = t->Parent())
        mask = t->GetGameObject().GetComponent<engine::RectMask>();
    ASSERT_NE(mask, nullptr);
    engine::RectTransform& list = *engine::RectTransform::Of(*row.GetTransform().Parent());
    const engine::Vector2 rest = list.AnchoredPosition();
    // The list held 16 units up for one frame's drawing: the row's top, and its banner, cross the
    // window's top edge.
    engine::RenderPipeline pipeline;
    engine::DrawList drawList;
    const auto drawScrolled = [&] {
        list.SetAnchoredPosition(rest + engine::Vector2{0, 16});
        const DrawnBanner drawn = DrawBanner(pipeline, drawList, colour);
        list.SetAnchoredPosition(rest);
        return drawn;
    };
    const engine::DrawRect screen{0, 0, engine::Screen::Width(), engine::Screen::Height()};

    const DrawnBanner before = drawScrolled();
    ASSERT_TRUE(before.Found);
    ASSERT_LT(before.Clip.Height, screen.Height);  // cut by the window
    EXPECT_LT(before.Top, static_cast<float>(before.Clip.Y));

    row.OnClaimRewardClicked();
    Harness().RunFor(0.2, 1.0f / 60.0f);  // near the swell's peak
    EXPECT_TRUE(row.BannerDrawsOverMasks());
    EXPECT_EQ(text->GetMaterial(), banner->GetMaterial());
    const DrawnBanner swelling = drawScrolled();
    ASSERT_TRUE(swelling.Found);
    EXPECT_TRUE(SameRect(swelling.Clip, screen));
    EXPECT_LT(swelling.Top, static_cast<float>(before.Clip.Y));  // shown above the window's top edge

    ASSERT_TRUE(Harness().StepUntil([&row] { return !row.IsCollecting(); }, 120));
    EXPECT_FALSE(row.BannerDrawsOverMasks());
    EXPECT_EQ(banner->GetMaterial(), own);
    EXPECT_EQ(text->GetMaterial(), own);
    const DrawnBanner after = drawScrolled();
    ASSERT_TRUE(after.Found);
    EXPECT_TRUE(SameRect(after.Clip, before.Clip));

    // Closed while the next row collects: its banner has its own material again.
    QuestItem& next = *popup.Rows()[1];
    engine::Image* nextBanner = bannerOf(next);
    ASSERT_NE(nextBanner, nullptr);
    engine::Text* nextText = textOf(*nextBanner);
    ASSERT_NE(nextText, nullptr);
    nextBanner->SetMaterial(own);
    nextText->SetMaterial(own);
    next.OnClaimRewardClicked();
    Harness().Step(3);
    ASSERT_TRUE(next.IsCollecting());
    ASSERT_NE(nextBanner->GetMaterial(), own);
    Popups().ClosePopup(popup.Request(), true);
    Harness().Step();
    EXPECT_FALSE(next.BannerDrawsOverMasks());
    EXPECT_EQ(nextBanner->GetMaterial(), own);
    EXPECT_EQ(nextText->GetMaterial(), own);
}

// Collecting bursts the reward's currency at the row's reward icon, once per collection.
TEST_F(QuestPopupTest, CollectingBurstsTheRewardsCurrencyAtItsIcon) {
    ParticlesAssetCollection::AddTo(engine::GameObject::Create("Particles"));
    AchieveEveryDailyQuest();
    QuestPopup& popup = Open(true);
    const auto bursts = [] { return engine::Object::FindObjectsOfType<SpawnedParticles>(); };
    ASSERT_TRUE(bursts().empty());
    QuestItem& row = *popup.Rows().front();
    ASSERT_EQ(row.ShownQuest()->Reward().GetCurrency(0).Name(), "Cash");
    row.OnClaimRewardClicked();
    row.OnClaimRewardClicked();  // during the animation: no second burst
    ASSERT_EQ(bursts().size(), 1u);
    const engine::Transform* button = row.GetGameObject().GetTransform().Find("CollectButton");
    const engine::Transform* icon = button != nullptr ? button->Find("RewardIcon") : nullptr;
    ASSERT_NE(icon, nullptr);
    const engine::Vector3 at = bursts().front()->GetTransform().Position();
    const engine::Vector3 expected = icon->Position();
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
}

// The burst is drawn where it was put, frames later and with the masked list scrolled: the list's
// layout leaves it out rather than placing it as one more row. Its glow, which does not move, is drawn
// centred on the reward icon.
TEST_F(QuestPopupTest, TheRewardBurstIsDrawnAtItsIconInTheScrolledList) {
    ParticlesAssetCollection::AddTo(engine::GameObject::Create("Particles"));
    AchieveEveryDailyQuest();
    QuestPopup& popup = Open(true);
    testing::DrawnFrames frames(Harness());
    frames.Run(60);  // the popup has finished opening
    QuestItem& row = *popup.Rows().front();
    engine::RectTransform& list = *engine::RectTransform::Of(*row.GetTransform().Parent());
    list.SetAnchoredPosition(list.AnchoredPosition() + engine::Vector2{0, 16});
    frames.Run(1);
    row.OnClaimRewardClicked();
    const std::vector<SpawnedParticles*> bursts = engine::Object::FindObjectsOfType<SpawnedParticles>();
    ASSERT_EQ(bursts.size(), 1u);
    auto glow = std::make_unique<testing::DrawnGlow>();
    ASSERT_TRUE(glow->Mark(*bursts.front()));
    frames.Run(6);
    const engine::Transform* button = row.GetTransform().Find("CollectButton");
    const engine::Transform* icon = button != nullptr ? button->Find("RewardIcon") : nullptr;
    ASSERT_NE(icon, nullptr);
    const engine::Vector3 at = icon->Position();
    const std::optional<engine::Vector2> drawn = glow->Middle(frames.List());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_NEAR(drawn->x, at.x, 1.0f);
    EXPECT_NEAR(drawn->y, static_cast<float>(engine::Screen::Height()) - at.y, 1.0f);
    // Gone before the marker picture it draws with.
    engine::Object::Destroy(bursts.front()->GetGameObject());
    Harness().Step();
}

// Thirty ladders on the ongoing tab: the list keeps its few rows and fills them with the quests that
// scroll into view, down to the last one; a row that came back shows its new quest's progress and
// collects it.
TEST_F(QuestPopupTest, ALongListReusesItsFewRowsAsItScrolls) {
    constexpr int Ladders = 30;
    std::string config(testing::ManagerConfig);
    for (int i = 0; i < Ladders; ++i) {
        const std::string key = "oMany" + std::to_string(i);
        config += key + ".type=ongoingQuest\n" + key + ".identifier=" + key + "\n" + key + ".questType=buildRoads\n" +
                  key + ".predefinedTargets=[" + std::to_string(i + 1) + "]\n" + key +
                  ".predefinedRewards=[Cash," + std::to_string(100 + i) + "]\n";
    }
    Popup().SetQuestsManager(nullptr);
    UseConfig(config);
    StartManager();
    Popup().SetQuestsManager(&Manager());
    QuestPopup& popup = Open(false);
    const std::vector<Quest*>& quests = Manager().OngoingQuestsManager().OngoingQuests();
    ASSERT_EQ(quests.size(), 5u + Ladders);
    const auto rowObjects = [&popup] {
        const engine::Transform& list = popup.GetGameObject().GetComponentInChildren<RecyclerGridLayoutGroup>(true)->GetTransform();
        std::size_t count = 0;
        for (std::size_t i = 0; i < list.ChildCount(); ++i)
            count += list.GetChild(i).GetGameObject().Name().starts_with("QuestRow") ? 1 : 0;
        return count;
    };
    const std::size_t rows = rowObjects();
    ASSERT_LT(rows, 10u);
    ASSERT_EQ(popup.Rows().size(), rows);
    EXPECT_EQ(popup.Rows().front()->ShownQuest(), quests.front());

    // Scrolled to the end, a frame later the last rows show the last quests.
    Stats().SetNumberOfRoadsBuilt(Ladders);
    auto& grid = *popup.GetGameObject().GetComponentInChildren<RecyclerGridLayoutGroup>(true);
    grid.ScrollToElement(static_cast<int>(quests.size()) - 1, 0);
    Harness().Step();
    EXPECT_EQ(rowObjects(), rows);
    QuestItem* last = popup.RowOf(quests.size() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->ProgressText(), std::to_string(Ladders) + " / " + std::to_string(Ladders));
    EXPECT_EQ(popup.RowOf(0), nullptr);  // its row went on to show a later quest
    const Decimal cash = State().Balance().GetValue("Cash");
    ASSERT_TRUE(last->CanCollect());
    last->OnClaimRewardClicked();
    EXPECT_EQ(State().Balance().GetValue("Cash"), cash + Decimal(100 + Ladders - 1));

    // Back at the top, the first quest is shown again.
    grid.SetPosition(0);
    Harness().Step();
    ASSERT_NE(popup.RowOf(0), nullptr);
    EXPECT_EQ(popup.RowOf(0)->ShownQuest(), quests.front());
}

TEST_F(QuestPopupTest, ANewDayWhileTheDailyTabShowsBringsTheNewDaysQuests) {
    AchieveEveryDailyQuest();
    QuestPopup& popup = Open(true);
    popup.Rows().front()->OnClaimRewardClicked();
    ASSERT_TRUE(Harness().StepUntil([&popup] { return popup.FlyingObjectCount() == 0 && !popup.Rows().front()->IsCollecting(); }, 240));
    ASSERT_EQ(AllDaily().StarsFilled(), (std::array<bool, 3>{true, false, false}));

    NextDay();  // group 1: dUpgrade, dSpeed, dPeople, each new and counting from 0
    ASSERT_EQ(Manager().DailyQuestsManager().GroupIndex(), 1);
    const std::vector<Quest*>& quests = Manager().DailyQuestsManager().DailyQuests();
    ASSERT_EQ(popup.Rows().size(), quests.size());
    for (std::size_t i = 0; i < quests.size(); ++i) {
        EXPECT_EQ(popup.Rows()[i]->ShownQuest(), quests[i]);
        EXPECT_EQ(popup.Rows()[i]->ShownQuest()->State(), QuestState::InProgress);
    }
    EXPECT_EQ(AllDaily().ShownQuest(), Manager().DailyQuestsManager().AllDailyQuestsQuest());
    EXPECT_EQ(AllDaily().StarsFilled(), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(popup.TimerText(), Countdown());
}

}  // namespace
}  // namespace kor
