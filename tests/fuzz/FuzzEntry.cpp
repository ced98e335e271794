// The libFuzzer entry of one fuzz executable; KOR5_FUZZ_ENTRY names the target it runs (set by
// tests/fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "fuzz/FuzzTarget.h"

#ifndef KOR5_FUZZ_ENTRY
#error "KOR5_FUZZ_ENTRY must name the fuzz target's entry point"
#endif

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Rejected inputs log their errors; millions of lines on the console would only slow the run.
    engine::Log::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KOR5_FUZZ_ENTRY(std::span<const std::uint8_t>(data, size));
    return 0;
}
