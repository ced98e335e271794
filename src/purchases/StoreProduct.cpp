#include "purchases/StoreProduct.h"

namespace kor {

StoreProduct::StoreProduct(const StorageDictionary& metadata) { ReadFields(metadata); }

void StoreProduct::Update(const StorageDictionary& metadata) { ReadFields(metadata); }

void StoreProduct::ReadFields(const StorageDictionary& metadata) {
    _identifier = metadata.Get<std::string>(IdentifierKey, std::string("unknown"));
    // Checked first: reading a missing dictionary would store an empty one in the metadata.
    _customProperties = metadata.Contains(CustomPropertiesKey)
                            ? metadata.GetDictionary<std::string>(CustomPropertiesKey)
                            : std::map<std::string, std::string>{};
}

}  // namespace kor
