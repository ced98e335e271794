// The scene-wide collection of button looks by style type.
#pragma once

#include <optional>
#include <vector>

#include "presentation/DictionaryAssetCollection.h"
#include "presentation/widgets/ButtonStyle.h"
#include "presentation/widgets/ButtonStyleType.h"

namespace kor {

// The class passes itself as the last template argument, which gives it a base instantiation of
// its own.
class ButtonStyleAssetCollection final
    : public DictionaryAssetCollection<ButtonStyleType, ButtonStyle, ButtonStyleAssetCollection> {
public:
    using ButtonStyleItem = SerializableDictionary;

    // The list is taken by value and moved into the base; an entry may be an empty optional.
    explicit ButtonStyleAssetCollection(std::vector<std::optional<ButtonStyleItem>> assets)
        : DictionaryAssetCollection(std::move(assets)) {}
};

}  // namespace kor
