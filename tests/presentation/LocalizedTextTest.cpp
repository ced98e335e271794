// The label component: setting a translatable text shows its translation at once; a culture switch
// shows on the next Apply, with the horizontal alignment mirrored in Farsi and restored in English;
// a static key fills a label that code left empty.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/LocalizedText.h"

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

TEST_F(LocalizedTextTest, ACultureSwitchShowsWithTheNextApply) {
    label->SetAlignment(TextAnchor::MiddleLeft);
    text->SetLocalizedString(Localization::Key("cash"));
    ASSERT_EQ(label->GetText(), "Cash");

    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    EXPECT_EQ(label->GetText(), "Cash");  // labels are refreshed by their owners, not by the switch
    text->Apply();
    EXPECT_EQ(label->GetText(), "\u067E\u0648\u0644 \u0646\u0642\u062F");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleRight);
    text->Apply();  // applying again keeps the mirrored alignment
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleRight);

    Localization::SetCurrentCulture(&CultureNamed("English"));
    text->Apply();
    EXPECT_EQ(label->GetText(), "Cash");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleLeft);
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
