/*
 * Pairs each input folder name with its entry point in one constant table.
 */
#include "fuzz/FuzzTarget.h"

namespace kor::fuzz {

std::span<const FuzzTarget> FuzzTargets() {
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr FuzzTarget targets[] = {
        {"storage_reader", &RunStorageReader},
        {"configuration_parser", &RunConfigurationParser},
        {"currency_parser", &RunCurrencyParser},
        {"translation_parser", &RunTranslationParser},
        {"island_layout_reader", &RunIslandLayoutReader},
        {"grid_loader", &RunGridLoader},
    };
    return targets;
}

}  // namespace kor::fuzz
