#include "presentation/UISpriteAssetCollection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

std::vector<std::optional<UISpriteAssetCollection::UISprite>> UISpriteAssetCollection::EntriesOf(SpriteLibrary& sprites) {
    std::vector<std::optional<UISprite>> entries;
    for (const EnumMember& member : EnumNames<UISpriteType>::Members) {
        const std::string name = "ui/" + std::string(member.Name);
        if (!sprites.Contains(name)) continue;
        entries.emplace_back(UISprite(static_cast<UISpriteType>(member.Value), sprites.Get(name)));
    }
    return entries;
}

UISpriteAssetCollection& UISpriteAssetCollection::AddTo(engine::GameObject& object) {
    auto library = std::make_shared<SpriteLibrary>();
    std::vector<std::optional<UISprite>> entries = EntriesOf(*library);
    return object.AddComponent<UISpriteAssetCollection>(std::move(entries), std::move(library));
}

}  // namespace kor
