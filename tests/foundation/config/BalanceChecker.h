// Checks property classes and a configuration text against the classes' balance annotations, as
// the offline balance tool does: required keys present, values that parse as their declared type,
// ordered lists in order, key-value lists of even length, equally sized lists equally long, keys
// that belong together present together, non-overridable keys marked so; and that the annotations
// name exactly the keys the constructors read, with the types they read them as.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/config/BalanceClassInfo.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/PropertiesDictionary.h"

namespace kor::testing {

// Builds an object of a property class from a dictionary and a base key.
using PropertiesFactory = std::function<std::unique_ptr<BaseProperties>(const PropertiesDictionary&, std::string)>;

class BalanceChecker {
public:
    explicit BalanceChecker(std::vector<BalanceClassInfo> classes) : _classes(std::move(classes)) {}

    // Every violation of the configuration, one line each; empty when it follows every annotation.
    // notOverridableKeys: the full keys the text marks "[NotOverridable]".
    std::vector<std::string> Check(const PropertiesDictionary& dict,
                                   const std::vector<std::string>& notOverridableKeys) const;
    std::vector<std::string> Check(const CombinedPropertiesDictionary& dict) const {
        return Check(dict, dict.NotOverridableKeys());
    }

    // The base keys of the objects a class reads in the configuration: its base key when present,
    // or every base key whose "type" is the class's type value.
    static std::vector<std::string> ObjectsOf(const BalanceClassInfo& info, const PropertiesDictionary& dict);

    // Faults of the annotations themselves: a key annotated twice or without a parse type, a rule
    // naming a key the class does not annotate, a sorted or counted key that holds no list.
    static std::vector<std::string> CheckDeclarations(const BalanceClassInfo& info);

    // Builds one object with a value that parses as the declared type for every annotated key and
    // compares the keys its constructors asked the dictionary for, and the types they read them
    // as, with the annotations.
    static std::vector<std::string> CheckReads(const BalanceClassInfo& info, const PropertiesFactory& build);

private:
    void CheckObject(const BalanceClassInfo& info, const PropertiesDictionary& dict, const std::string& baseKey,
                     const std::vector<std::string>& notOverridableKeys, std::vector<std::string>& violations) const;

    std::vector<BalanceClassInfo> _classes;
};

}  // namespace kor::testing
