/*
 * Turns gathered annotations into readable violation lines from three angles: a configuration
 * text, the annotation tables alone, and the reads of a really constructed object. Checking a
 * configuration first finds the base keys a class applies to, then runs per-key checks followed by
 * the rules that span elements or keys, adding to one shared list. The read check writes its own
 * small configuration from sample values, builds the object over a dictionary that logs lookups,
 * and compares that log and the object's cache with the annotations. Absent keys and unparsable
 * lists are reported once, by the per-key pass, so the later rules skip or tolerate them.
 */
#include "foundation/config/BalanceChecker.h"

#include <algorithm>
#include <any>
#include <set>
#include <unordered_map>
#include <utility>

#include "foundation/config/ConfigTestSupport.h"
#include "foundation/config/ParseTypeSupport.h"
#include "foundation/config/PropertiesFile.h"
#include "foundation/config/TextTrim.h"

namespace kor::testing {

namespace {

// Keeps the first occurrence and the order of discovery. Duplicates are recognised by their full
// text, so the same fault under two class names stays as two lines.
void Add(std::vector<std::string>& violations, std::string violation) {
    if (std::find(violations.begin(), violations.end(), violation) == violations.end())
        violations.push_back(std::move(violation));
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// A configuration text that records every full key the property constructors ask it for.
class RecordingDictionary : public PropertiesFile {
public:
    explicit RecordingDictionary(const std::string& text) : PropertiesFile(ConfigurationText{text}) {}

    using PropertiesDictionary::TryGetValue;
    // The key is recorded before the lookup, so a key the text lacks still counts as asked for.
    bool TryGetValue(std::string_view fullKey, std::string_view& value) const override {
        _asked.emplace_back(fullKey);
        return PropertiesFile::TryGetValue(fullKey, value);
    }

    const std::vector<std::string>& Asked() const { return _asked; }

private:
    // Mutable because lookups are const, yet must leave a trace.
    mutable std::vector<std::string> _asked;
};

// The parsed values a property object keeps by full key, which tell the type each key was read as.
// The cache is the base's own business, so it is reached through a pointer to the member.
struct CacheAccess : BaseProperties {
    // Naming the member through the derived struct satisfies access control, while the resulting
    // pointer still has the base's type and so applies to an object of any property class without
    // a cast. The returned reference lives only as long as that object.
    static const std::unordered_map<std::string, std::any>& Of(const BaseProperties& properties) {
        return properties.*(&CacheAccess::_cache);
    }
};

// Parse types that share a C++ value type can't be told apart here: the first match in the list
// gives the name. A type matching none falls back to its C++ name.
std::string ReadTypeName(const std::type_info& type) {
    for (PropertyParseType parseType : AllParseTypes())
        if (ParseTypeValueType(parseType) == type) return ParseTypeName(parseType);
    return kor::detail::DemangledTypeName(type);
}

}  // namespace

// Objects come out in annotation order. An object reached through two annotations, such as by its
// base key and by its type, is listed once, so it is checked once per class.
std::vector<std::string> BalanceChecker::ObjectsOf(const BalanceClassInfo& info, const PropertiesDictionary& dict) {
    std::vector<std::string> objects;
    for (const BalancePropertyClassAttribute& annotation : info.ClassAttributes) {
        std::vector<std::string> keys;
        if (annotation.IsBaseKey) {
            if (dict.HasBaseKey(annotation.Key)) keys.emplace_back(annotation.Key);
        } else {
            keys = dict.GetBaseKeysByKeyValue(BaseProperties::TypeKey, annotation.Key);
        }
        for (std::string& key : keys)
            if (std::find(objects.begin(), objects.end(), key) == objects.end()) objects.push_back(std::move(key));
    }
    return objects;
}

std::vector<std::string> BalanceChecker::Check(const PropertiesDictionary& dict,
                                               const std::vector<std::string>& notOverridableKeys) const {
    std::vector<std::string> violations;
    for (const BalanceClassInfo& info : _classes)
        for (const std::string& baseKey : ObjectsOf(info, dict))
            CheckObject(info, dict, baseKey, notOverridableKeys, violations);
    return violations;
}

// Key checks run first, then sorting, even counts, equal sizes and pairing. Nothing stops at the
// first fault, so one object can yield several lines.
void BalanceChecker::CheckObject(const BalanceClassInfo& info, const PropertiesDictionary& dict,
                                 const std::string& baseKey, const std::vector<std::string>& notOverridableKeys,
                                 std::vector<std::string>& violations) const {
    const auto fullKey = [&baseKey](std::string_view key) { return PropertiesDictionary::CombineKeys(baseKey, key); };
    const auto present = [&](std::string_view key) { return dict.HasKey(baseKey, key); };
    const std::string of = " (" + info.Name + ")";

    for (const BalanceFieldInfo& field : info.Fields) {
        const std::string key = fullKey(std::string(field.Key));
        // Absence ends the work on this key: an optional key that is missing needs neither an
        // override mark nor a value.
        if (!present(std::string(field.Key))) {
            if (field.RequiredKey) Add(violations, key + ": the required key is missing" + of);
            continue;
        }
        // The mark is matched on the full key, so marking a key under one base key does not cover
        // the same key under another.
        if (!field.Overridable &&
            std::find(notOverridableKeys.begin(), notOverridableKeys.end(), key) == notOverridableKeys.end())
            Add(violations, key + ": the server may not override it, but the text does not mark it [NotOverridable]" + of);
        // Turning verification off skips only the value checks; the override check above has
        // already run.
        if (!field.VerifyValue) continue;
        const std::string_view text = dict.GetValue(key);
        // Blank text counts as empty and never reaches the parser, even where emptiness is
        // allowed.
        if (TrimWhiteSpace(text).empty()) {
            if (!field.AllowEmptyValue) Add(violations, key + ": the value is empty" + of);
            continue;
        }
        if (auto failure = ParseFailure(field.ParseType, text))
            Add(violations, key + " = " + std::string(text) + ": does not parse as " + ParseTypeName(field.ParseType) +
                                ": " + *failure + of);
    }

    for (const BalanceSortedArrayPropertiesAttribute& rule : info.SortedArrays) {
        const BalanceFieldInfo* field = info.FindField(rule.Key);
        // A rule on an unannotated key has no parse type to work with; CheckDeclarations reports
        // that case.
        if (field == nullptr || !present(rule.Key)) continue;
        const ListOrder order = CheckListOrder(field->ParseType, dict.GetValue(fullKey(rule.Key)), rule.Ascending);
        if (order.FirstOutOfOrder) {
            // The index is that of the later element of the offending pair, so it must be at least
            // 1 for the message to name its predecessor. In an ascending list 1, 5, 3 it is 2,
            // giving "3 follows 5".
            const std::size_t i = *order.FirstOutOfOrder;
            Add(violations, fullKey(rule.Key) + ": not in " + (rule.Ascending ? "ascending" : "descending") +
                                " order: " + order.Elements[i] + " follows " + order.Elements[i - 1] + of);
        }
    }

    for (const BalanceListCountPropertiesAttribute& rule : info.ListCounts) {
        const BalanceFieldInfo* field = info.FindField(rule.Key);
        if (field == nullptr || !present(rule.Key) || !rule.EvenCount) continue;
        const auto count = ElementCount(field->ParseType, dict.GetValue(fullKey(rule.Key)));
        // No count means the list did not parse. Zero elements pass as even; three give a
        // remainder of 1 and a violation.
        if (count && *count % 2 != 0)
            Add(violations, fullKey(rule.Key) + ": an odd number of elements (" + std::to_string(*count) + ")" + of);
    }

    // The set collapses equal lengths, so more than one entry means a mismatch. Lengths 3, 3 and 2
    // leave {2, 3} and are reported; three absent lists leave {0} and pass; one absent beside one
    // of length 2 fails.
    for (const auto& keys : info.EquallySized) {
        std::vector<std::string> counts;
        std::set<std::size_t> sizes;
        bool parsed = true;
        for (std::string_view key : keys) {
            const BalanceFieldInfo* field = info.FindField(key);
            std::optional<std::size_t> count = 0;  // a missing list is an empty one
            if (field != nullptr && present(key)) count = ElementCount(field->ParseType, dict.GetValue(fullKey(key)));
            // One unparsable list silences the whole group, since its zero below is not a real
            // length.
            if (!count) parsed = false;  // reported as a parse failure already
            sizes.insert(count.value_or(0));
            counts.push_back(std::string(key) + " " + std::to_string(count.value_or(0)));
        }
        if (parsed && sizes.size() > 1) Add(violations, baseKey + ": lists of unequal lengths: " + Join(counts) + of);
    }

    // Only presence matters here: a group passes when its keys are either all there or all
    // missing.
    for (const auto& keys : info.Paired) {
        std::vector<std::string> has;
        std::vector<std::string> lacks;
        for (std::string_view key : keys) (present(key) ? has : lacks).emplace_back(key);
        if (!has.empty() && !lacks.empty())
            Add(violations, baseKey + ": keys that belong together are apart: has " + Join(has) + ", lacks " +
                                Join(lacks) + of);
    }
}

// Needs no configuration, so it can run before any text exists.
std::vector<std::string> BalanceChecker::CheckDeclarations(const BalanceClassInfo& info) {
    std::vector<std::string> violations;
    const std::string of = " (" + info.Name + ")";
    // Fields include those of extended classes, so a key annotated in both a class and its base is
    // reported too, naming the class of the later entry.
    std::set<std::string> keys;
    for (const BalanceFieldInfo& field : info.Fields) {
        if (!keys.insert(std::string(field.Key)).second)
            violations.push_back("'" + std::string(field.Key) + "' is annotated more than once (" + field.DeclaredBy + ")");
        // A missing parse type is accepted when the value is not verified, as nothing will parse
        // it.
        if (field.VerifyValue && field.ParseType == PropertyParseType::None)
            violations.push_back("'" + std::string(field.Key) + "' has no parse type (" + field.DeclaredBy + ")");
    }
    // Returns the field even after reporting that it holds no list, and null when there is no
    // annotation, so a caller that goes on to use it must test both again.
    const auto listField = [&](std::string_view key, std::string_view rule) {
        const BalanceFieldInfo* field = info.FindField(key);
        if (field == nullptr)
            violations.push_back(std::string(rule) + " names '" + std::string(key) + "', which has no annotation" + of);
        else if (!IsListParseType(field->ParseType))
            violations.push_back(std::string(rule) + " names '" + std::string(key) + "', which holds no list" + of);
        return field;
    };
    for (const auto& rule : info.SortedArrays) {
        const BalanceFieldInfo* field = listField(rule.Key, "a sorted-array rule");
        // Whether elements can be ordered is found by running the order check on sample text. The
        // list test comes first so that a non-list type, already reported, is not tried.
        if (field != nullptr && IsListParseType(field->ParseType) &&
            !CheckListOrder(field->ParseType, SampleText(field->ParseType), rule.Ascending).Orderable)
            violations.push_back("a sorted-array rule names '" + std::string(rule.Key) + "', whose elements have no order" + of);
    }
    for (const auto& rule : info.ListCounts) listField(rule.Key, "a list-count rule");
    for (const auto& group : info.EquallySized)
        for (std::string_view key : group) listField(key, "an equal-size rule");
    // Paired keys may be of any type, so only the annotation's existence is tested, not
    // listField's list requirement.
    for (const auto& group : info.Paired)
        for (std::string_view key : group)
            if (info.FindField(key) == nullptr)
                violations.push_back("a pairing rule names '" + std::string(key) + "', which has no annotation" + of);
    return violations;
}

std::vector<std::string> BalanceChecker::CheckReads(const BalanceClassInfo& info, const PropertiesFactory& build) {
    constexpr std::string_view ProbeKey = "probe";
    std::string baseKey(ProbeKey);
    std::string type;
    // With several annotations the last base key wins, but only the first type value is used. A
    // class without a base key is built under "probe".
    for (const BalancePropertyClassAttribute& annotation : info.ClassAttributes) {
        if (annotation.IsBaseKey) baseKey = std::string(annotation.Key);
        else if (type.empty()) type = std::string(annotation.Key);
    }
    std::string text;
    if (!type.empty()) text += PropertiesDictionary::CombineKeys(baseKey, BaseProperties::TypeKey) + "=" + type + "\n";
    for (const BalanceFieldInfo& field : info.Fields)
        text += PropertiesDictionary::CombineKeys(baseKey, std::string(field.Key)) + "=" + std::string(SampleText(field.ParseType)) + "\n";

    // The order of these declarations matters: the log capture must exist before the build to
    // catch its errors, and the dictionary, declared before the object, is destroyed after it.
    RecordingDictionary dict(text);
    LogCapture log;
    std::unique_ptr<BaseProperties> properties = build(dict, baseKey);

    std::vector<std::string> violations;
    const std::string of = " (" + info.Name + ")";
    const std::string prefix = baseKey + ".";
    std::set<std::string> asked;
    // Keys outside the probe object are ignored and repeated reads collapse, so "probe.damage"
    // asked for twice becomes a single "damage".
    for (const std::string& fullKey : dict.Asked())
        if (fullKey.rfind(prefix, 0) == 0) asked.insert(fullKey.substr(prefix.size()));
    // The type key selects the object rather than configuring it, so reading it needs no
    // annotation.
    asked.erase(std::string(BaseProperties::TypeKey));

    for (const std::string& key : asked)
        if (info.FindField(key) == nullptr) Add(violations, "reads '" + key + "' without an annotation" + of);

    const auto& cache = CacheAccess::Of(*properties);
    // Three outcomes are told apart in order: the key was never asked for, it was asked for but
    // left no cached value, or it was cached as another type.
    for (const BalanceFieldInfo& field : info.Fields) {
        if (asked.count(std::string(field.Key)) == 0) {
            Add(violations, "annotates '" + std::string(field.Key) + "', which the constructors never read" + of);
            continue;
        }
        auto cached = cache.find(prefix + std::string(field.Key));
        if (cached == cache.end()) {
            Add(violations, "annotates '" + std::string(field.Key) + "' as " + ParseTypeName(field.ParseType) + ", but the read rejects '" +
                                std::string(SampleText(field.ParseType)) + "'" + of);
        } else if (cached->second.type() != ParseTypeValueType(field.ParseType)) {
            // The comparison is of exact C++ types, so even a differing integer width counts as a
            // mismatch.
            Add(violations, "annotates '" + std::string(field.Key) + "' as " + ParseTypeName(field.ParseType) + ", but reads it as " +
                                ReadTypeName(cached->second.type()) + of);
        }
    }
    // Errors logged during construction become violations too, even when the keys and types agree.
    for (const std::string& error : log.Errors()) Add(violations, "building the probe logged: " + error + of);
    return violations;
}

}  // namespace kor::testing
