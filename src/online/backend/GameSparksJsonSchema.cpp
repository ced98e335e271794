/*
 * Checks reply data against an ordered list of path rules and answers with the first failure as
 * text. Set stores the rules that the Field and List builders make. Validate runs them in order
 * through CheckField, which walks a dotted path down to its last key, tests the value there with
 * HasValue and, for a nested schema, calls Validate again on the inner object or list item.
 * Failure texts are built on the way back up, so a text shows the route to the bad value.
 */
#include "online/backend/GameSparksJsonSchema.h"

#include <vector>

namespace kor {
namespace {

// Empty segments are skipped: "a..b" and ".a.b" both give a and b, while "" or "." gives no parts,
// which CheckField reports as "empty path".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? path.size() : dot;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

// Paths are compared as written, so "a.b" and "a..b" are two rules although they reach the same
// value. Replacing a rule in place keeps the order in which failures are found.
GameSparksJsonSchema& GameSparksJsonSchema::Set(std::string_view path, FieldValidation rule) {
    for (Rule& existing : _rules) {
        if (existing.Path == path) {
            existing.Validation = std::move(rule);
            return *this;
        }
    }
    _rules.push_back(Rule{std::string(path), std::move(rule)});
    return *this;
}

// The nested schema is taken by value and frozen behind a shared pointer, so rules added later to
// the caller's own schema do not reach this one.
GameSparksJsonSchema& GameSparksJsonSchema::Field(std::string_view path, GameSparksJsonSchema schema) {
    return Set(path, FieldValidation{FieldMode::ObjectSchema, FieldType::Object, "GSData",
                                     std::make_shared<const GameSparksJsonSchema>(std::move(schema))});
}

GameSparksJsonSchema& GameSparksJsonSchema::List(std::string_view path, GameSparksJsonSchema itemSchema) {
    return Set(path, FieldValidation{FieldMode::ListSchema, FieldType::ObjectList, "List<GSData>",
                                     std::make_shared<const GameSparksJsonSchema>(std::move(itemSchema))});
}

std::string GameSparksJsonSchema::Validate(const GSData* data) const {
    if (data == nullptr) return "data is null";
    for (const Rule& rule : _rules) {
        std::string result = CheckField(rule.Path, rule.Validation, *data);
        if (!result.empty()) return "{" + result + "}";
    }
    return std::string();
}

bool GameSparksJsonSchema::HasValue(const GSData& data, std::string_view key, const FieldValidation& rule) {
    switch (rule.Type) {
        case FieldType::Boolean: return data.GetBoolean(key).has_value();
        // Dates travel as 64-bit milliseconds since the epoch.
        case FieldType::DateTime: return data.GetLong(key).has_value();
        case FieldType::Double: return data.GetDouble(key).has_value();
        case FieldType::Float: return data.GetFloat(key).has_value();
        case FieldType::Int32: return data.GetInt(key).has_value();
        case FieldType::Int64: return data.GetLong(key).has_value();
        case FieldType::String: return data.GetString(key).has_value();
        case FieldType::Object: return data.GetGSData(key) != nullptr;
        case FieldType::DoubleList: return data.GetDoubleList(key).has_value();
        case FieldType::FloatList: return data.GetFloatList(key).has_value();
        case FieldType::Int32List: return data.GetIntList(key).has_value();
        case FieldType::Int64List: return data.GetLongList(key).has_value();
        case FieldType::StringList: return data.GetStringList(key).has_value();
        case FieldType::ObjectList: return data.GetGSDataList(key).has_value();
        case FieldType::Unsupported: break;
    }
    // Reached when a rule of an unsupported type is checked, not when it is added: an earlier
    // failing rule or a missing parent object ends the validation before the throw.
    throw std::invalid_argument("GameSparksJsonSchema cannot check values of the type '" + rule.TypeName + "'");
}

std::string GameSparksJsonSchema::CheckField(std::string_view path, const FieldValidation& rule, const GSData& data) const {
    if (path.empty()) return "empty path";
    const std::vector<std::string_view> parts = SplitPath(path);
    if (parts.empty()) return "empty path";
    if (parts.size() > 1) {
        const std::string first(parts.front());
        const GSData* inner = data.GetGSData(first);
        if (inner == nullptr) return first + ": not an object";
        // Cuts the path after its first key and the dot behind it. For ".a.b" the key a is found
        // at 1 and ends at 2, so the rest starts at 3 and is "b"; a failure there returns as "a:
        // {b: not of type 'String'}".
        const std::size_t firstEnd = path.find(parts.front()) + parts.front().size();
        const std::string_view rest = path.substr(firstEnd + 1);
        std::string result = CheckField(rest, rule, *inner);
        if (result.empty()) return result;
        return first + ": {" + result + "}";
    }
    const std::string key(parts.front());
    if (!HasValue(data, key, rule)) return key + ": not of type '" + rule.TypeName + "'";
    switch (rule.Mode) {
        case FieldMode::Type: return std::string();
        case FieldMode::ObjectSchema: {
            // HasValue has just found an object here, so the nested Validate does not meet null.
            // Its text already has braces, hence the doubled pair after the key.
            std::string result = rule.FieldSchema->Validate(data.GetGSData(key));
            if (result.empty()) return result;
            return key + ": {" + result + "}";
        }
        case FieldMode::ListSchema: {
            // The dereference relies on the HasValue check above, as List pairs ListSchema with
            // ObjectList. An empty list is valid; a bad third item gives "key[2]: {...}", without
            // a second pair of braces.
            const std::vector<const GSData*> items = *data.GetGSDataList(key);
            for (std::size_t i = 0; i < items.size(); ++i) {
                std::string result = rule.FieldSchema->Validate(items[i]);
                if (!result.empty()) return key + "[" + std::to_string(i) + "]: " + result;
            }
            return std::string();
        }
    }
    return std::string();
}

}  // namespace kor
