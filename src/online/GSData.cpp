/*
 * Holds backend data as an ordered list of typed entries and converts it to and from JSON text.
 * The Add methods all store through Set, and the typed getters look a key up with Find and then
 * convert, answering a missing key and an unsuitable value alike with an empty result. Nested
 * objects and lists sit behind shared pointers to const, so copies of a value share them. The JSON
 * direction is a pair of mutually recursive walks, one over values and one over objects.
 */
#include "online/GSData.h"

#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace kor {
namespace {

using Json = nlohmann::ordered_json;

// Reads any numeric alternative as a 64-bit integer, dropping the fraction towards zero: 2.9 gives
// 2 and -2.9 gives -2. Strings, booleans and null are not converted.
std::optional<std::int64_t> LongOf(const GSData::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (const auto* number = std::get_if<double>(&value)) {
        double truncated = std::trunc(*number);
        // The bounds are -2^63, which a 64-bit integer can hold, and 2^63, which it cannot, hence
        // < below and >= above. Casting a double outside them, or NaN, would be undefined
        // behaviour.
        if (!std::isfinite(truncated) || truncated < -9.2233720368547758e18 || truncated >= 9.2233720368547758e18)
            return std::nullopt;
        return static_cast<std::int64_t>(truncated);
    }
    if (const auto* number = std::get_if<Decimal>(&value)) {
        try {
            return number->ToInt64();
        } catch (const DecimalOverflowError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Whole numbers beyond 2^53 may be rounded here, since a double cannot hold all of them exactly.
std::optional<double> DoubleOf(const GSData::Value& value) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return static_cast<double>(*number);
    if (const auto* number = std::get_if<Decimal>(&value)) return number->ToDouble();
    return std::nullopt;
}

// Goes through the 64-bit reading, so fractions are cut first and the range is checked afterwards:
// 2147483647.5 gives 2147483647, while 3000000000 gives nothing instead of wrapping.
std::optional<std::int32_t> IntOf(const GSData::Value& value) {
    std::optional<std::int64_t> wide = LongOf(value);
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() || *wide > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*wide);
}

// Declared ahead because values and objects convert each other.
Json ToJson(const GSData& data);

// The case numbers are positions in the Value variant, as in TypeName. Reordering or inserting an
// alternative means changing both switches, otherwise std::get throws on the mismatch.
Json ToJson(const GSData::Value& value) {
    switch (value.index()) {
        case 0: return nullptr;
        case 1: return std::get<bool>(value);
        case 2: return std::get<std::int64_t>(value);
        case 3: return std::get<double>(value);
        // Parsing the decimal's text writes it as a bare JSON number, not a quoted string. The
        // last argument turns exceptions off.
        case 4: return Json::parse(std::get<Decimal>(value).ToString(), nullptr, false);
        case 5: return std::get<std::string>(value);
        case 6: return ToJson(*std::get<std::shared_ptr<const GSData>>(value));
        default: {
            Json list = Json::array();
            for (const auto& item : std::get<std::shared_ptr<const GSList>>(value)->Items) list.push_back(ToJson(item));
            return list;
        }
    }
}

Json ToJson(const GSData& data) {
    Json object = Json::object();
    for (const auto& entry : data.BaseData()) object[entry.Key] = ToJson(entry.Data);
    return object;
}

GSData FromJson(const Json& object);

// Reading never produces a Decimal: a decimal written out comes back as a 64-bit integer or a
// double, depending on its text.
GSData::Value ValueOf(const Json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Must come before the general number test, which integers pass too; otherwise whole numbers
    // would all turn into doubles.
    if (json.is_number_integer()) {
        // An unsigned value above the signed maximum is kept as a double: 9223372036854775808
        // becomes 2^63, which GetDouble returns and GetLong refuses.
        if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<double>(json.get<std::uint64_t>());
        }
        return json.get<std::int64_t>();
    }
    if (json.is_number()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_object()) return std::make_shared<const GSData>(FromJson(json));
    if (json.is_array()) {
        auto list = std::make_shared<GSList>();
        for (const auto& item : json) list->Items.push_back(ValueOf(item));
        return std::shared_ptr<const GSList>(std::move(list));
    }
    return std::monostate{};
}

// Objects are added directly; everything else is converted by ValueOf first and then stored by the
// alternative it yielded. The keys keep the order of the text.
GSData FromJson(const Json& object) {
    GSData data;
    for (const auto& [key, value] : object.items()) {
        if (value.is_object()) {
            data.AddObject(key, FromJson(value));
        } else {
            const GSData::Value converted = ValueOf(value);
            if (const auto* list = std::get_if<std::shared_ptr<const GSList>>(&converted)) {
                data.AddList(key, (*list)->Items);
            } else if (const auto* text = std::get_if<std::string>(&converted)) {
                data.AddString(key, *text);
            } else if (const auto* flag = std::get_if<bool>(&converted)) {
                data.AddBoolean(key, *flag);
            } else if (const auto* whole = std::get_if<std::int64_t>(&converted)) {
                data.AddNumber(key, *whole);
            } else if (const auto* fraction = std::get_if<double>(&converted)) {
                data.AddNumber(key, *fraction);
            } else {
                // A JSON null keeps its key, so the entry survives being written out again.
                data.AddNull(key);
            }
        }
    }
    return data;
}

// Converts a list all or nothing: one item that `read` refuses makes the whole result empty, so
// positions never shift. A missing list gives no value, whereas an empty list gives an empty
// vector.
template <class T, class Read>
std::optional<std::vector<T>> ListOf(const GSList* list, Read read) {
    if (!list) return std::nullopt;
    std::vector<T> items;
    items.reserve(list->Items.size());
    for (const auto& item : list->Items) {
        std::optional<T> value = read(item);
        if (!value) return std::nullopt;
        items.push_back(*value);
    }
    return items;
}

}  // namespace

