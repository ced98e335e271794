// One storable value of the save tree: null, a dictionary, a list, an array, a string, or one scalar
// of an exact kind (bool, char, float, double, signed and unsigned integers of 8 to 64 bits, decimal).
// The kind is part of the value: an int stays an int through a save and back, and nothing widens.
// Dictionaries, lists and arrays are shared nodes (held by shared_ptr): copying a value copies the
// reference, so two holders see the same node, as every view of the save tree must.
// A long string that the reader decoded may still share its bytes with the rest of its save
// (StorageSharedText); it is a string like any other and becomes an own std::string when first
// read through AsString, TryGet<std::string> or Raw. Like the rest of the save tree, values are
// used from one thread at a time: that first read changes the value's inside.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundation/Decimal.h"
#include "foundation/StorageSharedText.h"

namespace kor {

class StorageMap;
class StorageList;
class StorageArray;
using StorageMapPtr = std::shared_ptr<StorageMap>;
using StorageListPtr = std::shared_ptr<StorageList>;
using StorageArrayPtr = std::shared_ptr<StorageArray>;

// In the order of the alternatives of StorageValue.
enum class StorageKind : std::uint8_t {
    Null = 0,
    Dictionary,
    List,
    Array,
    String,
    Bool,
    Char,
    Float,
    Double,
    SByte,
    Byte,
    Short,
    UShort,
    Int,
    UInt,
    Long,
    ULong,
    Decimal,
};

// "null", "dictionary", "list", "array", "string", "bool", "char", "float", "double", "sbyte", "byte",
// "short", "ushort", "int", "uint", "long", "ulong", "decimal": the names used in error messages.
const char* KindName(StorageKind kind);

class StorageValue {
public:
    // The alternatives up to Decimal are in the order of StorageKind; the shared text comes last
    // and is a string too.
    using Variant = std::variant<std::monostate, StorageMapPtr, StorageListPtr, StorageArrayPtr, std::string, bool,
                                 char16_t, float, double, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, Decimal,
                                 StorageSharedText>;

    StorageValue() = default;
    StorageValue(std::nullptr_t) {}  // NOLINT: null converts, like a null reference
    // A null node pointer is the null value.
    StorageValue(StorageMapPtr value) { SetNode(std::move(value)); }    // NOLINT
    StorageValue(StorageListPtr value) { SetNode(std::move(value)); }   // NOLINT
    StorageValue(StorageArrayPtr value) { SetNode(std::move(value)); }  // NOLINT
    StorageValue(std::string value) : _value(std::move(value)) {}     // NOLINT
    StorageValue(std::string_view value) : _value(std::string(value)) {}  // NOLINT
    StorageValue(const char* value) {  // NOLINT: a null pointer is the null value
        if (value != nullptr) _value = std::string(value);
    }
    StorageValue(bool value) : _value(value) {}            // NOLINT
    StorageValue(char16_t value) : _value(value) {}        // NOLINT
    StorageValue(float value) : _value(value) {}           // NOLINT
    StorageValue(double value) : _value(value) {}          // NOLINT
    StorageValue(std::int8_t value) : _value(value) {}     // NOLINT
    StorageValue(std::uint8_t value) : _value(value) {}    // NOLINT
    StorageValue(std::int16_t value) : _value(value) {}    // NOLINT
    StorageValue(std::uint16_t value) : _value(value) {}   // NOLINT
    StorageValue(std::int32_t value) : _value(value) {}    // NOLINT
    StorageValue(std::uint32_t value) : _value(value) {}   // NOLINT
    StorageValue(std::int64_t value) : _value(value) {}    // NOLINT
    StorageValue(std::uint64_t value) : _value(value) {}   // NOLINT
    StorageValue(const Decimal& value) : _value(value) {}  // NOLINT
    // Every other type (char, long long, ...) must be converted to one of the exact kinds first.
    template <class T>
    StorageValue(T) = delete;

    // New empty nodes.
    static StorageValue NewDictionary();
    static StorageValue NewList();
    static StorageValue NewArray();

    StorageKind Kind() const {
        std::size_t index = _value.index();
        return index == SharedTextIndex ? StorageKind::String : static_cast<StorageKind>(index);
    }
    const char* KindName() const { return kor::KindName(Kind()); }
    bool IsNull() const { return _value.index() == 0; }

