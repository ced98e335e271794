// One storable value of the save tree: null, a dictionary, a list, an array, a string, or one scalar
// of an exact kind (bool, char, float, double, signed and unsigned integers of 8 to 64 bits, decimal).
// The kind is part of the value: an int stays an int through a save and back, and nothing widens.
// Dictionaries, lists and arrays are shared nodes (held by shared_ptr): copying a value copies the
// reference, so two holders see the same node, as every view of the save tree must.
// A value is 24 bytes: a save tree holds tens of thousands of them, and both the writer and the
// reader stream through them. A short string lives inside the value; a long string that the reader
// decoded, or that a background save handed to the save worker, shares its read-only bytes
// (StorageSharedText); any other lives in a std::string of its own. It is a string like any other whatever its form: Text() and
// TryCopy read it as it is, and AsString / TryGet<std::string> hand out a std::string, which the
// value makes for itself the first time. Like the rest of the save tree, values are used from one
// thread at a time: that first read changes the value's inside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/values/Decimal.h"
#include "foundation/storage/StorageHash.h"
#include "foundation/storage/StorageSharedText.h"

namespace kor {

class StorageMap;
class StorageList;
class StorageArray;
using StorageMapPtr = std::shared_ptr<StorageMap>;
using StorageListPtr = std::shared_ptr<StorageList>;
using StorageArrayPtr = std::shared_ptr<StorageArray>;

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

class StorageValue {
public:
    // Strings of up to this many bytes live inside the value itself.
    static constexpr std::size_t InlineTextCapacity = 16;

    StorageValue() noexcept {}
    StorageValue(std::nullptr_t) noexcept {}  // NOLINT: null converts, like a null reference
    // A null node pointer is the null value.
    StorageValue(StorageMapPtr value) noexcept { SetNode(_payload.map, StorageKind::Dictionary, std::move(value)); }  // NOLINT
    StorageValue(StorageListPtr value) noexcept { SetNode(_payload.list, StorageKind::List, std::move(value)); }     // NOLINT
    StorageValue(StorageArrayPtr value) noexcept { SetNode(_payload.array, StorageKind::Array, std::move(value)); }  // NOLINT
    StorageValue(std::string value);                                                                     // NOLINT
    StorageValue(std::string_view value);                                                                // NOLINT
    StorageValue(const char* value) {  // NOLINT: a null pointer is the null value
        if (value != nullptr) SetText(std::string_view(value));
    }
    StorageValue(bool value) noexcept { Place(_payload.boolean, StorageKind::Bool, value); }                     // NOLINT
    StorageValue(char16_t value) noexcept { Place(_payload.character, StorageKind::Char, value); }               // NOLINT
    StorageValue(float value) noexcept { Place(_payload.single, StorageKind::Float, value); }                    // NOLINT
    StorageValue(double value) noexcept { Place(_payload.real, StorageKind::Double, value); }                    // NOLINT
    StorageValue(std::int8_t value) noexcept { Place(_payload.sbyte, StorageKind::SByte, value); }               // NOLINT
    StorageValue(std::uint8_t value) noexcept { Place(_payload.byte, StorageKind::Byte, value); }                // NOLINT
    StorageValue(std::int16_t value) noexcept { Place(_payload.int16, StorageKind::Short, value); }              // NOLINT
    StorageValue(std::uint16_t value) noexcept { Place(_payload.uint16, StorageKind::UShort, value); }           // NOLINT
    StorageValue(std::int32_t value) noexcept { Place(_payload.int32, StorageKind::Int, value); }                // NOLINT
    StorageValue(std::uint32_t value) noexcept { Place(_payload.uint32, StorageKind::UInt, value); }             // NOLINT
    StorageValue(std::int64_t value) noexcept { Place(_payload.int64, StorageKind::Long, value); }               // NOLINT
    StorageValue(std::uint64_t value) noexcept { Place(_payload.uint64, StorageKind::ULong, value); }            // NOLINT
    StorageValue(const Decimal& value) noexcept { Place(_payload.decimal, StorageKind::Decimal, value); }        // NOLINT
    // Every other type (char, long long, ...) must be converted to one of the exact kinds first.
    template <class T>
    StorageValue(T) = delete;

