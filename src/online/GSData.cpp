/*
 * Stores the entries in a plain vector that is searched from the front by key, which keeps them in
 * the order of their first insertion. The Add methods all end in Set, which holds each key to a
 * single entry, and the typed reads all go through Find. A missing key and a value of an
 * unsuitable kind give the same empty result, so a caller who must tell them apart asks
 * ContainsKey.
 */
#include "online/GSData.h"

#include <cmath>
#include <limits>
#include <utility>

namespace kor {

// An existing key is overwritten in place, even by a value of another kind; thus BaseData never
// yields a key twice.
GSData& GSData::Set(std::string_view key, Value value) {
    for (auto& entry : _entries) {
        if (entry.Key == key) {
            entry.Data = std::move(value);
            return *this;
        }
    }
    _entries.push_back(Entry{std::string(key), std::move(value)});
    return *this;
}

GSData& GSData::AddString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }
GSData& GSData::AddBoolean(std::string_view key, bool value) { return Set(key, value); }
GSData& GSData::AddNumber(std::string_view key, std::int64_t value) { return Set(key, value); }
GSData& GSData::AddNumber(std::string_view key, double value) { return Set(key, value); }
GSData& GSData::AddNumber(std::string_view key, const Decimal& value) { return Set(key, value); }
// The object is moved into shared, constant storage: copies of the outer GSData share it, and it
// can no longer be changed through them.
GSData& GSData::AddObject(std::string_view key, GSData value) {
    return Set(key, std::make_shared<const GSData>(std::move(value)));
}
GSData& GSData::AddNull(std::string_view key) { return Set(key, std::monostate{}); }

// The pointer leads into the vector, so it holds only until the next Add, which may replace the
// value or move the entries.
const GSData::Value* GSData::Find(std::string_view key) const {
    for (const auto& entry : _entries)
        if (entry.Key == key) return &entry.Data;
    return nullptr;
}

std::optional<std::string> GSData::GetString(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    return std::nullopt;
}

std::optional<bool> GSData::GetBoolean(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const auto* flag = std::get_if<bool>(value)) return *flag;
    return std::nullopt;
}

std::optional<double> GSData::GetDouble(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const auto* number = std::get_if<double>(value)) return *number;
    if (const auto* number = std::get_if<std::int64_t>(value)) return static_cast<double>(*number);
    if (const auto* number = std::get_if<Decimal>(value)) return number->ToDouble();
    return std::nullopt;
}

std::optional<std::int64_t> GSData::GetLong(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const auto* number = std::get_if<std::int64_t>(value)) return *number;
    if (const auto* number = std::get_if<double>(value)) {
        // The fraction is cut towards zero: 2.9 reads as 2 and -2.9 as -2.
        double truncated = std::trunc(*number);
        // The limits are -2^63 and 2^63. The lower one fits an int64 and is let through, the upper
        // one is one too many and is refused; the check must precede the cast, which is undefined
        // outside this range. NaN and infinities fail it too.
        if (!std::isfinite(truncated) || truncated < -9.2233720368547758e18 || truncated >= 9.2233720368547758e18)
            return std::nullopt;
        return static_cast<std::int64_t>(truncated);
    }
    if (const auto* number = std::get_if<Decimal>(value)) {
        try {
            return number->ToInt64();
        } catch (const DecimalOverflowError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> GSData::GetInt(std::string_view key) const {
    std::optional<std::int64_t> wide = GetLong(key);
    // A number too wide for 32 bits reads as nothing instead of wrapping: 3000000000 is found by
    // GetLong but not by GetInt.
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*wide);
}

std::optional<float> GSData::GetFloat(std::string_view key) const {
    std::optional<double> wide = GetDouble(key);
    if (!wide) return std::nullopt;
    return static_cast<float>(*wide);
}

const GSData* GSData::GetGSData(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return nullptr;
    // The nested object stays owned by the entry; the caller must not keep the pointer beyond it.
    if (const auto* object = std::get_if<std::shared_ptr<const GSData>>(value)) return object->get();
    return nullptr;
}

// The cases follow the order of the alternatives in Value, so a change to that order must be
// repeated here.
const char* GSData::TypeName(const Value& value) {
    switch (value.index()) {
        case 0: return "null";
        case 1: return "Boolean";
        case 2: return "Int64";
        case 3: return "Double";
        case 4: return "Decimal";
        case 5: return "String";
        default: return "GSData";
    }
}

}  // namespace kor
