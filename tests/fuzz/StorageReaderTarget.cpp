// The save reader takes input from other machines (cloud saves, the publisher's server, other
// players' islands): whatever the bytes, it must either return a tree or raise its format error -
// no crash, no leak, no hang, no runaway allocation. A tree it returns must be one the writer can
// write, and writing and reading it again must give the same tree and the same bytes again.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/values/Base64.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageFormatException.h"
#include "foundation/storage/StorageReader.h"
#include "foundation/storage/StorageWriter.h"
#include "fuzz/FuzzFailure.h"
#include "fuzz/FuzzTarget.h"

namespace kor::fuzz {

namespace {

// Decoding either gives a tree or a StorageFormatException; anything else escapes as a fault.
std::optional<StorageValue> TryDecode(std::span<const std::uint8_t> bytes) {
    try {
        return StorageReader::Decode(bytes);
    } catch (const StorageFormatException&) {
        return std::nullopt;
    }
}

void CheckRoundTrip(const StorageValue& tree) {
    // No catch here: the writer must accept every tree the reader produced.
    std::vector<std::uint8_t> written = StorageWriter::Encode(tree);
    StorageValue reread = StorageReader::Decode(written);
    Require(reread == tree, "a decoded tree changed when written and read again");
    Require(StorageWriter::Encode(reread) == written, "writing the same tree twice gave different bytes");
}

}  // namespace

void RunStorageReader(std::span<const std::uint8_t> data) {
    if (std::optional<StorageValue> tree = TryDecode(data)) CheckRoundTrip(*tree);

    // The save-text path: Base64 first, then the same reader, then the root-must-be-a-dictionary rule.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::vector<std::uint8_t> decoded;
    if (Base64::TryDecode(text, decoded)) {
        if (std::optional<StorageValue> tree = TryDecode(decoded)) CheckRoundTrip(*tree);
    }
    StorageMapPtr dictionary;
    bool rejected = false;
    try {
        dictionary = Storage::StringToDict(text);
    } catch (const StorageFormatException&) {
        rejected = true;
    }
    if (dictionary) {
        std::string again = Storage::DictToString(dictionary);
        Require(*Storage::StringToDict(again) == *dictionary, "a save text's dictionary changed on a round trip");
    }
    // The controller's conversion never fails: a bad text gives an empty dictionary.
    StorageDictionary converted = StorageController::StringToStorage(text);
    if (rejected) Require(converted.InternalDictionary()->Empty(), "a rejected save text gave a non-empty dictionary");
}

}  // namespace kor::fuzz
