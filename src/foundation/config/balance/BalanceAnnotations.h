// The balance annotations of one property class, for the offline balance tool: its class
// annotation and the annotations of the keys it reads, with the rules its values follow. Each
// property class declares them as a constant next to its reads:
//
//     static constexpr BalanceAnnotations Balance{
//         BalancePropertyClassAttribute{.Key = "level"},
//         BalancePropertyAttribute{.Key = "xpNeeded", .ParseType = PropertyParseType::Int32},
//     };
//
// The game itself never reads them: they cost nothing while it runs.
#pragma once

#include <tuple>
#include <utility>

#include "foundation/config/balance/BalanceDistributedPropertyAttribute.h"
#include "foundation/config/balance/BalanceEquallySizedPropertiesAttribute.h"
#include "foundation/config/balance/BalanceHiddenPropertyAttribute.h"
#include "foundation/config/balance/BalanceListCountPropertiesAttribute.h"
#include "foundation/config/balance/BalancePairedPropertiesAttribute.h"
#include "foundation/config/balance/BalancePropertyAttribute.h"
#include "foundation/config/balance/BalancePropertyClassAttribute.h"
#include "foundation/config/balance/BalancePropertyClassExtensionAttribute.h"
#include "foundation/config/balance/BalanceSortedArrayPropertiesAttribute.h"
#include "foundation/config/balance/PropertyParseType.h"

namespace kor {

template <class... Annotation>
struct BalanceAnnotations {
    std::tuple<Annotation...> Items;

    constexpr BalanceAnnotations(Annotation... annotations) : Items(annotations...) {}

    // Calls visit with every annotation, in declaration order.
    template <class Visitor>
    constexpr void ForEach(Visitor&& visit) const {
        std::apply([&visit](const auto&... annotation) { (visit(annotation), ...); }, Items);
    }
};

}  // namespace kor