// Keeps keys unique. Setting an existing key replaces its value in its old place, so adding a, b
// and then a again still writes a first. The search is linear, which suits small objects.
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

// The explicit std::string makes the copy that the entry owns; the view need not outlive the call.
GSData& GSData::AddString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }
GSData& GSData::AddBoolean(std::string_view key, bool value) { return Set(key, value); }
GSData& GSData::AddNumber(std::string_view key, std::int64_t value) { return Set(key, value); }
GSData& GSData::AddNumber(std::string_view key, double value) { return Set(key, value); }
GSData& GSData::AddNumber(std::string_view key, const Decimal& value) { return Set(key, value); }
// The object is moved into shared const storage, so it can no longer be changed through this
// entry, only replaced under its key.
GSData& GSData::AddObject(std::string_view key, GSData value) {
    return Set(key, std::make_shared<const GSData>(std::move(value)));
}
GSData& GSData::AddNull(std::string_view key) { return Set(key, std::monostate{}); }
GSData& GSData::AddList(std::string_view key, std::vector<Value> items) {
    auto list = std::make_shared<GSList>();
    list->Items = std::move(items);
    return Set(key, std::shared_ptr<const GSList>(std::move(list)));
}
GSData& GSData::AddStringList(std::string_view key, const std::vector<std::string>& items) {
    std::vector<Value> values(items.begin(), items.end());
    return AddList(key, std::move(values));
}
GSData& GSData::AddObjectList(std::string_view key, std::vector<GSData> items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (auto& item : items) values.emplace_back(std::make_shared<const GSData>(std::move(item)));
    return AddList(key, std::move(values));
}

// The pointer leads into the entry vector, so a later Set may invalidate it by growing the vector.
// A key holding null is found, unlike an absent one.
const GSData::Value* GSData::Find(std::string_view key) const {
    for (const auto& entry : _entries)
        if (entry.Key == key) return &entry.Data;
    return nullptr;
}

// Numbers and booleans are not turned into text.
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
    return DoubleOf(*value);
}

std::optional<std::int64_t> GSData::GetLong(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    return LongOf(*value);
}

std::optional<std::int32_t> GSData::GetInt(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    return IntOf(*value);
}

std::optional<float> GSData::GetFloat(std::string_view key) const {
    std::optional<double> wide = GetDouble(key);
    if (!wide) return std::nullopt;
    return static_cast<float>(*wide);
}

// The pointer is borrowed from the shared object. It survives the growth of the entries but not
// the replacement of its key, unless a copy of the data still holds the object.
const GSData* GSData::GetGSData(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return nullptr;
    if (const auto* object = std::get_if<std::shared_ptr<const GSData>>(value)) return object->get();
    return nullptr;
}

const GSList* GSData::GetList(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return nullptr;
    if (const auto* list = std::get_if<std::shared_ptr<const GSList>>(value)) return list->get();
    return nullptr;
}

std::optional<std::vector<std::string>> GSData::GetStringList(std::string_view key) const {
    return ListOf<std::string>(GetList(key), [](const Value& item) -> std::optional<std::string> {
        if (const auto* text = std::get_if<std::string>(&item)) return *text;
        return std::nullopt;
    });
}
// Items follow the rules of GetLong, so a list of 1 and 2.9 reads as 1 and 2, and a single string
// among them refuses the list.
std::optional<std::vector<std::int64_t>> GSData::GetLongList(std::string_view key) const {
    return ListOf<std::int64_t>(GetList(key), LongOf);
}
std::optional<std::vector<std::int32_t>> GSData::GetIntList(std::string_view key) const {
    return ListOf<std::int32_t>(GetList(key), IntOf);
}
std::optional<std::vector<double>> GSData::GetDoubleList(std::string_view key) const {
    return ListOf<double>(GetList(key), DoubleOf);
}
std::optional<std::vector<float>> GSData::GetFloatList(std::string_view key) const {
    return ListOf<float>(GetList(key), [](const Value& item) -> std::optional<float> {
        std::optional<double> wide = DoubleOf(item);
        if (!wide) return std::nullopt;
        return static_cast<float>(*wide);
    });
}
// The vector is the caller's, but the objects it points to still belong to the list.
std::optional<std::vector<const GSData*>> GSData::GetGSDataList(std::string_view key) const {
    return ListOf<const GSData*>(GetList(key), [](const Value& item) -> std::optional<const GSData*> {
        if (const auto* object = std::get_if<std::shared_ptr<const GSData>>(&item)) return object->get();
        return std::nullopt;
    });
}

// NaN and infinities have no JSON form and are written as null, so they read back as null entries.
std::string GSData::JSON() const { return ToJson(*this).dump(); }

// With exceptions off, malformed text parses to a discarded value, which is not an object and so
// ends in the same empty result as a top-level array or number.
std::optional<GSData> GSData::FromJSON(std::string_view text) {
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    return FromJson(json);
}

// Names the stored alternative for messages, by the same variant positions as ToJson.
const char* GSData::TypeName(const Value& value) {
    switch (value.index()) {
        case 0: return "null";
        case 1: return "Boolean";
        case 2: return "Int64";
        case 3: return "Double";
        case 4: return "Decimal";
        case 5: return "String";
        case 6: return "GSData";
        default: return "List";
    }
}

}  // namespace kor
