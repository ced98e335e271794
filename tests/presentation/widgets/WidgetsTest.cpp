// The small widgets on the frame-stepping harness: interactable buttons and their reactions, tab
// bars, scroll arrows, scrolling labels, composite images and countdown timers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/CompositeSpriteImage.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/InteractableButtonComponent.h"
#include "presentation/widgets/ScrollArrow.h"
#include "presentation/widgets/ScrollbarTweener.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/ScrollingText.h"
#include "presentation/widgets/TabView.h"
#include "presentation/widgets/TimerView.h"

namespace kor {
namespace {

// Builds small widget trees in code under one canvas, wires them through their setup calls, then
// drives them with direct calls, events and stepped frames. The checks read what a player would
// see (sprites, alpha, positions) along with the recorded events and the harness's log. Time moves
// by the harness's steps, so a check placed between two steps sees one frozen moment. Each test
// gets a fresh fixture. Components have to exist and be connected before the first change a test
// wants observed, because the reactions travel through those connections.
class WidgetsTest : public ::testing::Test {
protected:
    // Both sprites are cut from the same texture, so only their addresses differ; the sprite
    // checks below therefore compare pointers.
    WidgetsTest() : texture(8, 8), on(engine::Sprite::Create(&texture)), off(engine::Sprite::Create(&texture)) {
        canvas = &engine::GameObject::Create("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    // Without a parent the element goes directly under the canvas. The size is written as a size
    // delta, which equals the real size only while the anchors coincide.
    engine::RectTransform& Element(const char* name, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        auto& rect = engine::GameObject::Create(name, (parent != nullptr ? *parent : *canvas).GetTransform())
                         .AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }

    // Declared first, so it is constructed before the texture and sprites and destroyed after
    // them.
    engine::testing::Harness harness;
    engine::Texture2D texture;
    // Has to stay below the texture: members are initialized in declaration order, and both
    // sprites are created from the texture's address.
    std::unique_ptr<engine::Sprite> on, off;
    engine::GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, InteractableButtonReportsChangesAndItsReactionsFollow) {
    engine::GameObject& object = Element("button", {100, 40}).GetGameObject();
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<InteractableButton>();
    std::vector<bool> events;
    button.InteractableChangedEvent += [&](bool interactable) { events.push_back(interactable); };
    auto& sprite = object.AddComponent<InteractableButtonImage>();
    sprite.Setup(&image, on.get(), off.get());
    sprite.SetInteractableButton(&button);
    // No event has fired yet, so this sprite comes from the wiring alone; a new button counts as
    // interactable.
    EXPECT_EQ(image.GetSprite(), on.get());
    button.SetInteractable(false);
    button.SetInteractable(false);  // the state it has: nothing
    button.SetInteractable(true);
    // Three calls but two events: the repeated false is dropped by the button, before any listener
    // hears it.
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    // A disabled reaction still hears the events (it follows its creation, not its enabling)...
    sprite.SetEnabled(false);
    button.SetInteractable(false);
    EXPECT_EQ(image.GetSprite(), off.get());
    // ... and shows the button's state whenever it is enabled, whatever happened meanwhile.
    image.SetSprite(on.get());
    // The image was put back to the on sprite by hand while the button stayed non-interactable. No
    // event follows, so only a refresh on enabling can bring the off sprite back.
    sprite.SetEnabled(true);
    EXPECT_EQ(image.GetSprite(), off.get());
}

TEST_F(WidgetsTest, TheTweenerReactionIsNotRestartedByATwiceReportedState) {
    engine::GameObject& object = Element("button", {100, 40}).GetGameObject();
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<InteractableButton>();
    auto& tweener = object.AddComponent<tweening::Tweener>();
    // A looping tweener does not run out by itself, so the stop checked at the end can only come
    // from the button.
    tweener.SetLoop(true);
    auto& track = object.AddComponent<tweening::TransformScaleXTweenerTrack>();
    track.SetTrackComponent(&object.GetTransform());
    track.SetTarget(2);
    tweener.AddTrack(track);
    auto& pulse = object.AddComponent<InteractableButtonTweener>();
    pulse.SetTweener(&tweener);
    pulse.SetInteractableButton(&button);
    EXPECT_TRUE(tweener.IsPlaying());
    harness.Step(10);
    const float time = tweener.Time();
    // Fired directly because SetInteractable(true) would be swallowed as no change. No frame runs
    // between the two time readings, so a restart would show as a different time.
    button.FireInteractableChangedEvent(true);  // interactable again, without a change between
    EXPECT_FLOAT_EQ(tweener.Time(), time);
    // A second start that the tweener merely refused would leave the time alone as well; the log
    // tells that case apart.
    EXPECT_FALSE(harness.Log().Contains(engine::LogType::Warning, "already playing"));
    button.SetInteractable(false);
    EXPECT_FALSE(tweener.IsPlaying());
}

TEST_F(WidgetsTest, TabsChangeOnlyToOtherValidIndexesAndTheFirstStaysVisible) {
    TabView& tabs = canvas->AddComponent<TabView>();
    std::vector<TabButtonView*> buttons;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& tab = Element("tab", {50, 20}).GetGameObject();
        auto& background = tab.AddComponent<engine::Image>();
        auto& view = tab.AddComponent<TabButtonView>();
        // The inactive sprite comes before the active one, so the on sprite marks the selected
        // tab.
        view.Setup(&background, off.get(), on.get());
        buttons.push_back(&view);
    }
    tabs.SetTabs(buttons);
    std::vector<std::pair<std::optional<int>, int>> changes;
    tabs.TabIndexChangedEvent += [&](std::optional<int> from, int to) { changes.emplace_back(from, to); };
    // Setting the tabs selects none of them: the index stays empty until the first change, which
    // is why that change reports an empty "from".
    EXPECT_FALSE(tabs.ActiveTabIndex());
    tabs.SetActiveTab(1);
    tabs.SetActiveTab(1);
    tabs.OnTabButtonClicked(*buttons[2]);
    // The second SetActiveTab(1) raises nothing. The click takes the same path as a direct change
    // and reports 1 to 2.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[0].first);
    EXPECT_EQ(changes[1], (std::pair<std::optional<int>, int>{1, 2}));
    EXPECT_FALSE(buttons[1]->IsActive());
    EXPECT_EQ(buttons[2]->GetComponent<engine::Image>()->GetSprite(), on.get());
    // Three tabs allow 0 to 2, so these are the nearest invalid indexes on either side. Both are
    // refused and tab 2 stays active.
    tabs.SetActiveTab(-1);
    tabs.SetActiveTab(3);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "Cannot change ActiveTabIndex to 3 because it is out of bounds[0~2]"));
    EXPECT_EQ(tabs.ActiveTabIndex(), 2);
    // Hiding tab 0 on its own is ignored, so a single call cannot take the first tab away.
    tabs.SetTabVisible(0, false);
    EXPECT_TRUE(buttons[0]->IsVisible());
    // This does hide tab 0 too, otherwise the search for a first visible tab would find it. The
    // failed search logs an error and keeps the index at 2 rather than clearing it.
    tabs.SetAllTabsInvisible();
    tabs.SetTabIndexToFirstVisible();
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "Found no visible tab buttons."));
    EXPECT_EQ(tabs.ActiveTabIndex(), 2);
}

