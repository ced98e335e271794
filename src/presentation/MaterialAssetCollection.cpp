/*
 * Builds one material for each member of MaterialType by walking the enum's name table, so a new
 * member there gets its material without a change to AddTo. Two pure functions choose its colour
 * mode and mask clipping.
 */
#include "presentation/MaterialAssetCollection.h"

#include <string>

#include "engine/core/GameObject.h"

namespace kor {

engine::ColorMode MaterialAssetCollection::ModeOf(MaterialType type) {
    switch (type) {
        case MaterialType::UITransparent:
        case MaterialType::UIClip:
        case MaterialType::SpriteTransparent:
            return engine::ColorMode::Tint;
        case MaterialType::UIClipGreyscale:
        case MaterialType::SpriteGreyScale:
        case MaterialType::UITransparentGreyscale:
            return engine::ColorMode::Greyscale;
        case MaterialType::SpriteGreyscaleTint:
            return engine::ColorMode::GreyscaleTint;
        case MaterialType::SpriteAddColor:
            return engine::ColorMode::AddColor;
    }
    // Reached only by a number outside the enum, such as a cast 8, which then draws as a plain
    // tint.
    return engine::ColorMode::Tint;
}

bool MaterialAssetCollection::ClipsToMask(MaterialType type) {
    return type != MaterialType::UITransparent && type != MaterialType::UITransparentGreyscale;
}

MaterialAssetCollection& MaterialAssetCollection::AddTo(engine::GameObject& object) {
    std::vector<std::unique_ptr<engine::Material>> owned;
    std::vector<std::optional<Materials>> entries;
    for (const EnumMember& member : EnumNames<MaterialType>::Members) {
        const auto type = static_cast<MaterialType>(member.Value);
        owned.push_back(std::make_unique<engine::Material>(std::string(member.Name), ModeOf(type), ClipsToMask(type)));
        // The entry holds a raw pointer to the heap object, so it stays valid while the vector
        // grows and when it is moved into the component.
        entries.emplace_back(Materials(type, owned.back().get()));
    }
    return object.AddComponent<MaterialAssetCollection>(std::move(entries), std::move(owned));
}

}  // namespace kor
