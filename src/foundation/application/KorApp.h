// Ends the application: the quit confirmation's action, and the end of the game after a crash report.
#pragma once

namespace kor {

class KorApp {
public:
    KorApp() = delete;

    static void Quit();
    static void ForceQuit();
};

}  // namespace kor
