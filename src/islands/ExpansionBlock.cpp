#include "islands/ExpansionBlock.h"

#include <utility>

namespace kor {

ExpansionBlock::ExpansionBlock(StorageDictionary storage, GridIndex index, GridSize size)
    : _storage(std::move(storage)),
      _u(index.u),
      _v(index.v),
      _origin(index.u * size.u, index.v * size.v),
      _size(size) {}

}  // namespace kor
