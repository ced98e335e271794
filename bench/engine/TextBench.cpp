// Labels: 200 unchanged labels of the three scripts drawn into a frame's draw list (target: no
// shaping call per frame, "shapes_per_frame" 0, and under 1 ms a frame), and one new 40-character
// Persian label shaped and rasterised (target: under 200 microseconds).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextShaper.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

const char* const Samples[] = {
    "Cash: 1,234,567",
    "\u067E\u0648\u0644 \u0646\u0642\u062F: 1,234",
    "\u73B0\u91D1: 1,234",
    "Level 12",
};

void UnchangedLabels(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::GameObject& root = engine::GameObject::Create("canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& object = engine::GameObject::Create("label", root.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition({static_cast<float>((i % 10) * 120 - 600), static_cast<float>((i / 10) * 34 - 340)});
        rect.SetSizeDelta({118, 32});
        auto& text = object.AddComponent<engine::Text>();
        text.SetText(Samples[i % 4]);
        text.SetFontSize(18);
        // Every fourth label is outlined, as titles and buttons are.
        if (i % 4 == 3) object.AddComponent<engine::Outline>();
    }
    engine::RenderPipeline pipeline;
    engine::DrawList list;
    pipeline.Build(list, 1280, 720);  // the first frame shapes every label once
    const auto shapesBefore = engine::TextShaper::ShapeCount();
    for (auto _ : state) {
        pipeline.Build(list, 1280, 720);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["shapes_per_frame"] =
        static_cast<double>(engine::TextShaper::ShapeCount() - shapesBefore) / static_cast<double>(state.iterations());
    state.counters["quads"] = list.Primitives();
}
BENCHMARK(UnchangedLabels)->Unit(benchmark::kMicrosecond);

void NewPersianLabel(benchmark::State& state) {
    engine::FontLibrary fonts;
    engine::TextShaper shaper(fonts);
    // 40 characters; a different text each time, so no cache of any kind can answer.
    const std::u32string letters = U"\u0627\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u062F\u0630\u0631\u0632\u0698\u0633\u0634";
    std::vector<std::string> texts;
    for (int variant = 0; variant < 64; ++variant) {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            const char32_t c = (i % 6 == 5) ? U' ' : letters[static_cast<std::size_t>((i * 7 + variant) % letters.size())];
            if (c < 0x80) {
                text += static_cast<char>(c);
            } else {
                text += static_cast<char>(0xC0 | (c >> 6));
                text += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        texts.push_back(std::move(text));
    }
    // The fonts at this size are opened before timing (every label after the first finds them open).
    engine::TextRasterizer::Rasterize(shaper.Shape(texts[0], 24, 600), fonts, 1);
    std::size_t next = 0;
    for (auto _ : state) {
        const engine::TextLayout layout = shaper.Shape(texts[next++ % texts.size()], 24, 600);
        const engine::AlphaImage image = engine::TextRasterizer::Rasterize(layout, fonts, 1);
        benchmark::DoNotOptimize(image.Pixels.data());
    }
}
BENCHMARK(NewPersianLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
