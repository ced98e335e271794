// Balance annotation of a property class that adds keys to another one: the objects of the
// annotated class carry the keys of ExtendedPropertyClassType too (a derived property class names
// its base this way, so the balance tool sees every key its objects are read with).
#pragma once

namespace kor {

template <class Extended>
struct BalancePropertyClassExtensionAttribute {
    using ExtendedPropertyClassType = Extended;
};

}  // namespace kor
