// The sequence nodes of the save tree: a list (growable; the typed view stores lists and sets as
// lists) and an array (fixed length in the files that wrote it). Both are plain vectors of storable
// values; they are distinct types because the save format keeps the difference.
#pragma once

#include <vector>

#include "foundation/StorageValue.h"

namespace kor {

class StorageList : public std::vector<StorageValue> {
public:
    using std::vector<StorageValue>::vector;
};

class StorageArray : public std::vector<StorageValue> {
public:
    using std::vector<StorageValue>::vector;
};

}  // namespace kor
