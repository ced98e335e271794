// msgpack-cxx's encoder and decoder as the storage benchmarks' reference, compiled in a file of
// their own: in the benchmarks' file, how much of msgpack the compiler inlined changed with the
// code around it (one more caller of its encoder made it call out for every write it makes).
#pragma once

#include <cstddef>
#include <msgpack.hpp>

namespace engine::bench {

// Encodes the object into the buffer.
void MsgpackEncode(const msgpack::object& object, msgpack::sbuffer& buffer);
// Decodes the bytes into objects of the handle's zone.
msgpack::object_handle MsgpackDecode(const char* bytes, std::size_t size);

}  // namespace engine::bench
