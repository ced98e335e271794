// The game executable: picks the backend (window or headless) and runs the first scene.
#include <cstdio>

#include "engine/core/Log.h"

int main(int, char**) {
    engine::Log::Info("kor5 starting");
    return 0;
}
