// The quest icons by quest sprite type, one scene-wide collection: a large picture for the popup's
// rows and the flying icons, a small one for the heads-up display's quest buttons.
#pragma once

#include <optional>
#include <vector>

#include "presentation/DictionaryAssetCollection.h"
#include "quests/QuestSpriteType.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace kor {

class SpriteLibrary;

// The two pictures of one quest type (not owned: the sprite library keeps them).
struct QuestSprite {
    const engine::Sprite* LargeSpriteData = nullptr;
    const engine::Sprite* SmallSpriteData = nullptr;
};

class QuestSpriteAssetCollection final
    : public DictionaryAssetCollection<QuestSpriteType, QuestSprite, QuestSpriteAssetCollection> {
public:
    explicit QuestSpriteAssetCollection(std::vector<std::optional<SerializableDictionary>> assets)
        : DictionaryAssetCollection(std::move(assets)) {}

    // Adds the collection with every type's pictures from the library ("quests/<Type>Large" and
    // "quests/<Type>Small"); the library outlives the collection.
    static QuestSpriteAssetCollection& AddTo(engine::GameObject& object, SpriteLibrary& sprites);

    // The picture of the type, or none when the type has no entry.
    const engine::Sprite* Large(QuestSpriteType type) const;
    const engine::Sprite* Small(QuestSpriteType type) const;
    // The same through the scene's collection; none while there is none.
    static const engine::Sprite* LargeOf(QuestSpriteType type);
    static const engine::Sprite* SmallOf(QuestSpriteType type);
};

}  // namespace kor
