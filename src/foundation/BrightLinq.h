// The game's own small library of generic collection operations, in four classes by the kind of
// collection they take: arrays, lists, any enumerable collection and dictionaries.
#pragma once

#include "foundation/ArrayExtensions.h"
#include "foundation/DictionaryExtensions.h"
#include "foundation/ICollectionExtensions.h"
#include "foundation/ListExtensions.h"
