/*
 * Builds the collection of quest pictures from the sprite library and looks pictures up by quest
 * type. AddTo fills it once, and the static lookups go through the scene's instance to the member
 * ones. A missing collection or entry gives null, which callers must expect.
 */
#include "quests/views/QuestSpriteAssetCollection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

QuestSpriteAssetCollection& QuestSpriteAssetCollection::AddTo(engine::GameObject& object, SpriteLibrary& sprites) {
    std::vector<std::optional<SerializableDictionary>> entries;
    // The entries follow the enum, so a new member needs two pictures in the library under exactly
    // its name plus "Large" and "Small".
    for (const EnumMember& member : EnumNames<QuestSpriteType>::Members) {
        const std::string name(member.Name);
        entries.emplace_back(SerializableDictionary(
            static_cast<QuestSpriteType>(member.Value),
            QuestSprite{sprites.Get("quests/" + name + "Large"), sprites.Get("quests/" + name + "Small")}));
    }
    return object.AddComponent<QuestSpriteAssetCollection>(std::move(entries));
}

const engine::Sprite* QuestSpriteAssetCollection::Large(QuestSpriteType type) const {
    const QuestSprite* sprite = GetAsset(type);
    return sprite != nullptr ? sprite->LargeSpriteData : nullptr;
}

const engine::Sprite* QuestSpriteAssetCollection::Small(QuestSpriteType type) const {
    const QuestSprite* sprite = GetAsset(type);
    return sprite != nullptr ? sprite->SmallSpriteData : nullptr;
}

const engine::Sprite* QuestSpriteAssetCollection::LargeOf(QuestSpriteType type) {
    return IsAvailable() ? Instance()->Large(type) : nullptr;
}

// Availability is tested first because the instance is dereferenced.
const engine::Sprite* QuestSpriteAssetCollection::SmallOf(QuestSpriteType type) {
    return IsAvailable() ? Instance()->Small(type) : nullptr;
}

}  // namespace kor
