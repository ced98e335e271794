// What the balance checks need to know of each parse type a balance annotation can name: its name,
// the value type the typed reads produce for it, whether a text parses as it, the element count
// and order of a list, and a sample text that parses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "foundation/config/balance/PropertyParseType.h"

namespace kor::testing {

// Every parse type but None.
const std::vector<PropertyParseType>& AllParseTypes();

// The name the typed reads report for the type ("Int32", "List<Decimal>"); "None" for None.
std::string ParseTypeName(PropertyParseType type);
// The value type GetProperty reads for it; typeid(void) for None.
const std::type_info& ParseTypeValueType(PropertyParseType type);
bool IsListParseType(PropertyParseType type);

// The description of the failure when the text does not parse as the type; none when it does.
std::optional<std::string> ParseFailure(PropertyParseType type, std::string_view text);
// The number of elements (inner lists for a nested list) of a list text; none when the type is no
// list or the text does not parse.
std::optional<std::size_t> ElementCount(PropertyParseType type, std::string_view text);

// The order of a list of numbers.
struct ListOrder {
    // The text parses as a list of numbers.
    bool Orderable = false;
    // The first element out of the order asked for, or none.
    std::optional<std::size_t> FirstOutOfOrder;
    std::vector<std::string> Elements;
};
ListOrder CheckListOrder(PropertyParseType type, std::string_view text, bool ascending);

// A text that parses as the type (a list with an even number of elements).
std::string_view SampleText(PropertyParseType type);

}  // namespace kor::testing
