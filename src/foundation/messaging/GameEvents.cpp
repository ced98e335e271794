/*
 * Keeps the dispatcher in a function-local static, which all the header's templates share.
 */
#include "foundation/messaging/GameEvents.h"

namespace kor {

EventDispatcher& GameEvents::Dispatcher() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

}  // namespace kor
