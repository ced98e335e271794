/*
 * Chooses the log behind the facade; a separate flag tells a null replacement from no replacement
 * at all.
 */
#include "publisher/helper/logger.h"

#include "publisher/helper/LoggerManager.h"

namespace kor::SDKHelp {

ILog* logger::log() { return _replaced ? _replacement : &LoggerManager::GetInstance(); }

void logger::SetLog(ILog* ilog) {
    _replaced = true;
    _replacement = ilog;
}

void logger::ResetLog() {
    _replaced = false;
    _replacement = nullptr;
}

}  // namespace kor::SDKHelp
