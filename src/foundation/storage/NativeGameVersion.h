// The application's own release: its version text, build number and title.
#pragma once

#include <string_view>

namespace kor {

class NativeGameVersion {
public:
    static constexpr std::string_view Version = "1.0.1";
    static constexpr int Build = 27920;
    static constexpr std::string_view GameTitle = "Palmvale 5";
};

}  // namespace kor
