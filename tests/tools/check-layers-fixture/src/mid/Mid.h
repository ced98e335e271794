/*
 * Appends to the name from Low.h, so MidName() returns "low/mid".
 */
#pragma once

#include "low/Low.h"

inline std::string MidName() { return LowName() + "/mid"; }
