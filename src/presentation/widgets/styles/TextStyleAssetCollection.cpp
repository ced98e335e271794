/*
 * Holds the label styles as a table in code and hands it to a new component. The effects are built
 * first as named values, so that styles with the same outline or shadow share one definition. Each
 * style then picks a colour, a size and up to two of those effects, and is wrapped with its type
 * as an entry for the collection.
 */
#include "presentation/widgets/styles/TextStyleAssetCollection.h"

#include "engine/core/GameObject.h"

namespace kor {

namespace {

// Divides each 0-255 channel by 255, so 102 becomes 0.4. Alpha is not divided: 0.45f stays 45
// percent opacity.
constexpr engine::Color Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

}  // namespace

// Builds a fresh list on each call, which the caller then owns.
std::vector<std::optional<TextStyleAssetCollection::TextStyleItem>> TextStyleAssetCollection::GameStyles() {
    const engine::Color white = Rgb(255, 255, 255);
    // These effects are locals passed by address below. That is sound because the style's
    // constructor copies their colour and size and keeps no pointer.
    const TextStyle::Effect softShadow{Rgb(0, 0, 0, 0.45f), {1.5f, -1.5f}};
    const TextStyle::Effect darkOutline{Rgb(24, 38, 66), {2, -2}};
    const TextStyle::Effect greenOutline{Rgb(20, 84, 26), {2, -2}};
    const TextStyle::Effect redOutline{Rgb(110, 20, 20), {2, -2}};
    const TextStyle::Effect goldOutline{Rgb(122, 78, 8), {2, -2}};
    const TextStyle::Effect greyOutline{Rgb(70, 70, 70), {2, -2}};
    const TextStyle::Effect purpleOutline{Rgb(70, 26, 100), {2, -2}};
    auto item = [](TextStyleType type, TextStyle style) { return std::optional<TextStyleItem>(TextStyleItem(type, style)); };
    // The pointers after the font size are the shadow, then the outline; both have the same type,
    // so swapping them would compile and exchange the effects. Null turns one off: ShopGreyButton
    // has an outline but no shadow. The two-argument form, as in Blue30, leaves both off. Shop
    // buttons use size 26 and the plain coloured buttons 30.
    return {
        item(TextStyleType::ShopGreenButton, TextStyle(white, 26, &softShadow, &greenOutline)),
        item(TextStyleType::ShopGoldButton, TextStyle(white, 26, &softShadow, &goldOutline)),
        item(TextStyleType::ShopGreyButton, TextStyle(Rgb(230, 230, 230), 26, nullptr, &greyOutline)),
        item(TextStyleType::Header, TextStyle(white, 40, &softShadow, &darkOutline)),
        item(TextStyleType::Currency, TextStyle(white, 28, &softShadow, &darkOutline)),
        item(TextStyleType::Blue30, TextStyle(Rgb(36, 92, 168), 30)),
        item(TextStyleType::Blue22, TextStyle(Rgb(36, 92, 168), 22)),
        item(TextStyleType::Blue18, TextStyle(Rgb(36, 92, 168), 18)),
        item(TextStyleType::DarkNavy22, TextStyle(Rgb(26, 40, 72), 22)),
        item(TextStyleType::Green22, TextStyle(Rgb(46, 140, 52), 22)),
        item(TextStyleType::GreenOutlined22, TextStyle(white, 22, nullptr, &greenOutline)),
        item(TextStyleType::RedOutlined22, TextStyle(white, 22, nullptr, &redOutline)),
        item(TextStyleType::GreenButton, TextStyle(white, 30, &softShadow, &greenOutline)),
        item(TextStyleType::RedButton, TextStyle(white, 30, &softShadow, &redOutline)),
        item(TextStyleType::GoldButton, TextStyle(white, 30, &softShadow, &goldOutline)),
        item(TextStyleType::GreyButton, TextStyle(Rgb(225, 225, 225), 30, nullptr, &greyOutline)),
        item(TextStyleType::TabPressed, TextStyle(Rgb(26, 40, 72), 24)),
        item(TextStyleType::TabUnpressed, TextStyle(Rgb(110, 130, 160), 24)),
        item(TextStyleType::IapCashHeader, TextStyle(Rgb(255, 246, 214), 34, &softShadow, &greenOutline)),
        item(TextStyleType::IapGoldHeader, TextStyle(Rgb(255, 236, 150), 34, &softShadow, &goldOutline)),
        item(TextStyleType::ShopPurpleButton, TextStyle(white, 26, &softShadow, &purpleOutline)),
        item(TextStyleType::ShopRedButton, TextStyle(white, 26, &softShadow, &redOutline)),
    };
}

TextStyleAssetCollection& TextStyleAssetCollection::AddTo(engine::GameObject& object) {
    return object.AddComponent<TextStyleAssetCollection>(GameStyles());
}

}  // namespace kor