    // Exact-kind access: T is one of the alternatives (StorageMapPtr for a dictionary, ...).
    template <class T>
    bool Is() const {
        if constexpr (std::is_same_v<T, std::string>)
            return Kind() == StorageKind::String;
        else
            return std::holds_alternative<T>(_value);
    }
    template <class T>
    const T* TryGet() const {
        if constexpr (std::is_same_v<T, std::string>) OwnText();
        return std::get_if<T>(&_value);
    }
    template <class T>
    T* TryGet() {
        if constexpr (std::is_same_v<T, std::string>) OwnText();
        return std::get_if<T>(&_value);
    }

    // The node behind a dictionary, list or array value; null for any other kind.
    StorageMap* AsDictionary() const;
    StorageList* AsList() const;
    StorageArray* AsArray() const;
    const std::string* AsString() const {
        OwnText();
        return std::get_if<std::string>(&_value);
    }

    // The variant itself; a string is always a std::string here.
    const Variant& Raw() const {
        OwnText();
        return _value;
    }
    Variant& Raw() {
        OwnText();
        return _value;
    }

    // Invariant text of the value for messages: numbers as digits ("13", "2.5", "1.50"), strings as
    // they are, "True"/"False", the empty text for null, the kind name for dictionaries and lists.
    std::string ToString() const;

    // Value equality: the same kind and an equal value; nodes compare by content (a dictionary's
    // entries in any order). Decimals compare by value (2.50 == 2.5); NaN equals NaN.
    friend bool operator==(const StorageValue& a, const StorageValue& b);

    // A value about to be dropped hands its shared text's reference (if it holds one) to the batch.
    void GiveTextTo(StorageSharedText::ReleaseBatch& batch) noexcept {
        if (_value.index() == SharedTextIndex) batch.Add(*std::get_if<StorageSharedText>(&_value));
    }

private:
    friend class StorageReader;
    friend class StorageWriter;

    static constexpr std::size_t SharedTextIndex = std::variant_size_v<Variant> - 1;

    template <class P>
    void SetNode(P node) {
        if (node) _value = std::move(node);
    }

    // A string's text without copying it (either form); empty for other kinds.
    std::string_view TextView() const {
        if (const auto* own = std::get_if<std::string>(&_value)) return *own;
        if (const auto* shared = std::get_if<StorageSharedText>(&_value)) return shared->View();
        return {};
    }

    // Turns a shared text into an own std::string (the value stays the same string).
    void OwnText() const {
        if (_value.index() == SharedTextIndex) OwnSharedText();
    }
    void OwnSharedText() const;

    mutable Variant _value;
};

// The kind that stores a C++ type, for the types the save tree holds exactly.
template <class T>
struct StorageKindOf;
template <> struct StorageKindOf<StorageMapPtr> : std::integral_constant<StorageKind, StorageKind::Dictionary> {};
template <> struct StorageKindOf<StorageListPtr> : std::integral_constant<StorageKind, StorageKind::List> {};
template <> struct StorageKindOf<StorageArrayPtr> : std::integral_constant<StorageKind, StorageKind::Array> {};
template <> struct StorageKindOf<std::string> : std::integral_constant<StorageKind, StorageKind::String> {};
template <> struct StorageKindOf<bool> : std::integral_constant<StorageKind, StorageKind::Bool> {};
template <> struct StorageKindOf<char16_t> : std::integral_constant<StorageKind, StorageKind::Char> {};
template <> struct StorageKindOf<float> : std::integral_constant<StorageKind, StorageKind::Float> {};
template <> struct StorageKindOf<double> : std::integral_constant<StorageKind, StorageKind::Double> {};
template <> struct StorageKindOf<std::int8_t> : std::integral_constant<StorageKind, StorageKind::SByte> {};
template <> struct StorageKindOf<std::uint8_t> : std::integral_constant<StorageKind, StorageKind::Byte> {};
template <> struct StorageKindOf<std::int16_t> : std::integral_constant<StorageKind, StorageKind::Short> {};
template <> struct StorageKindOf<std::uint16_t> : std::integral_constant<StorageKind, StorageKind::UShort> {};
template <> struct StorageKindOf<std::int32_t> : std::integral_constant<StorageKind, StorageKind::Int> {};
template <> struct StorageKindOf<std::uint32_t> : std::integral_constant<StorageKind, StorageKind::UInt> {};
template <> struct StorageKindOf<std::int64_t> : std::integral_constant<StorageKind, StorageKind::Long> {};
template <> struct StorageKindOf<std::uint64_t> : std::integral_constant<StorageKind, StorageKind::ULong> {};
template <> struct StorageKindOf<Decimal> : std::integral_constant<StorageKind, StorageKind::Decimal> {};

template <class T>
concept ExactStorable = requires { StorageKindOf<T>::value; };

}  // namespace kor
