/*
 * Manages the payload union behind a value: it builds, copies, moves, converts and frees whichever
 * member is active, and also prints and compares values. `_kind` picks the member and, for
 * strings, `_text` picks the form, so the two must change together with the payload. SetText,
 * CopyFrom and MoveFrom write over the payload without freeing it, so the value must hold nothing
 * when they run; the assignment operators call Reset first for that reason. OwnText alone changes
 * a string's form in place, behind a const interface.
 */
#include "foundation/storage/StorageValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"

namespace kor {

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
    // Reached only by a number outside the enum, such as 18, one past Decimal.
    return "unknown";
}

// make_shared needs the complete node types, which the header only declares. Each call makes a
// fresh node, and copies of the returned value then share it.
StorageValue StorageValue::NewDictionary() { return StorageValue(std::make_shared<StorageMap>()); }
StorageValue StorageValue::NewList() { return StorageValue(std::make_shared<StorageList>()); }
StorageValue StorageValue::NewArray() { return StorageValue(std::make_shared<StorageArray>()); }

// The characters are copied into the value's own form; the argument's buffer is not taken over.
StorageValue::StorageValue(std::string value) { SetText(value); }

StorageValue::StorageValue(std::string_view value) { SetText(value); }

// Picks the form by length: 16 bytes stay inline, 17 go to a malloc block, and a text too long for
// the 32-bit size of HeapText goes to a std::string.
void StorageValue::SetText(std::string_view text) {
    if (text.size() <= InlineTextCapacity) {
        SetInlineText(text.data(), text.size());
        return;
    }
    if (text.size() <= std::numeric_limits<std::uint32_t>::max()) {
        auto* bytes = static_cast<char*>(std::malloc(text.size()));
        if (bytes == nullptr) throw std::bad_alloc();
        std::memcpy(bytes, text.data(), text.size());
        _payload.heap = HeapText{bytes, static_cast<std::uint32_t>(text.size())};
        _text = TextForm::Heap;
    } else {
        _payload.own = new std::string(text);
        _text = TextForm::Own;
    }
    // Set last, so that a failed allocation above leaves the value null, with nothing for Destroy
    // to free.
    _kind = StorageKind::String;
}

// The kind must already be String. Changing the form ends every view taken earlier with TextView,
// since the inline bytes are overwritten and the heap or shared bytes may be freed. Later calls
// return the same pointer.
std::string* StorageValue::OwnText() const {
    if (_text != TextForm::Own) {
        // The copy is made before the shared text is released (which may free its block).
        auto* own = new std::string(TextView());
        if (_text == TextForm::Shared) std::destroy_at(&_payload.shared);
        if (_text == TextForm::Heap) std::free(_payload.heap.bytes);
        _payload.own = own;
        _text = TextForm::Own;
    }
    return _payload.own;
}

// Frees the active member but leaves `_kind` and `_text` as they were, so the value must be reset
// or go away afterwards; a second call would free twice. Each form needs its matching release:
// free for the malloc block, delete for the std::string.
void StorageValue::Destroy() noexcept {
    switch (_kind) {
        case StorageKind::Dictionary: std::destroy_at(&_payload.map); break;
        case StorageKind::List: std::destroy_at(&_payload.list); break;
        case StorageKind::Array: std::destroy_at(&_payload.array); break;
        case StorageKind::String:
            if (_text == TextForm::Shared)
                std::destroy_at(&_payload.shared);
            else if (_text == TextForm::Heap)
                std::free(_payload.heap.bytes);
            else if (_text == TextForm::Own)
                delete _payload.own;
            break;
        default: break;
    }
}

void StorageValue::CopyFrom(const StorageValue& other) {
    switch (other._kind) {
        // Copies the pointer, not the node: a change made through either value shows in both.
        case StorageKind::Dictionary: std::construct_at(&_payload.map, other._payload.map); break;
        case StorageKind::List: std::construct_at(&_payload.list, other._payload.list); break;
        case StorageKind::Array: std::construct_at(&_payload.array, other._payload.array); break;
        case StorageKind::String:
            if (other._text == TextForm::Shared) {
                std::construct_at(&_payload.shared, other._payload.shared);
                _text = TextForm::Shared;
            } else if (other._text == TextForm::Inline) {
                // All 16 bytes are copied, not just `_inlineSize` of them, so the zeros after the
                // text come along.
                std::memcpy(_payload.inlineText, other._payload.inlineText, InlineTextCapacity);
                _inlineSize = other._inlineSize;
                _text = TextForm::Inline;
            } else {
                // The form is chosen anew by length: a 3-byte text that had become a std::string
                // is inline again in the copy.
                SetText(other.TextView());  // a copy of its own, however the other holds it
            }
            break;
        default:
            // Scalars (and null) are plain bytes.
            std::memcpy(static_cast<void*>(&_payload), static_cast<const void*>(&other._payload), sizeof(Payload));
            break;
    }
    _kind = other._kind;
}

