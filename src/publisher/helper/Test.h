// A sample record of the helper library (an integer, a float and a text); nothing reads it.
#pragma once

#include <string>

namespace kor::SDKHelp {

struct Test {
    int intValue = 10;
    float floatValue = 20.56f;
    std::string stringValue = "Hello World";
};

}  // namespace kor::SDKHelp
