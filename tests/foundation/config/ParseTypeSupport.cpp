/*
 * Answers questions about a parse type known only at run time by turning it into a C++ type. Visit
 * maps the enum value to a type tag, and most of the functions pass it a generic lambda that is
 * compiled once for each type. The functions that take a text run it through BaseProperties::Parse
 * and turn an exception into a result, so bad text does not throw at the caller. A new parse type
 * needs a case in Visit and one in SampleText, and must lie within the range AllParseTypes walks.
 */
#include "foundation/config/ParseTypeSupport.h"

#include <cstdint>
#include <exception>
#include <sstream>
#include <type_traits>

#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "foundation/values/Decimal.h"
#include "foundation/config/BaseProperties.h"

namespace kor::testing {

namespace {

// Tells lists from other types. A nested list counts as well, since its element type may itself be
// a vector.
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

// Calls visit with std::type_identity of the value type of the parse type (void for None).
template <class Visitor>
decltype(auto) Visit(PropertyParseType type, Visitor&& visit) {
    using P = PropertyParseType;
    // The return type is deduced from all the returns together, so a visitor must give the same
    // type for every tag; lambdas whose branches differ spell theirs out. There is no default
    // label, so a compiler that warns about unhandled enumerators can name a forgotten one.
    switch (type) {
        case P::Boolean: return visit(std::type_identity<bool>{});
        case P::Int32: return visit(std::type_identity<std::int32_t>{});
        case P::Int64: return visit(std::type_identity<std::int64_t>{});
        case P::Double: return visit(std::type_identity<double>{});
        case P::Single: return visit(std::type_identity<float>{});
        case P::Decimal: return visit(std::type_identity<Decimal>{});
        case P::String: return visit(std::type_identity<std::string>{});
        case P::Currencies: return visit(std::type_identity<Currencies>{});
        case P::Currency: return visit(std::type_identity<Currency>{});
        case P::StringList: return visit(std::type_identity<std::vector<std::string>>{});
        case P::Int32List: return visit(std::type_identity<std::vector<std::int32_t>>{});
        case P::Int64List: return visit(std::type_identity<std::vector<std::int64_t>>{});
        case P::DoubleList: return visit(std::type_identity<std::vector<double>>{});
        case P::SingleList: return visit(std::type_identity<std::vector<float>>{});
        case P::DecimalList: return visit(std::type_identity<std::vector<Decimal>>{});
        case P::CurrenciesList: return visit(std::type_identity<std::vector<Currencies>>{});
        case P::CurrencyList: return visit(std::type_identity<std::vector<Currency>>{});
        case P::StringNestedList: return visit(std::type_identity<std::vector<std::vector<std::string>>>{});
        case P::Int32NestedList: return visit(std::type_identity<std::vector<std::vector<std::int32_t>>>{});
        case P::Int64NestedList: return visit(std::type_identity<std::vector<std::vector<std::int64_t>>>{});
        case P::DoubleNestedList: return visit(std::type_identity<std::vector<std::vector<double>>>{});
        case P::SingleNestedList: return visit(std::type_identity<std::vector<std::vector<float>>>{});
        case P::DecimalNestedList: return visit(std::type_identity<std::vector<std::vector<Decimal>>>{});
        case P::None: break;
    }
    // Reached for None and for a number that matches no enumerator, so visitors must cope with
    // void.
    return visit(std::type_identity<void>{});
}

template <class T>
std::string ToText(const T& value) {
    // Decimal supplies its own text; the other number types go through a stream. These texts are
    // for showing only, as the order check compares the parsed values.
    if constexpr (std::is_same_v<T, Decimal>) {
        return value.ToString();
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace

const std::vector<PropertyParseType>& AllParseTypes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<PropertyParseType> all = [] {
        std::vector<PropertyParseType> types;
        // Walks the numbers between the two ends, so the enumerators must be consecutive. A type
        // added after DecimalNestedList would be left out until this bound moves.
        for (int i = static_cast<int>(PropertyParseType::Boolean); i <= static_cast<int>(PropertyParseType::DecimalNestedList);
             ++i)
            types.push_back(static_cast<PropertyParseType>(i));
        return types;
    }();
    return all;
}

std::string ParseTypeName(PropertyParseType type) {
    // The return type is written out because one branch gives a literal and the other whatever
    // Name returns.
    return Visit(type, []<class T>(std::type_identity<T>) -> std::string {
        if constexpr (std::is_void_v<T>) return "None";
        else return PropertyType<T>::Name();
    });
}

const std::type_info& ParseTypeValueType(PropertyParseType type) {
    // The explicit reference matters: a plain deduced return would try to copy the type_info,
    // which cannot be copied.
    return Visit(type, []<class T>(std::type_identity<T>) -> const std::type_info& { return typeid(T); });
}

bool IsListParseType(PropertyParseType type) {
    return Visit(type, []<class T>(std::type_identity<T>) { return IsVector<T>::value; });
}

std::optional<std::string> ParseFailure(PropertyParseType type, std::string_view text) {
    return Visit(type, [text]<class T>(std::type_identity<T>) -> std::optional<std::string> {
        // Decided at compile time, so Parse is not instantiated for void.
        if constexpr (std::is_void_v<T>) {
            return std::string("no parse type is declared");
        } else {
            try {
                (void)BaseProperties::Parse<T>(text);
                // An empty result means success here; a caller that tests for a value is testing
                // for failure.
                return std::nullopt;
            } catch (const std::exception& error) {
                // Copied into a string because the exception object may be gone once the handler
                // ends.
                return std::string(error.what());
            }
        }
    });
}

std::optional<std::size_t> ElementCount(PropertyParseType type, std::string_view text) {
    return Visit(type, [text]<class T>(std::type_identity<T>) -> std::optional<std::size_t> {
        if constexpr (IsVector<T>::value) {
            try {
                // Counts the outer level only: "[1,2|3,4]" as a nested list has 2 elements, not 4.
                return BaseProperties::Parse<T>(text).size();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    });
}

ListOrder CheckListOrder(PropertyParseType type, std::string_view text, bool ascending) {
    return Visit(type, [text, ascending]<class T>(std::type_identity<T>) {
        ListOrder order;
        if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            // Lists of strings or currencies and nested lists drop out here and return the
            // default, which is not orderable.
            if constexpr (std::is_arithmetic_v<E> || std::is_same_v<E, Decimal>) {
                T list;
                try {
                    list = BaseProperties::Parse<T>(text);
                } catch (const std::exception&) {
                    // Orderable is still false at this point, so a text that fails to parse looks
                    // the same as a type that has no order.
                    return order;
                }
                order.Orderable = true;
                // Filled in list order, so FirstOutOfOrder can be used as an index into Elements.
                for (const E& element : list) order.Elements.push_back(ToText(element));
                // Compares neighbours and stops at the first break, giving the index of the later
                // one: ascending, "[1,3,2]" gives 2. Equal neighbours pass in both directions, as
                // only a strict step the wrong way counts.
                for (std::size_t i = 1; i < list.size() && !order.FirstOutOfOrder; ++i)
                    if (ascending ? list[i] < list[i - 1] : list[i - 1] < list[i]) order.FirstOutOfOrder = i;
            }
        }
        return order;
    });
}

std::string_view SampleText(PropertyParseType type) {
    using P = PropertyParseType;
    switch (type) {
        case P::Boolean: return "true";
        case P::Int32:
        case P::Int64:
        case P::Double:
        case P::Single:
        case P::Decimal: return "1";
        case P::String: return "sample";
        case P::Currencies:
        case P::Currency: return "Cash,1";
        case P::StringList: return "[Cash,1]";
        case P::Int32List:
        case P::Int64List:
        case P::DoubleList:
        case P::SingleList:
        case P::DecimalList: return "[1,2]";
        case P::CurrenciesList:
        // The comma is taken within each currency, so the bar has to separate the two.
        case P::CurrencyList: return "[Cash,1|Gold,2]";
        case P::StringNestedList: return "[a,b|c,d]";
        case P::Int32NestedList:
        case P::Int64NestedList:
        case P::DoubleNestedList:
        case P::SingleNestedList:
        case P::DecimalNestedList: return "[1,2|3,4]";
        case P::None: break;
    }
    // Reached for None, which has no text that parses.
    return "";
}

}  // namespace kor::testing
