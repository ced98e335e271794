// Feeds arbitrary bytes to the save reader (and, as text, to the save-text decoder). The reader takes
// input from other machines: whatever the bytes, it must either return a tree or raise its format
// error - no crash, no leak, no hang, no runaway allocation. A tree it returns must survive being
// written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/Base64.h"
#include "foundation/StorageFormatException.h"
#include "foundation/StorageReader.h"
#include "foundation/StorageWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    try {
        kor::StorageValue tree = kor::StorageReader::Decode(bytes);
        std::vector<std::uint8_t> again = kor::StorageWriter::Encode(tree);
        if (!(kor::StorageReader::Decode(again) == tree)) __builtin_trap();
    } catch (const kor::StorageFormatException&) {
    }
    // The save-text path: Base64 first, then the same reader.
    std::vector<std::uint8_t> decoded;
    if (kor::Base64::TryDecode(std::string_view(reinterpret_cast<const char*>(data), size), decoded)) {
        try {
            (void)kor::StorageReader::Decode(decoded);
        } catch (const kor::StorageFormatException&) {
        }
    }
    return 0;
}
