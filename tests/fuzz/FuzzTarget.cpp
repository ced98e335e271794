#include "fuzz/FuzzTarget.h"

namespace kor::fuzz {

std::span<const FuzzTarget> FuzzTargets() {
    static constexpr FuzzTarget targets[] = {
        {"storage_reader", &RunStorageReader},
        {"configuration_parser", &RunConfigurationParser},
        {"currency_parser", &RunCurrencyParser},
        {"translation_parser", &RunTranslationParser},
    };
    return targets;
}

}  // namespace kor::fuzz
