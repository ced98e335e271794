// The game's own small library of generic collection operations, in four classes by the kind of
// collection they take: arrays, lists, any enumerable collection and dictionaries.
#pragma once

#include "foundation/utilities/ArrayExtensions.h"
#include "foundation/utilities/DictionaryExtensions.h"
#include "foundation/utilities/ICollectionExtensions.h"
#include "foundation/utilities/ListExtensions.h"