TEST_F(WidgetsTest, ScrollArrowShowsWhileThereIsMoreToScrollTo) {
    engine::RectTransform& view = Element("view", {100, 100});
    auto& scroll = view.GetGameObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& content = Element("content", {100, 300}, &view.GetGameObject());
    scroll.SetContent(&content);
    auto& arrowImage = Element("arrow", {10, 10}).GetGameObject().AddComponent<engine::Image>();
    auto& arrow = arrowImage.GetGameObject().AddComponent<ScrollArrow>();
    arrow.Setup(&scroll, &arrowImage, ScrollArrow::Direction::Down);
    // A vertical position of 0 is the bottom, so for a downward arrow even a remainder of 0.0001
    // counts as more to see; only reaching the end hides it.
    arrow.OnScrollValueChanged({0, 0.0001f});
    EXPECT_TRUE(arrowImage.Enabled());
    arrow.OnScrollValueChanged({0, 0});
    EXPECT_FALSE(arrowImage.Enabled());
    scroll.SetVerticalNormalizedPosition(1);  // through the view's own event
    EXPECT_TRUE(arrowImage.Enabled());
}

TEST_F(WidgetsTest, ScrollbarShowsWhileScrollingFadesAndMovesTheView) {
    engine::RectTransform& view = Element("view", {100, 100});
    auto& scroll = view.GetGameObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& content = Element("content", {100, 1000}, &view.GetGameObject());
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    // The anchors now span the view's width, so the x delta is added to the parent's 100: 0 gives
    // a width of 100, where the 100 set at creation would give 200. The y anchors coincide, so
    // 1000 is the plain height.
    content.SetSizeDelta({0, 1000});
    scroll.SetContent(&content);
    engine::RectTransform& barRect = Element("bar", {10, 100});
    auto& group = barRect.GetGameObject().AddComponent<engine::CanvasGroup>();
    auto& bar = barRect.GetGameObject().AddComponent<engine::Scrollbar>();
    engine::RectTransform& handle = Element("handle", {0, 0}, &barRect.GetGameObject());
    bar.SetHandleRect(&handle);
    auto& fade = barRect.GetGameObject().AddComponent<tweening::Tweener>();
    auto& alpha = barRect.GetGameObject().AddComponent<tweening::CanvasGroupAlphaTweenerTrack>();
    alpha.SetTrackComponent(&group);
    alpha.SetFrom(1);
    alpha.SetTarget(0);
    // The bar stays fully opaque for half a second before it starts to fade.
    alpha.SetDelay(0.5f);
    fade.AddTrack(alpha);
    auto& tweener = barRect.GetGameObject().AddComponent<ScrollbarTweener>();
    tweener.Setup(&scroll, &bar, &fade, &group);
    tweener.SetHandleSizes(0.2f, 1);
    tweener.OnScrollRectValueChanged({0, 1});  // what OnEnable would have hidden: set up after it
    harness.Step();
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    // One scroll has to do three things: make the group touchable again, move the bar to the same
    // value and size its handle.
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_TRUE(group.Interactable());
    EXPECT_NEAR(bar.Value(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(bar.Size(), 0.2f);  // a tenth in view, kept at the minimum
    // At 60 frames a second this is two seconds: the half-second delay plus 1.5 seconds for the
    // fade itself.
    harness.Step(120);  // the fade ends: no more touches
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.Interactable());
    bar.SetValue(0.75f);  // the player moves the bar
    // The link works in both directions, from bar to view as well. Setting the value in code is
    // not held back by the group having just become non-interactable.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.75f, 1e-3f);
}

TEST_F(WidgetsTest, ScrollingTextScrollsWhileTooLongAndReturnsWhenItFits) {
    engine::RectTransform& view = Element("view", {100, 20});
    engine::RectTransform& content = Element("label", {160, 20}, &view.GetGameObject());
    // With the pivot on the left edge, x = 0 shows the start of the label and scrolling towards
    // its end makes x negative.
    content.SetPivot({0, 0.5f});
    auto& scrolling = view.GetGameObject().AddComponent<ScrollingText>();
    scrolling.Setup(&view, &content);
    scrolling.SetScrollSpeed(60);
    harness.Step();
    EXPECT_TRUE(scrolling.IsScrolling());
    harness.Step(30);  // half a second at 60 units a second: 30 of the 60 units
    // The label overhangs by 160 - 100 = 60 units and moves one unit a frame. The tolerance
    // absorbs a frame more or less at the start of the movement.
    EXPECT_NEAR(content.AnchoredPosition().x, -29, 1.5f);
    // 80 units fit into 100, so the next frame must both stop the scrolling and put the label back
    // at 0, not leave it where it was.
    content.SetSizeDelta({80, 20});
    harness.Step();
    EXPECT_FALSE(scrolling.IsScrolling());
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, 0);
}

