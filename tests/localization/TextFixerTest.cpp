// The text fixer writes each paragraph's wrapped lines back with explicit line breaks, keeps every
// line of a long paragraph and logs each one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/TextFixer.h"

namespace kor {
namespace {

class TextFixerTest : public ::testing::Test {
protected:
    TextFixerTest() {
        engine::GameObject& root = engine::GameObject::Create("Canvas");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        engine::GameObject& object = engine::GameObject::Create("Fixed", root.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({160, 400});
        label = &object.AddComponent<engine::Text>();
        label->SetFontSize(20);
        fixer = &object.AddComponent<TextFixer>();
    }

    engine::testing::Harness harness;
    engine::Text* label = nullptr;
    TextFixer* fixer = nullptr;
};

TEST_F(TextFixerTest, EveryWrappedLineOfEveryParagraphIsKeptInReadingOrder) {
    // One paragraph far longer than 30 lines at this width, and a short second one.
    std::string longParagraph;
    for (int i = 0; i < 100; ++i) longParagraph += "\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627 ";
    fixer->SetEnterText(longParagraph + "\n\u062E\u062F\u0627\u062D\u0627\u0641\u0638");
    harness.Step();

    const std::string& result = label->GetText();
    ASSERT_EQ(result, fixer->Result());
    std::size_t lines = 0;
    for (const char c : result) lines += c == '\n';
    // The long paragraph's lines (more than 30) and the second paragraph's one, each ended by a break.
    EXPECT_GT(lines, 40u);
    EXPECT_TRUE(result.ends_with("\u062E\u062F\u0627\u062D\u0627\u0641\u0638\n"));
    // Nothing was lost: the text without the inserted breaks is the paragraph again.
    std::string joined = result.substr(0, result.size() - std::string("\u062E\u062F\u0627\u062D\u0627\u0641\u0638\n").size());
    std::erase(joined, '\n');
    EXPECT_EQ(joined, longParagraph);
    // Every line was logged.
    std::size_t logged = 0;
    for (const auto& entry : harness.Log().Entries()) logged += entry.text.starts_with("TextFixer line ");
    EXPECT_EQ(logged, lines);
}

}  // namespace
}  // namespace kor
