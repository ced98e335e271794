// The backend client's data object: an ordered, string-keyed map of values (numbers, texts,
// booleans, nested objects, lists) as the backend sends and receives them in events and replies,
// with its JSON form (the wire form of the game's backend server).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/values/Decimal.h"

namespace kor {

class GSData;

// The items of a list value, each of any value kind.
struct GSList;

class GSData {
public:
    // The kinds of value an entry holds; an integer number stays Long, a fractional one Double.
    using Value = std::variant<std::monostate, bool, std::int64_t, double, Decimal, std::string,
                               std::shared_ptr<const GSData>, std::shared_ptr<const GSList>>;
    struct Entry {
        std::string Key;
        Value Data;
    };

    GSData() = default;

    // Each Add replaces the key's value (keeping its position) or appends it.
    GSData& AddString(std::string_view key, std::string_view value);
    GSData& AddBoolean(std::string_view key, bool value);
    GSData& AddNumber(std::string_view key, std::int64_t value);
    GSData& AddNumber(std::string_view key, std::int32_t value) { return AddNumber(key, std::int64_t{value}); }
    GSData& AddNumber(std::string_view key, double value);
    GSData& AddNumber(std::string_view key, const Decimal& value);
    GSData& AddObject(std::string_view key, GSData value);
    GSData& AddNull(std::string_view key);
    GSData& AddList(std::string_view key, std::vector<Value> items);
    // Any kind of value, as another object holds it.
    GSData& AddValue(std::string_view key, Value value) { return Set(key, std::move(value)); }
    GSData& AddStringList(std::string_view key, const std::vector<std::string>& items);
    GSData& AddObjectList(std::string_view key, std::vector<GSData> items);

    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Count() const { return _entries.size(); }
    // The entries in order.
    const std::vector<Entry>& BaseData() const { return _entries; }

    // Typed reads: nothing when the key is missing or holds a value of another kind. Numbers
    // convert between their kinds (a Long reads as a double, a Double as a whole number).
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<bool> GetBoolean(std::string_view key) const;
    std::optional<std::int64_t> GetLong(std::string_view key) const;
    std::optional<std::int32_t> GetInt(std::string_view key) const;
    std::optional<double> GetDouble(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    const GSData* GetGSData(std::string_view key) const;
    // A list whose every item reads as the kind (same conversions as above); nothing otherwise.
    const GSList* GetList(std::string_view key) const;
    std::optional<std::vector<std::string>> GetStringList(std::string_view key) const;
    std::optional<std::vector<std::int64_t>> GetLongList(std::string_view key) const;
    std::optional<std::vector<std::int32_t>> GetIntList(std::string_view key) const;
    std::optional<std::vector<double>> GetDoubleList(std::string_view key) const;
    std::optional<std::vector<float>> GetFloatList(std::string_view key) const;
    std::optional<std::vector<const GSData*>> GetGSDataList(std::string_view key) const;

    // The JSON text: keys in order, Decimals as numbers, whole numbers without a fraction.
    std::string JSON() const;
    // The object of a JSON text; nothing when the text is not a JSON object. Whole numbers become
    // Long, others Double.
    static std::optional<GSData> FromJSON(std::string_view text);

    // The name of a value's kind for messages: "null", "Boolean", "Int64", "Double", "Decimal",
    // "String", "GSData", "List".
    static const char* TypeName(const Value& value);

private:
    const Value* Find(std::string_view key) const;
    GSData& Set(std::string_view key, Value value);

    std::vector<Entry> _entries;
};

struct GSList {
    std::vector<GSData::Value> Items;
};

}  // namespace kor
