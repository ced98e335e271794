/*
 * Out-of-line wrappers over msgpack's pack and unpack.
 */
#include "MsgpackReference.h"

namespace engine::bench {

// Appends after any bytes already in the buffer.
void MsgpackEncode(const msgpack::object& object, msgpack::sbuffer& buffer) { msgpack::pack(buffer, object); }

// Throws on truncated or malformed bytes.
msgpack::object_handle MsgpackDecode(const char* bytes, std::size_t size) { return msgpack::unpack(bytes, size); }

}  // namespace engine::bench
