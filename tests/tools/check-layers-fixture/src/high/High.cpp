#include <vector>

#include "top/Top.h"
#include "not_in_src.h"
