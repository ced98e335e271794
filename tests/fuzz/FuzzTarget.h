// The fuzz targets: one entry point per parser that takes outside input. The libFuzzer executables
// call one each; the regression test replays every stored input of every target through the same
// entry points in the normal build. An entry point returns normally for any input that the parser
// accepts or rejects in its documented way and throws FuzzFailure when an invariant breaks.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kor::fuzz {

struct FuzzTarget {
    // The folder name of its inputs: tests/fuzz/corpus/<Name>/ and tests/fuzz/regressions/<Name>/.
    std::string_view Name;
    void (*Run)(std::span<const std::uint8_t> data);
};

// The save reader and the save-text decoder.
void RunStorageReader(std::span<const std::uint8_t> data);
// The configuration text parser, the property dictionary and the typed reads of property objects.
void RunConfigurationParser(std::span<const std::uint8_t> data);
// The text forms of Currency and Currencies.
void RunCurrencyParser(std::span<const std::uint8_t> data);
// The translation text loader (and the formats its values are used as).
void RunTranslationParser(std::span<const std::uint8_t> data);

// The island layout reader.
void RunIslandLayoutReader(std::span<const std::uint8_t> data);
// Loading a grid from a save tree (the player's own and a visited player's).
void RunGridLoader(std::span<const std::uint8_t> data);

// Every target, in a fixed order.
std::span<const FuzzTarget> FuzzTargets();

}  // namespace kor::fuzz
