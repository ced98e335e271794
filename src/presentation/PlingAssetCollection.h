// The scene-wide collection of pling templates, one per PlingType: what a pling manager makes its
// plings from.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "presentation/DictionaryAssetCollection.h"
#include "presentation/PlingType.h"

namespace engine {
class GameObject;
}

namespace kor {

class Pling;

// Adds a pling's components to its new object and returns its Pling.
using PlingTemplate = std::function<Pling&(engine::GameObject& object)>;

class PlingAssetCollection final : public DictionaryAssetCollection<PlingType, PlingTemplate, PlingAssetCollection> {
public:
    using Plings = SerializableDictionary;

    explicit PlingAssetCollection(std::vector<std::optional<Plings>> entries) : DictionaryAssetCollection(std::move(entries)) {}
};

}  // namespace kor
