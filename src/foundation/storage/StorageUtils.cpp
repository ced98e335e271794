/*
 * Turns a vector into a new dictionary of three floats and back, both ways through the same key
 * constants, so a written vector reads back component by component.
 */
#include "foundation/storage/StorageUtils.h"

namespace kor {

StorageDictionary StorageUtils::SerializeVector3(const engine::Vector3& vector) {
    StorageDictionary storage;
    storage.Set(Vector3XKey, vector.x);
    storage.Set(Vector3YKey, vector.y);
    storage.Set(Vector3ZKey, vector.z);
    return storage;
}

engine::Vector3 StorageUtils::DeserializeVector3(const StorageDictionary& storage) {
    return {storage.Get(Vector3XKey, 0.0f), storage.Get(Vector3YKey, 0.0f), storage.Get(Vector3ZKey, 0.0f)};
}

}  // namespace kor