// Allocates nothing, so it cannot fail. Scalars and inline texts stay readable in the other value;
// owned things change hands.
void StorageValue::MoveFrom(StorageValue& other) noexcept {
    StorageKind kind = other._kind;
    switch (kind) {
        case StorageKind::Dictionary: std::construct_at(&_payload.map, std::move(other._payload.map)); break;
        case StorageKind::List: std::construct_at(&_payload.list, std::move(other._payload.list)); break;
        case StorageKind::Array: std::construct_at(&_payload.array, std::move(other._payload.array)); break;
        case StorageKind::String: {
            TextForm form = other._text;
            if (form == TextForm::Shared) {
                // Leaves the other text without a block: it reads as empty and has no reference to
                // give back.
                std::construct_at(&_payload.shared, std::move(other._payload.shared));
            } else if (form == TextForm::Heap || form == TextForm::Own) {
                // Copying the bytes hands over the owning pointer. The other value must then stop
                // being Heap or Own, or both would free the same memory.
                std::memcpy(static_cast<void*>(&_payload), static_cast<const void*>(&other._payload), sizeof(Payload));
                // The other value is left an empty string, as a moved-from std::string usually is.
                other._text = TextForm::Inline;
                other._inlineSize = 0;
            } else {
                std::memcpy(_payload.inlineText, other._payload.inlineText, InlineTextCapacity);
                _inlineSize = other._inlineSize;
            }
            _text = form;
            break;
        }
        default:
            std::memcpy(static_cast<void*>(&_payload), static_cast<const void*>(&other._payload), sizeof(Payload));
            break;
    }
    _kind = kind;
}

namespace {

template <class T>
std::string Digits(T value) {
    // 64 characters hold any result: a 64-bit integer needs at most 20 and the shortest form of a
    // double at most 24, so the error code is not checked.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class F>
std::string FloatText(F value) {
    // Handled first because to_chars would write "nan" and "inf" instead.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return Digits(value);  // shortest text that reads back as the same number
}

template <class F>
bool SameFloat(F a, F b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <class Sequence>
bool SameSequence(const Sequence* a, const Sequence* b) {
    // The same node needs no walk through its elements.
    if (a == b) return true;
    // Equal sizes also keep the index below within `b`.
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
        // Only the kind name, so printing never walks into a tree.
        case StorageKind::Array: return KindName();
        case StorageKind::String: return std::string(TextView());
        case StorageKind::Bool: return _payload.boolean ? "True" : "False";
        // A char prints as its code: u'A' gives "65".
        case StorageKind::Char: return Digits(static_cast<unsigned>(_payload.character));
        // Formatted as a float, not widened: 0.1f gives "0.1", where the double of it would give
        // "0.10000000149011612".
        case StorageKind::Float: return FloatText(_payload.single);
        case StorageKind::Double: return FloatText(_payload.real);
        case StorageKind::SByte: return Digits(static_cast<int>(_payload.sbyte));
        case StorageKind::Byte: return Digits(static_cast<unsigned>(_payload.byte));
        case StorageKind::Short: return Digits(_payload.int16);
        case StorageKind::UShort: return Digits(_payload.uint16);
        case StorageKind::Int: return Digits(_payload.int32);
        case StorageKind::UInt: return Digits(_payload.uint32);
        case StorageKind::Long: return Digits(_payload.int64);
        case StorageKind::ULong: return Digits(_payload.uint64);
        case StorageKind::Decimal: return _payload.decimal.ToString();
    }
    return {};
}

bool operator==(const StorageValue& a, const StorageValue& b) {
    // No conversion between kinds: an int 1 and a long 1 differ.
    if (a.Kind() != b.Kind()) return false;
    switch (a.Kind()) {
        case StorageKind::Null: return true;
        case StorageKind::Dictionary: {
            const StorageMap* x = a.AsDictionary();
            const StorageMap* y = b.AsDictionary();
            // Comparing the pointers first spares shared nodes the comparison of their entries.
            return x == y || *x == *y;
        }
        // Compares bytes whatever form each side has, without making a std::string of either.
        case StorageKind::String: return a.TextView() == b.TextView();
        case StorageKind::List: return SameSequence(a.AsList(), b.AsList());
        case StorageKind::Array: return SameSequence(a.AsArray(), b.AsArray());
        case StorageKind::Bool: return a._payload.boolean == b._payload.boolean;
        case StorageKind::Char: return a._payload.character == b._payload.character;
        case StorageKind::Float: return SameFloat(a._payload.single, b._payload.single);
        case StorageKind::Double: return SameFloat(a._payload.real, b._payload.real);
        case StorageKind::SByte: return a._payload.sbyte == b._payload.sbyte;
        case StorageKind::Byte: return a._payload.byte == b._payload.byte;
        case StorageKind::Short: return a._payload.int16 == b._payload.int16;
        case StorageKind::UShort: return a._payload.uint16 == b._payload.uint16;
        case StorageKind::Int: return a._payload.int32 == b._payload.int32;
        case StorageKind::UInt: return a._payload.uint32 == b._payload.uint32;
        case StorageKind::Long: return a._payload.int64 == b._payload.int64;
        case StorageKind::ULong: return a._payload.uint64 == b._payload.uint64;
        case StorageKind::Decimal: return a._payload.decimal == b._payload.decimal;
    }
    return false;
}

}  // namespace kor
