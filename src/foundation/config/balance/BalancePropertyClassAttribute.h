// Balance annotation of a property class: which configuration objects the class reads, either the
// one object of a base key (IsBaseKey) or every object whose "type" entry equals Key.
#pragma once

#include <string_view>

namespace kor {

struct BalancePropertyClassAttribute {
    std::string_view Key;
    bool IsBaseKey = false;
};

}  // namespace kor
