/*
 * Emits the single instantiation that Game.h declares as extern.
 */
#include "model/Game.h"

namespace kor {

template class BasicGame<GameManagerTypes, GameServer>;

}  // namespace kor
