/*
 * Supplies the string "low" that Mid.h builds its own name on.
 */
#pragma once

#include <string>

inline std::string LowName() { return "low"; }
