// The value types a balance annotation can name as the type a key's text is parsed as: the types
// the typed reads of the property objects support, lists and nested lists included. None leaves
// the type to the balance tool.
#pragma once

namespace kor {

enum class PropertyParseType {
    None,
    Boolean,
    Int32,
    Int64,
    Double,
    Single,
    Decimal,
    String,
    Currencies,
    Currency,
    StringList,
    Int32List,
    Int64List,
    DoubleList,
    SingleList,
    DecimalList,
    CurrenciesList,
    CurrencyList,
    StringNestedList,
    Int32NestedList,
    Int64NestedList,
    DoubleNestedList,
    SingleNestedList,
    DecimalNestedList,
};

}  // namespace kor