    StorageValue(const StorageValue& other) { CopyFrom(other); }
    StorageValue(StorageValue&& other) noexcept { MoveFrom(other); }
    StorageValue& operator=(const StorageValue& other) {
        if (this != &other) {
            StorageValue copy(other);
            Reset();
            MoveFrom(copy);
        }
        return *this;
    }
    StorageValue& operator=(StorageValue&& other) noexcept {
        if (this != &other) {
            // The other value may live inside this one's node: take it before letting go.
            StorageValue taken(std::move(other));
            Reset();
            MoveFrom(taken);
        }
        return *this;
    }
    ~StorageValue() {
        if (OwnsSomething()) Destroy();
    }

    // New empty nodes.
    static StorageValue NewDictionary();
    static StorageValue NewList();
    static StorageValue NewArray();

    StorageKind Kind() const { return _kind; }
    const char* KindName() const { return kor::KindName(Kind()); }
    bool IsNull() const { return _kind == StorageKind::Null; }

    // Exact-kind access: T is one of the exact kinds (StorageMapPtr for a dictionary, ...). A string
    // is handed out as a std::string, which the value makes for itself the first time it is asked.
    template <class T>
        requires ExactStorable<T>
    bool Is() const {
        return _kind == StorageKindOf<T>::value;
    }
    template <class T>
        requires ExactStorable<T>
    const T* TryGet() const {
        if (_kind != StorageKindOf<T>::value) return nullptr;
        return Slot<T>();
    }
    template <class T>
        requires ExactStorable<T>
    T* TryGet() {
        if (_kind != StorageKindOf<T>::value) return nullptr;
        return Slot<T>();
    }
    // A copy of the value as T, if it is of that kind (a string without making it a std::string first).
    template <class T>
        requires ExactStorable<T>
    std::optional<T> TryCopy() const {
        if (_kind != StorageKindOf<T>::value) return std::nullopt;
        if constexpr (std::is_same_v<T, std::string>)
            return std::string(TextView());
        else
            return *Slot<T>();
    }
    // A string's text, valid until the value changes; nothing for other kinds.
    std::optional<std::string_view> Text() const {
        if (_kind != StorageKind::String) return std::nullopt;
        return TextView();
    }

    // The node behind a dictionary, list or array value; null for any other kind.
    StorageMap* AsDictionary() const { return _kind == StorageKind::Dictionary ? _payload.map.get() : nullptr; }
    StorageList* AsList() const { return _kind == StorageKind::List ? _payload.list.get() : nullptr; }
    StorageArray* AsArray() const { return _kind == StorageKind::Array ? _payload.array.get() : nullptr; }
    const std::string* AsString() const { return TryGet<std::string>(); }

    // Invariant text of the value for messages: numbers as digits ("13", "2.5", "1.50"), strings as
    // they are, "True"/"False", the empty text for null, the kind name for dictionaries and lists.
    std::string ToString() const;

    // Value equality: the same kind and an equal value; nodes compare by content (a dictionary's
    // entries in any order). Decimals compare by value (2.50 == 2.5); NaN equals NaN.
    friend bool operator==(const StorageValue& a, const StorageValue& b);

    // A value about to be dropped hands its shared text's reference (if it holds one) to the batch;
    // it is left an empty string, whose destruction costs nothing.
    void GiveTextTo(StorageSharedText::ReleaseBatch& batch) noexcept {
        if (_kind == StorageKind::String && _text == TextForm::Shared) {
            batch.Add(_payload.shared);
            _text = TextForm::Inline;
            _inlineSize = 0;
        }
    }

private:
    friend class StorageReader;
    friend class StorageWriter;

    // How a string value holds its text.
    enum class TextForm : std::uint8_t {
        Inline,  // in the payload's bytes (_inlineSize of them)
        Shared,  // in the byte block of a decoding run
        Heap,    // in a heap block of its own (malloc), which the value owns
        Own,     // in a std::string of its own on the heap, once one has been asked for
    };
    // A text in its own block: the value points straight at the bytes, so reading them costs one
    // step (a std::string on the heap would cost two, and the writer meets thousands of them).
    struct HeapText {
        char* bytes;
        std::uint32_t size;
    };

    // 16 bytes: the largest alternatives are the decimal, the node pointers and the shared text.
    union Payload {
        Payload() noexcept {}
        ~Payload() {}
        bool boolean;
        char16_t character;
        float single;
        double real;
        std::int8_t sbyte;
        std::uint8_t byte;
        std::int16_t int16;
        std::uint16_t uint16;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        std::uint64_t uint64;
        Decimal decimal;
        StorageMapPtr map;
        StorageListPtr list;
        StorageArrayPtr array;
        StorageSharedText shared;
        HeapText heap;
        std::string* own;
        char inlineText[InlineTextCapacity];
    };

