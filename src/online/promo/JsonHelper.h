// Reads the cross-promotion server's answer: a JSON array of game records at the top level.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "online/promo/BrightcoGame.h"

namespace kor {

class JsonHelper {
public:
    JsonHelper() = delete;

    // The games of a top-level array; nullopt when the text is valid JSON but no array. Members of a
    // record that are missing or of another type keep their empty value. Throws std::runtime_error
    // when the text is no JSON at all.
    static std::optional<std::vector<BrightcoGamePtr>> GetJsonArray(std::string_view text);
};

}  // namespace kor
