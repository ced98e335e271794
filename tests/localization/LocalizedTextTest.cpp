// The label component: setting a translatable text shows its translation at once; a culture switch
// translates every live label again, with the horizontal alignment mirrored in Farsi and restored in
// English; a static key fills a label that code left empty.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"

namespace kor {
namespace {

using engine::TextAnchor;

const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

// A label with its localized text, in English.
class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::SetCurrentCulture(&CultureNamed("English"));
        engine::GameObject& object = engine::GameObject::Create("Label");
        label = &object.AddComponent<engine::Text>();
        text = &object.AddComponent<LocalizedText>();
    }
    void TearDown() override { Localization::ResetForTesting(); }

    engine::testing::Harness harness;
    engine::Text* label = nullptr;
    LocalizedText* text = nullptr;
};

TEST_F(LocalizedTextTest, SettingATextShowsItsTranslationAtOnce) {
    text->SetLocalizedString(Localization::Key("cash"));
    EXPECT_EQ(label->GetText(), "Cash");
    EXPECT_EQ(text->TextField(), label);  // the label on the same object

    text->SetLocalizedString(Localization::Integer(std::int64_t{1234}));
    EXPECT_EQ(label->GetText(), "1,234");

    // None empties the label and leaves its alignment alone, also in a right-to-left culture.
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    label->SetAlignment(TextAnchor::LowerLeft);
    text->SetLocalizedString(nullptr);
    EXPECT_EQ(label->GetText(), "");
    EXPECT_EQ(label->Alignment(), TextAnchor::LowerLeft);
}

TEST_F(LocalizedTextTest, ACultureSwitchTranslatesTheLabelAgain) {
    label->SetAlignment(TextAnchor::MiddleLeft);
    text->SetLocalizedString(Localization::Key("cash"));
    ASSERT_EQ(label->GetText(), "Cash");

    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    EXPECT_EQ(label->GetText(), "\u067E\u0648\u0644 \u0646\u0642\u062F");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleRight);
    text->Apply();  // applying again keeps the mirrored alignment
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleRight);

    Localization::SetCurrentCulture(&CultureNamed("English"));
    EXPECT_EQ(label->GetText(), "Cash");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleLeft);
}

TEST_F(LocalizedTextTest, ACultureSwitchReRendersEveryLiveLabel) {
    // Labels of several kinds, one upper-cased, one waiting for its static key, one destroyed.
    struct Label {
        engine::Text* text;
        LocalizedText* localized;
    };
    auto make = [](const char* name, std::string staticKey = {}) {
        engine::GameObject& object = engine::GameObject::Create(name);
        auto& text = object.AddComponent<engine::Text>();
        return Label{&text, &object.AddComponent<LocalizedText>(std::move(staticKey))};
    };
    const Label cash = make("Cash");
    cash.localized->SetLocalizedString(Localization::Format("{0}: {1}", {Localization::Key("cash"), Localization::Integer(-1500)}));
    const Label title = make("Title");
    title.localized->SetToUpper(true);
    title.localized->SetLocalizedString(Localization::Key("confirm_exit.title"));
    const Label keyed = make("Keyed", "play");
    const Label gone = make("Gone");
    gone.localized->SetLocalizedString(Localization::Key("gold"));
    engine::Object::Destroy(&gone.localized->GetGameObject());
    harness.Step();
    ASSERT_EQ(cash.text->GetText(), "Cash: -1,500");
    ASSERT_EQ(title.text->GetText(), "QUIT GAME");
    ASSERT_EQ(keyed.text->GetText(), "Play");

    Localization::SetCurrentCulture(&CultureNamed("Chinese_Simplified"));
    EXPECT_EQ(cash.text->GetText(), "\u73B0\u91D1: -1,500");
    EXPECT_EQ(title.text->GetText(), "\u9000\u51FA\u6E38\u620F");
    EXPECT_EQ(keyed.text->GetText(), "\u5F00\u59CB\u6E38\u620F");

    // A label set while its object is inactive shows the culture of the moment it wakes.
    engine::GameObject& hidden = engine::GameObject::Create("Hidden");
    hidden.SetActive(false);
    auto& hiddenText = hidden.AddComponent<engine::Text>();
    hidden.AddComponent<LocalizedText>().SetLocalizedString(Localization::Key("gold"));

    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    EXPECT_EQ(cash.text->GetText(), "\u067E\u0648\u0644 \u0646\u0642\u062F: 1,500-");
    EXPECT_EQ(keyed.text->GetText(), "\u0628\u0627\u0632\u06CC");
    harness.Step();  // nothing left behind by the destroyed label
    hidden.SetActive(true);
    EXPECT_EQ(hiddenText.GetText(), "\u0637\u0644\u0627");
}

TEST_F(LocalizedTextTest, RightToLeftMirrorsEveryAnchorHorizontally) {
    struct Case {
        TextAnchor base;
        TextAnchor farsi;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, TextAnchor::UpperRight},     {TextAnchor::UpperCenter, TextAnchor::UpperCenter},
        {TextAnchor::UpperRight, TextAnchor::UpperLeft},     {TextAnchor::MiddleLeft, TextAnchor::MiddleRight},
        {TextAnchor::MiddleCenter, TextAnchor::MiddleCenter}, {TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
        {TextAnchor::LowerLeft, TextAnchor::LowerRight},     {TextAnchor::LowerCenter, TextAnchor::LowerCenter},
        {TextAnchor::LowerRight, TextAnchor::LowerLeft},
    };
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.base));
        EXPECT_EQ(LocalizedText::HorizontallySwapTextAnchor(c.base), c.farsi);
        // A caller that sets another alignment before the text sets the base.
        label->SetAlignment(c.base);
        text->SetLocalizedString(Localization::Key("gold"));
        EXPECT_EQ(label->Alignment(), c.farsi);
        text->Apply();
        EXPECT_EQ(label->Alignment(), c.farsi);
    }

    // Without alignment adjustment the label keeps its own.
    text->SetAdjustAlignment(false);
    label->SetAlignment(TextAnchor::UpperLeft);
    text->Apply();
    EXPECT_EQ(label->Alignment(), TextAnchor::UpperLeft);
}

TEST_F(LocalizedTextTest, AStaticKeyFillsOnlyALabelThatCodeLeftEmpty) {
    engine::GameObject& keyed = engine::GameObject::Create("Keyed");
    auto& keyedLabel = keyed.AddComponent<engine::Text>();
    keyed.AddComponent<LocalizedText>("play");
    engine::GameObject& overridden = engine::GameObject::Create("Overridden");
    auto& overriddenLabel = overridden.AddComponent<engine::Text>();
    overridden.AddComponent<LocalizedText>("play").SetLocalizedString(Localization::Key("gold"));
    EXPECT_EQ(keyedLabel.GetText(), "");  // until the component starts

    harness.Step();
    EXPECT_EQ(keyedLabel.GetText(), "Play");
    EXPECT_EQ(overriddenLabel.GetText(), "Gold");
}

}  // namespace
}  // namespace kor
