// Every property class of the game with its balance annotations and a way to build an object of it
// as the registry does (the lists and objects the registry hands to some of them stay empty).
#pragma once

#include <vector>

#include "foundation/config/BalanceChecker.h"
#include "foundation/config/BalanceClassInfo.h"

namespace kor::testing {

struct AnnotatedPropertyClass {
    BalanceClassInfo Info;
    // None for an abstract class: its keys are read by the classes that extend it.
    PropertiesFactory Build;
};

const std::vector<AnnotatedPropertyClass>& AnnotatedPropertyClasses();
// The infos of AnnotatedPropertyClasses, for a BalanceChecker.
std::vector<BalanceClassInfo> AnnotatedPropertyClassInfos();

}  // namespace kor::testing
