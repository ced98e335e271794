/*
 * Composes the message from the type name when constructed, and unpacks the stored cause only when
 * its message is requested.
 */
#include "foundation/storage/CaughtException.h"

namespace kor {

CaughtException::CaughtException(std::string_view typeName, std::exception_ptr cause)
    : std::runtime_error("SerializeObject exception of object of type " + std::string(typeName)),
      _cause(std::move(cause)) {}

std::string CaughtException::CauseMessage() const {
    if (!_cause) return {};
    try {
        // An exception_ptr can only be inspected by rethrowing it.
        std::rethrow_exception(_cause);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace kor
