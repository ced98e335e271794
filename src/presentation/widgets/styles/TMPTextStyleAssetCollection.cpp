/*
 * Holds the table of font materials as code and hands it to a new component. The five share one
 * underlay and differ in face and outline, with Boost's outline slightly wider.
 */
#include "presentation/widgets/styles/TMPTextStyleAssetCollection.h"

#include "engine/core/GameObject.h"

namespace kor {

namespace {

// Scales 0-255 channels to 0-1, so 51 becomes 0.2. Alpha is passed through and must already be in
// 0-1.
constexpr engine::Color Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

}  // namespace

std::vector<std::optional<TMPTextStyleAssetCollection::TMPTextStyleItem>> TMPTextStyleAssetCollection::GameStyles() {
    auto item = [](TMPTextStyleType type, TextMaterial material) {
        return std::optional<TMPTextStyleItem>(TMPTextStyleItem(type, TMPTextStyle(material)));
    };
    // Black at 40 percent opacity; an alpha above zero is what makes the view draw an underlay.
    const engine::Color underlay = Rgb(0, 0, 0, 0.4f);
    return {
        item(TMPTextStyleType::Gold, {Rgb(255, 214, 64), Rgb(122, 70, 0), 2, underlay, {0, -2}}),
        item(TMPTextStyleType::Blue, {Rgb(170, 226, 255), Rgb(16, 64, 128), 2, underlay, {0, -2}}),
        item(TMPTextStyleType::Boost, {Rgb(255, 255, 255), Rgb(196, 40, 120), 2.5f, underlay, {0, -2}}),
        item(TMPTextStyleType::Silver, {Rgb(236, 240, 244), Rgb(84, 92, 104), 2, underlay, {0, -2}}),
        item(TMPTextStyleType::Wood, {Rgb(255, 236, 200), Rgb(96, 56, 24), 2, underlay, {0, -2}}),
    };
}

TMPTextStyleAssetCollection& TMPTextStyleAssetCollection::AddTo(engine::GameObject& object) {
    return object.AddComponent<TMPTextStyleAssetCollection>(GameStyles());
}

}  // namespace kor