TEST_F(WidgetsTest, ALocalizedLabelIsTheScrollingContentInEveryCulture) {
    // One engine label shapes Farsi itself: the same label scrolls in English and in Farsi, mirrored
    // to the right in Farsi, and the container picks it up from the label (no content of its own).
    const Localization::Culture* before = Localization::CurrentCulture();
    auto cultureNamed = [](std::string_view identifier) -> const Localization::Culture& {
        for (const auto* culture : Localization::AvailableCultures())
            if (culture->Identifier() == identifier) return *culture;
        // An unknown name ends the test here, as there is no culture to return a reference to.
        throw std::runtime_error("no culture " + std::string(identifier));
    };
    engine::RectTransform& view = Element("view", {100, 30});
    engine::RectTransform& content = Element("label", {220, 30}, &view.GetGameObject());
    content.SetPivot({0, 0.5f});
    auto& text = content.GetGameObject().AddComponent<engine::Text>();
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& label = content.GetGameObject().AddComponent<LocalizedText>();
    auto& scrolling = view.GetGameObject().AddComponent<ScrollingText>();
    // The null content is filled in by SetScrollText below; until then the container has nothing
    // to scroll.
    scrolling.Setup(&view, nullptr);
    scrolling.SetScrollSpeed(60);
    label.SetScrollText(&scrolling);
    struct Case {
        const char* culture;
        const char* text;
        float width;  // the label's, as its text needs
        engine::TextAnchor alignment;
    } cases[] = {{"English", "A caption far too long for its view", 220, engine::TextAnchor::MiddleLeft},
                 {"Farsi", "\u0645\u062A\u0646\u06CC \u0628\u0644\u0646\u062F \u0628\u0631\u0627\u06CC \u0627\u06CC\u0646 \u0646\u0645\u0627",
                  240, engine::TextAnchor::MiddleRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        Localization::SetCurrentCulture(&cultureNamed(c.culture));
        label.SetLocalizedString(Localization::Literal(c.text));
        // The width is set by hand, not measured from the text: 220 and 240 overhang the view by
        // 120 and 140 units, so 30 units of travel reach neither end.
        content.SetSizeDelta({c.width, 30});
        harness.Step();
        EXPECT_TRUE(scrolling.IsScrolling());
        EXPECT_EQ(text.Alignment(), c.alignment);
        harness.Step(30);  // half a second at 60 units a second: 30 of the 120 units
        // Both cases expect the same offset, so the second must start again from 0. Carrying on
        // from the first case's position would end near -60.
        EXPECT_NEAR(content.AnchoredPosition().x, -29, 1.5f);
        EXPECT_EQ(text.GetText(), c.text);
    }
    // The current culture is static and outlives the fixture, so it is put back for the tests that
    // follow.
    if (before != nullptr) Localization::SetCurrentCulture(before);
}

TEST_F(WidgetsTest, CompositeImageHidesItsChildWithoutAChildSprite) {
    auto& main = Element("main", {50, 50}).GetGameObject().AddComponent<engine::Image>();
    auto& child = Element("child", {10, 10}, &main.GetGameObject()).GetGameObject().AddComponent<engine::Image>();
    auto& composite = main.GetGameObject().AddComponent<CompositeSpriteImage>();
    composite.Setup(&main, &child);
    // The values are main sprite, child sprite, child position and child size. The position's z of
    // 7 does not appear in the two-dimensional anchored position checked below.
    composite.Initialize({on.get(), off.get(), {5, 6, 7}, {20, 30}});
    EXPECT_TRUE(child.GetGameObject().ActiveSelf());
    EXPECT_EQ(child.GetRectTransform()->SizeDelta(), (engine::Vector2{20, 30}));
    EXPECT_EQ(child.GetRectTransform()->AnchoredPosition(), (engine::Vector2{5, 6}));
    // The omitted child sprite is null, and that switches the whole child object off, not just its
    // image.
    composite.Initialize({on.get()});
    EXPECT_EQ(main.GetSprite(), on.get());
    EXPECT_FALSE(child.GetGameObject().ActiveSelf());
}

// A timer counting down to a moment of the engine's scaled time.
class ScaledTimer final : public TimerView {
public:
    double end = 0;
    std::vector<float> shown;
    // Computed from the clock on every call and not clamped, so it turns negative once the end has
    // passed.
    float TimeLeftSeconds() const override { return static_cast<float>(end - engine::Time::ScaledTime()); }

protected:
    // Records each value instead of drawing it, so the test can count the updates as well as read
    // them.
    void UpdateTime(float seconds) override { shown.push_back(seconds); }
};

TEST_F(WidgetsTest, TimerShowsEverySecondThenZeroOnceAndStops) {
    auto& timer = canvas->AddComponent<ScaledTimer>();
    timer.end = engine::Time::ScaledTime() + 2.5;
    timer.StartTimer();
    EXPECT_TRUE(timer.IsCounting());
    // Four seconds for a countdown of 2.5: the spare 1.5 seconds would expose a zero shown more
    // than once.
    harness.Step(40, 0.1f);
    EXPECT_FALSE(timer.IsCounting());
    ASSERT_EQ(timer.shown.size(), 4u);  // 2.5, 1.5, 0.5 left, then zero
    EXPECT_NEAR(timer.shown[0], 2.5f, 1e-3f);
    // Compared exactly: the last value is a true zero, not the slightly negative time left on the
    // frame that passes the end.
    EXPECT_EQ(timer.shown.back(), 0.0f);
    // Started with its end passed: no countdown.
    auto& late = canvas->AddComponent<ScaledTimer>();
    late.end = engine::Time::ScaledTime() - 1;
    late.StartTimer();
    EXPECT_FALSE(late.IsCounting());
    // Not even a zero is shown, so a view whose timer starts too late keeps whatever it displayed
    // before.
    EXPECT_TRUE(late.shown.empty());
}

}  // namespace
}  // namespace kor
