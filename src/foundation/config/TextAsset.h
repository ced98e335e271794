// A text shipped with the game, by its resource name ("defaultpricepoints-android"), for the model's
// libraries that do not build on the engine themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kor {

class TextAsset {
public:
    TextAsset() = delete;
    // The text of the resource; none when it is missing.
    static std::optional<std::string> Load(std::string_view name);
};

}  // namespace kor
