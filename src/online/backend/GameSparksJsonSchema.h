// Validator of backend reply data: an ordered map from a field path ("a.b" reaches into nested
// objects) to the value type expected there, optionally with a schema for a nested object or for
// every item of a list of objects. Validate answers an empty text for valid data, else the first
// failure with one pair of braces per level ("{LinkCode: {{Code: not of type 'String'}}}").
// Schemas are built once, when their owner is first used, and only read afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/values/DateTime.h"
#include "online/GSData.h"

namespace kor {

class GameSparksJsonSchema {
public:
    enum class FieldMode { Type = 0, ObjectSchema = 1, ListSchema = 2 };

    // The value types a rule can expect; Unsupported marks a type the validator cannot check.
    enum class FieldType {
        Unsupported, Boolean, DateTime, Double, Float, Int32, Int64, String, Object,
        DoubleList, FloatList, Int32List, Int64List, StringList, ObjectList,
    };

    struct FieldValidation {
        FieldMode Mode = FieldMode::Type;
        FieldType Type = FieldType::Unsupported;
        std::string TypeName;  // for messages
        std::shared_ptr<const GameSparksJsonSchema> FieldSchema;
    };

    // Rule (Type, T) for the path; a path that has a rule keeps its place and gets the new one.
    template <class T>
    GameSparksJsonSchema& Field(std::string_view path) {
        return Set(path, FieldValidation{FieldMode::Type, TypeOf<T>(), NameOf<T>(), nullptr});
    }
    // Rule (ObjectSchema, data object, schema).
    GameSparksJsonSchema& Field(std::string_view path, GameSparksJsonSchema schema);
    // Rule (Type, list of T).
    template <class T>
    GameSparksJsonSchema& List(std::string_view path) {
        return Set(path, FieldValidation{FieldMode::Type, ListTypeOf<T>(), "List<" + NameOf<T>() + ">", nullptr});
    }
    // Rule (ListSchema, list of data objects, item schema).
    GameSparksJsonSchema& List(std::string_view path, GameSparksJsonSchema itemSchema);

    // Empty when valid; "data is null" for no data. Throws std::invalid_argument for a rule of an
    // unsupported type (a programming error).
    std::string Validate(const GSData* data) const;
    std::string Validate(const GSData& data) const { return Validate(&data); }

private:
    GameSparksJsonSchema& Set(std::string_view path, FieldValidation rule);
    std::string CheckField(std::string_view path, const FieldValidation& rule, const GSData& data) const;
    static bool HasValue(const GSData& data, std::string_view key, const FieldValidation& rule);

    template <class T>
    static constexpr FieldType TypeOf() {
        if constexpr (std::is_same_v<T, bool>) return FieldType::Boolean;
        else if constexpr (std::is_same_v<T, DateTime>) return FieldType::DateTime;
        else if constexpr (std::is_same_v<T, double>) return FieldType::Double;
        else if constexpr (std::is_same_v<T, float>) return FieldType::Float;
        else if constexpr (std::is_same_v<T, std::int32_t>) return FieldType::Int32;
        else if constexpr (std::is_same_v<T, std::int64_t>) return FieldType::Int64;
        else if constexpr (std::is_same_v<T, std::string>) return FieldType::String;
        else if constexpr (std::is_same_v<T, GSData>) return FieldType::Object;
        else return FieldType::Unsupported;
    }
    template <class T>
    static constexpr FieldType ListTypeOf() {
        if constexpr (std::is_same_v<T, double>) return FieldType::DoubleList;
        else if constexpr (std::is_same_v<T, float>) return FieldType::FloatList;
        else if constexpr (std::is_same_v<T, std::int32_t>) return FieldType::Int32List;
        else if constexpr (std::is_same_v<T, std::int64_t>) return FieldType::Int64List;
        else if constexpr (std::is_same_v<T, std::string>) return FieldType::StringList;
        else if constexpr (std::is_same_v<T, GSData>) return FieldType::ObjectList;
        else return FieldType::Unsupported;
    }
    template <class T>
    static std::string NameOf() {
        if constexpr (std::is_same_v<T, bool>) return "Boolean";
        else if constexpr (std::is_same_v<T, DateTime>) return "DateTime";
        else if constexpr (std::is_same_v<T, double>) return "Double";
        else if constexpr (std::is_same_v<T, float>) return "Single";
        else if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
        else if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
        else if constexpr (std::is_same_v<T, std::string>) return "String";
        else if constexpr (std::is_same_v<T, GSData>) return "GSData";
        else return typeid(T).name();
    }

    struct Rule {
        std::string Path;
        FieldValidation Validation;
    };
    std::vector<Rule> _rules;  // in the order the paths were first added
};

}  // namespace kor
