// The balance annotations of one property class gathered for checking: its own class annotations,
// and the key annotations and rules of the class together with those of every class it extends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/config/PropertyType.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor::testing {

// One key annotation, whichever of the three key annotations declared it (the annotations are
// constants, so their keys stay valid).
struct BalanceFieldInfo : BalancePropertyAttribute {
    enum class Kind { Property, Hidden, Distributed };

    Kind FieldKind = Kind::Property;
    // The class whose annotations hold it.
    std::string DeclaredBy;
};

struct BalanceClassInfo {
    std::string Name;
    // The address of the class's annotations: a class that declares none of its own would show
    // those of its base under its name.
    const void* Annotations = nullptr;
    std::vector<BalancePropertyClassAttribute> ClassAttributes;
    // The extended classes, nearest first.
    std::vector<std::string> Extended;
    std::vector<BalanceFieldInfo> Fields;
    std::vector<BalanceSortedArrayPropertiesAttribute> SortedArrays;
    std::vector<BalanceListCountPropertiesAttribute> ListCounts;
    std::vector<std::vector<std::string_view>> EquallySized;
    std::vector<std::vector<std::string_view>> Paired;

    const BalanceFieldInfo* FindField(std::string_view key) const {
        for (const BalanceFieldInfo& field : Fields)
            if (field.Key == key) return &field;
        return nullptr;
    }
};

namespace detail {

template <class T>
std::string ClassName() {
    std::string name = kor::detail::DemangledTypeName(typeid(T));
    constexpr std::string_view Namespace = "kor::";
    if (name.rfind(Namespace, 0) == 0) name.erase(0, Namespace.size());
    return name;
}

template <class A>
struct IsExtension : std::false_type {};
template <class E>
struct IsExtension<BalancePropertyClassExtensionAttribute<E>> : std::true_type {};

template <class A>
struct IsEquallySized : std::false_type {};
template <std::size_t N>
struct IsEquallySized<BalanceEquallySizedPropertiesAttribute<N>> : std::true_type {};

template <class A>
struct IsPaired : std::false_type {};
template <std::size_t N>
struct IsPaired<BalancePairedPropertiesAttribute<N>> : std::true_type {};

inline BalanceFieldInfo FieldOf(const BalancePropertyAttribute& annotation, BalanceFieldInfo::Kind kind,
                                std::string declaredBy) {
    return BalanceFieldInfo{annotation, kind, std::move(declaredBy)};
}

template <class T>
void AppendBalance(BalanceClassInfo& info, bool own) {
    const std::string name = ClassName<T>();
    T::Balance.ForEach([&](const auto& annotation) {
        using A = std::decay_t<decltype(annotation)>;
        if constexpr (std::is_same_v<A, BalancePropertyClassAttribute>) {
            // Which objects a class reads is its own affair: a derived class reads other objects.
            if (own) info.ClassAttributes.push_back(annotation);
        } else if constexpr (IsExtension<A>::value) {
            using Extended = typename A::ExtendedPropertyClassType;
            info.Extended.push_back(ClassName<Extended>());
            AppendBalance<Extended>(info, false);
        } else if constexpr (std::is_same_v<A, BalancePropertyAttribute>) {
            info.Fields.push_back(FieldOf(annotation, BalanceFieldInfo::Kind::Property, name));
        } else if constexpr (std::is_same_v<A, BalanceHiddenPropertyAttribute>) {
            info.Fields.push_back(FieldOf(annotation, BalanceFieldInfo::Kind::Hidden, name));
        } else if constexpr (std::is_same_v<A, BalanceDistributedPropertyAttribute>) {
            info.Fields.push_back(FieldOf(annotation, BalanceFieldInfo::Kind::Distributed, name));
        } else if constexpr (std::is_same_v<A, BalanceSortedArrayPropertiesAttribute>) {
            info.SortedArrays.push_back(annotation);
        } else if constexpr (std::is_same_v<A, BalanceListCountPropertiesAttribute>) {
            info.ListCounts.push_back(annotation);
        } else if constexpr (IsEquallySized<A>::value) {
            info.EquallySized.emplace_back(annotation.Keys.begin(), annotation.Keys.end());
        } else if constexpr (IsPaired<A>::value) {
            info.Paired.emplace_back(annotation.Keys.begin(), annotation.Keys.end());
        } else {
            static_assert(!sizeof(A), "not a balance annotation");
        }
    });
}

}  // namespace detail

// The annotations of T (its static member Balance) with those of the classes it extends.
template <class T>
BalanceClassInfo DescribeBalance() {
    BalanceClassInfo info;
    info.Name = detail::ClassName<T>();
    info.Annotations = &T::Balance;
    detail::AppendBalance<T>(info, true);
    return info;
}

}  // namespace kor::testing
