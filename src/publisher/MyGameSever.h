// The client of the publisher's game server. So far only the language code that every request will
// carry: the device settings set it when they are loaded and whenever the language changes.
//
// A plain process-wide singleton, header-only for now: the device settings (foundation) set the code
// without linking the publisher layer.
#pragma once

#include <string>
#include <string_view>

namespace kor {

class MyGameSever {
public:
    // The server's language codes of the three cultures.
    static constexpr std::string_view FarsiLang = "bs";
    static constexpr std::string_view EnglishLang = "en";
    static constexpr std::string_view ChineseLang = "zh";

    static MyGameSever& Instance() {
        static MyGameSever instance;
        return instance;
    }

    // "zh", "en" or "bs"; empty until the settings set it.
    std::string Lang;

private:
    MyGameSever() = default;
};

}  // namespace kor
