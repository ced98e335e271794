#include <vector>

#include "mid/top/Top.h"
#include "not_in_src.h"
