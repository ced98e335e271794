// An object stored inside another object's save data: it writes its state into a new
// StorageDictionary, and is rebuilt from one by a model constructor (a function from a
// StorageDictionary to the object).
#pragma once

namespace kor {

class StorageDictionary;

class IStorable {
public:
    virtual ~IStorable() = default;
    virtual StorageDictionary Serialize() const = 0;
};

}  // namespace kor
