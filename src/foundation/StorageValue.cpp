/*
 * Gives the out-of-line part of the save tree's value type: naming kinds, making empty nodes,
 * reaching the node inside a value, printing, and comparing. Most functions branch on Kind(),
 * which reports own and shared strings as one kind, so string code here goes through TextView and
 * works for both forms. Comparison recurses: a container compares its elements with the same
 * operator that compared the container. Only OwnSharedText changes a value, replacing its
 * representation while the text stays equal.
 */
#include "foundation/StorageValue.h"

#include <charconv>
#include <cmath>

#include "foundation/StorageList.h"
#include "foundation/StorageMap.h"

namespace kor {

// The switch has no default; a number cast to the enum that matches no enumerator falls through to
// "unknown".
const char* KindName(StorageKind kind) {
    switch (kind) {
        case StorageKind::Null: return "null";
        case StorageKind::Dictionary: return "dictionary";
        case StorageKind::List: return "list";
        case StorageKind::Array: return "array";
        case StorageKind::String: return "string";
        case StorageKind::Bool: return "bool";
        case StorageKind::Char: return "char";
        case StorageKind::Float: return "float";
        case StorageKind::Double: return "double";
        case StorageKind::SByte: return "sbyte";
        case StorageKind::Byte: return "byte";
        case StorageKind::Short: return "short";
        case StorageKind::UShort: return "ushort";
        case StorageKind::Int: return "int";
        case StorageKind::UInt: return "uint";
        case StorageKind::Long: return "long";
        case StorageKind::ULong: return "ulong";
        case StorageKind::Decimal: return "decimal";
    }
    return "unknown";
}

StorageValue StorageValue::NewDictionary() { return StorageValue(std::make_shared<StorageMap>()); }
StorageValue StorageValue::NewList() { return StorageValue(std::make_shared<StorageList>()); }
StorageValue StorageValue::NewArray() { return StorageValue(std::make_shared<StorageArray>()); }

// The pointer is borrowed: it stays valid only while some value or shared_ptr still holds the
// node.
StorageMap* StorageValue::AsDictionary() const {
    const auto* node = std::get_if<StorageMapPtr>(&_value);
    return node ? node->get() : nullptr;
}
StorageList* StorageValue::AsList() const {
    const auto* node = std::get_if<StorageListPtr>(&_value);
    return node ? node->get() : nullptr;
}
StorageArray* StorageValue::AsArray() const {
    const auto* node = std::get_if<StorageArrayPtr>(&_value);
    return node ? node->get() : nullptr;
}

// Works on a const value because _value is mutable. The value must hold a shared text, or std::get
// throws; OwnText checks that first. Views taken earlier through TextView must not be used
// afterwards, as their block may be gone.
void StorageValue::OwnSharedText() const {
    // The copy is made before the shared text is released (which may free its block).
    std::string own(std::get<StorageSharedText>(_value).View());
    _value = std::move(own);
}

namespace {

template <class T>
std::string Digits(T value) {
    // 64 characters hold the longest results, 20 for a 64-bit integer and 24 for a shortest
    // double, so the error code is not examined. to_chars writes no terminator; the end comes from
    // result.ptr.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return Digits(value);  // shortest text that reads back as the same number
}

// Plain == is false for NaN against itself, which would make an unchanged tree unequal to its
// copy. Zero and negative zero still count as equal.
template <class F>
bool SameFloat(F a, F b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <class Sequence>
bool SameSequence(const Sequence* a, const Sequence* b) {
    // One shared node needs no walk through its contents.
    if (a == b) return true;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i)
        if (!((*a)[i] == (*b)[i])) return false;
    return true;
}

}  // namespace

std::string StorageValue::ToString() const {
    switch (Kind()) {
        case StorageKind::Null: return {};
        case StorageKind::Dictionary:
        case StorageKind::List:
        case StorageKind::Array: return KindName();
        case StorageKind::String: return std::string(TextView());
        case StorageKind::Bool: return std::get<bool>(_value) ? "True" : "False";
        // Prints the code unit as a number, not the character: u'A' gives "65".
        case StorageKind::Char: return Digits(static_cast<unsigned>(std::get<char16_t>(_value)));
        case StorageKind::Float: return FloatText(std::get<float>(_value));
        case StorageKind::Double: return FloatText(std::get<double>(_value));
        case StorageKind::SByte: return Digits(static_cast<int>(std::get<std::int8_t>(_value)));
        case StorageKind::Byte: return Digits(static_cast<unsigned>(std::get<std::uint8_t>(_value)));
        case StorageKind::Short: return Digits(std::get<std::int16_t>(_value));
        case StorageKind::UShort: return Digits(std::get<std::uint16_t>(_value));
        case StorageKind::Int: return Digits(std::get<std::int32_t>(_value));
        case StorageKind::UInt: return Digits(std::get<std::uint32_t>(_value));
        case StorageKind::Long: return Digits(std::get<std::int64_t>(_value));
        case StorageKind::ULong: return Digits(std::get<std::uint64_t>(_value));
        case StorageKind::Decimal: return std::get<Decimal>(_value).ToString();
    }
    return {};
}

bool operator==(const StorageValue& a, const StorageValue& b) {
    // No numeric conversion takes place: an int 1 and a long 1 differ. Past this line both sides
    // have the same kind, so the std::get calls below cannot throw.
    if (a.Kind() != b.Kind()) return false;
    switch (a.Kind()) {
        case StorageKind::Null: return true;
        case StorageKind::Dictionary: {
            const StorageMap* x = a.AsDictionary();
            const StorageMap* y = b.AsDictionary();
            return x == y || *x == *y;
        }
        // Comparing the variants would call an own and a shared copy of "abc" different, since
        // they are different alternatives. The views compare the bytes and leave shared texts
        // shared.
        case StorageKind::String: return a.TextView() == b.TextView();
        case StorageKind::List: return SameSequence(a.AsList(), b.AsList());
        case StorageKind::Array: return SameSequence(a.AsArray(), b.AsArray());
        case StorageKind::Float: return SameFloat(std::get<float>(a._value), std::get<float>(b._value));
        case StorageKind::Double: return SameFloat(std::get<double>(a._value), std::get<double>(b._value));
        // Bool, char, the integers and decimals: one alternative per kind, so the variant's own
        // comparison suffices.
        default: return a._value == b._value;
    }
}

}  // namespace kor
