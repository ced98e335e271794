#include "buildings/icons/GridTileIconAssetCollection.h"

#include <string>

#include "buildings/icons/ButtonGridTileIcon.h"
#include "buildings/icons/LevelGridTileIcon.h"
#include "buildings/icons/MultiTapCollectGridTileIcon.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

namespace {

constexpr float BadgeSize = 84.0f;
// How far the badge's centre sits above the top of the tile's picture.
constexpr float BadgeLift = 10.0f;
constexpr float PopDuration = 0.2f;

std::string KindName(GridTileIconType type) {
    return enum_names::Format(EnumNames<GridTileIconType>::Members, false, static_cast<std::int64_t>(type));
}

// Kinds that take taps.
bool IsButtonKind(GridTileIconType type) {
    switch (type) {
        case GridTileIconType::Level:
        case GridTileIconType::UpgradeArrow:
        case GridTileIconType::WalkerBalloon:
        case GridTileIconType::CommercialConvert: return false;
        default: return true;
    }
}

// A number on the badge (its level, the amount to collect), outlined to be readable over any roof.
engine::Text& AddLabel(engine::GameObject& parent, const char* name, engine::Vector2 position, int fontSize) {
    engine::GameObject& object =
        kit::Element::At(name, parent, {0.5f, 0.5f}, {BadgeSize * 1.6f, 36}, position).GetGameObject();
    engine::Text& label = kit::Label::AddTo(object, fontSize, engine::TextAnchor::MiddleCenter, kit::Palette::White);
    kit::Label::Outline(label, kit::Palette::OutlineInk, {2, -2});
    return label;
}

OverlayTemplate IconTemplate(GridTileIconType type, SpriteLibrary* sprites) {
    const std::string name = std::string("TileIcon") + KindName(type);
    return OverlayTemplate{name, [type, sprites, name](engine::GameObject& object) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Over the top of the tile's picture.
        rect.SetAnchorMin({0.5f, 1.0f});
        rect.SetAnchorMax({0.5f, 1.0f});
        rect.SetSizeDelta({BadgeSize, BadgeSize});
        rect.SetAnchoredPosition({0, BadgeLift});
        auto& image = object.AddComponent<engine::Image>();
        if (sprites != nullptr) image.SetSprite(sprites->Get("ui/" + name));
        image.SetRaycastTarget(IsButtonKind(type));

        // Pops in from nothing; the hide plays it backwards.
        auto& pop = object.AddComponent<tweening::TransformScaleTweenerTrack>();
        pop.SetTrackComponent(&object.GetTransform());
        pop.SetFrom({0, 0, 1});
        pop.SetTarget({1, 1, 1});
        pop.SetDuration(PopDuration);
        auto& tweener = object.AddComponent<tweening::Tweener>();
        tweener.SetDeltaTimeType(DeltaTimeType::Animation);
        tweener.AddTrack(pop);

        GridTileIcon* icon = nullptr;
        if (type == GridTileIconType::Level) {
            auto& level = object.AddComponent<LevelGridTileIcon>();
            level.SetLabel(&AddLabel(object, "Level", {0, -4}, 30));
            icon = &level;
        } else if (type == GridTileIconType::MultiTapCollect) {
            auto& multiTap = object.AddComponent<MultiTapCollectGridTileIcon>();
            engine::Image& currencyImage = kit::Icon::At("Currency", object, {0.5f, 0.5f}, {44, 44}, nullptr, {0, 8});
            multiTap.SetParts(&AddLabel(object, "Amount", {0, -BadgeSize * 0.5f + 4}, 28), &currencyImage);
            icon = &multiTap;
        } else if (IsButtonKind(type)) {
            icon = &object.AddComponent<ButtonGridTileIcon>();
        } else {
            icon = &object.AddComponent<GridTileIcon>();
        }
        if (auto* button = dynamic_cast<ButtonGridTileIcon*>(icon)) {
            auto& tap = object.AddComponent<engine::Button>();
            tap.OnClick().AddListener([button] { button->OnClick(); });
        }
        icon->SetPriority(GridTileIconAssetCollection::DefaultPriority(type));
        icon->SetTweener(&tweener);
    }};
}

}  // namespace

std::int32_t GridTileIconAssetCollection::DefaultPriority(GridTileIconType type) {
    switch (type) {
        case GridTileIconType::Demolish: return 100;
        case GridTileIconType::OpeningBanner: return 95;
        case GridTileIconType::FishingMinigame: return 90;
        case GridTileIconType::IslandVisitingCollect: return 85;
        case GridTileIconType::MultiTapCollect: return 80;
        case GridTileIconType::Profit: return 75;
        case GridTileIconType::LowProfit: return 70;
        case GridTileIconType::CommercialConvert: return 65;
        case GridTileIconType::Activate: return 60;
        case GridTileIconType::UpgradeArrow: return 55;
        case GridTileIconType::MissingRoad: return 50;
        case GridTileIconType::NoEmployees: return 40;
        case GridTileIconType::WalkerBalloon: return 30;
        case GridTileIconType::Level: return 10;
    }
    return 0;
}

std::vector<std::optional<GridTileIconAssetCollection::SerializableDictionary>>
GridTileIconAssetCollection::DefaultTemplates(SpriteLibrary* sprites) {
    std::vector<std::optional<SerializableDictionary>> entries;
    for (std::int32_t i = 0; i < GridTileIconTypeCount; ++i) {
        const auto type = static_cast<GridTileIconType>(i);
        entries.emplace_back(SerializableDictionary(type, IconTemplate(type, sprites)));
    }
    return entries;
}

}  // namespace kor
