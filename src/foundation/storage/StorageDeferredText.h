// A long text that an encoding run left out of its output: the output holds the text's tag and
// length at Offset, and the text's bytes belong right after them. A save of a late game is mostly a
// few long texts (the visited players' islands); leaving them out keeps their copy off the main
// thread, and the save worker puts them in (StorageWriter::Splice) before it writes the file. The
// text is shared and read-only, so the main thread may drop or replace its value meanwhile.
#pragma once

#include <cstddef>

#include "foundation/storage/StorageSharedText.h"

namespace kor {

struct StorageDeferredText {
    std::size_t Offset = 0;
    StorageSharedText Text;
};

}  // namespace kor
