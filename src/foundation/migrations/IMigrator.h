// One save migration step: edits one root's raw dictionary in place, taking it from one migration
// version to the next. Steps run before any manager exists, so they work on the raw tree (exact
// kinds, lists and nested dictionaries) and leave alone what they do not recognise. Step objects
// hold no state; one instance of each is shared by every run.
#pragma once

#include <string_view>

#include "foundation/storage/StorageMap.h"

namespace kor {

class IMigrator {
public:
    virtual ~IMigrator() = default;
    virtual void Migrate(StorageMap& storageRoot) const = 0;
    // The step's name in messages ("GameMigratorVersion7").
    virtual std::string_view Name() const = 0;
};

}  // namespace kor
