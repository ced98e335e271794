// The kinds of ad to cache, by the number of rewarded videos completed today (configuration object
// "adSequence"): entry 0 before the first, entry 1 after one, and the last entry for every later count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"
#include "store/AdSequenceType.h"

namespace kor {

class AdSequenceProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "adSequence";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "sequence", .ParseType = PropertyParseType::StringList},
    };

    // "sequence": names (case ignored); an entry that is no kind, or Unknown, is warned about
    // ("Invalid value for AdSequenceType: {entry}. This value is ignored") and skipped.
    AdSequenceProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    const std::vector<AdSequenceType>& AdSequence() const { return _adSequence; }
    // The entry at index; the last entry beyond the list; Unknown for an empty list.
    AdSequenceType GetAdSequenceType(std::int32_t index) const;

private:
    std::vector<AdSequenceType> _adSequence;
};

}  // namespace kor