    // The payload member of T; the kind has been checked.
    template <class T>
    T* Slot() const {
        Payload& p = const_cast<Payload&>(_payload);
        if constexpr (std::is_same_v<T, StorageMapPtr>) return &p.map;
        else if constexpr (std::is_same_v<T, StorageListPtr>) return &p.list;
        else if constexpr (std::is_same_v<T, StorageArrayPtr>) return &p.array;
        else if constexpr (std::is_same_v<T, std::string>) return OwnText();
        else if constexpr (std::is_same_v<T, bool>) return &p.boolean;
        else if constexpr (std::is_same_v<T, char16_t>) return &p.character;
        else if constexpr (std::is_same_v<T, float>) return &p.single;
        else if constexpr (std::is_same_v<T, double>) return &p.real;
        else if constexpr (std::is_same_v<T, std::int8_t>) return &p.sbyte;
        else if constexpr (std::is_same_v<T, std::uint8_t>) return &p.byte;
        else if constexpr (std::is_same_v<T, std::int16_t>) return &p.int16;
        else if constexpr (std::is_same_v<T, std::uint16_t>) return &p.uint16;
        else if constexpr (std::is_same_v<T, std::int32_t>) return &p.int32;
        else if constexpr (std::is_same_v<T, std::uint32_t>) return &p.uint32;
        else if constexpr (std::is_same_v<T, std::int64_t>) return &p.int64;
        else if constexpr (std::is_same_v<T, std::uint64_t>) return &p.uint64;
        else return &p.decimal;
    }

    // Builds a payload member in a value that holds nothing (null).
    template <class T, class U>
    void Place(T& member, StorageKind kind, U&& value) noexcept {
        std::construct_at(&member, std::forward<U>(value));
        _kind = kind;
    }
    template <class P>
    void SetNode(P& member, StorageKind kind, P node) noexcept {
        if (node) Place(member, kind, std::move(node));
    }
    // A text in a null value: inline when it fits, else in a heap block of its own.
    void SetText(std::string_view text);
    // The bytes past the text are zeros: the writer takes the text as two words (PackShort).
    void SetInlineText(const char* bytes, std::size_t size) noexcept {
        storage_detail::ShortWords words = storage_detail::PackShort(bytes, size);
        std::memcpy(_payload.inlineText, &words.first, 8);
        std::memcpy(_payload.inlineText + 8, &words.second, 8);
        _inlineSize = static_cast<std::uint8_t>(size);
        _text = TextForm::Inline;
        _kind = StorageKind::String;
    }
    void SetSharedText(StorageSharedText text) noexcept {
        std::construct_at(&_payload.shared, std::move(text));
        _text = TextForm::Shared;
        _kind = StorageKind::String;
    }

    // An inline text as PackShort gives it.
    storage_detail::ShortWords InlineWords() const {
        storage_detail::ShortWords words;
        std::memcpy(&words.first, _payload.inlineText, 8);
        std::memcpy(&words.second, _payload.inlineText + 8, 8);
        return words;
    }

    // A string's text in any form; empty for other kinds.
    std::string_view TextView() const {
        if (_kind != StorageKind::String) return {};
        switch (_text) {
            case TextForm::Inline: return std::string_view(_payload.inlineText, _inlineSize);
            case TextForm::Shared: return _payload.shared.View();
            case TextForm::Heap: return std::string_view(_payload.heap.bytes, _payload.heap.size);
            case TextForm::Own: return *_payload.own;
        }
        return {};
    }
    // The text as a std::string of its own (made once; the value stays the same string).
    std::string* OwnText() const;

    bool OwnsSomething() const noexcept {
        return _kind == StorageKind::Dictionary || _kind == StorageKind::List || _kind == StorageKind::Array ||
               (_kind == StorageKind::String && _text != TextForm::Inline);
    }
    void Destroy() noexcept;
    void Reset() noexcept {
        if (OwnsSomething()) Destroy();
        _kind = StorageKind::Null;
    }
    // Into a null value.
    void CopyFrom(const StorageValue& other);
    void MoveFrom(StorageValue& other) noexcept;

    // The text and the first read of a string as a std::string change the payload of a const value;
    // like the rest of the save tree, values are used from one thread at a time.
    mutable Payload _payload;
    StorageKind _kind = StorageKind::Null;
    mutable TextForm _text = TextForm::Inline;
    std::uint8_t _inlineSize = 0;
};

static_assert(sizeof(StorageValue) <= 24, "a save tree holds tens of thousands of values");


}  // namespace kor
