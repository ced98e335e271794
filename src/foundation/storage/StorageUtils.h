// Storage forms of engine values: a three-component vector as {"X", "Y", "Z"} floats.
#pragma once

#include <string_view>

#include "engine/math/Vector3.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class StorageUtils {
public:
    static constexpr std::string_view Vector3XKey = "X";
    static constexpr std::string_view Vector3YKey = "Y";
    static constexpr std::string_view Vector3ZKey = "Z";

    static StorageDictionary SerializeVector3(const engine::Vector3& vector);
    // Each missing component reads as 0.
    static engine::Vector3 DeserializeVector3(const StorageDictionary& storage);
};

}  // namespace kor
