/*
 * Both ways of quitting make the same engine call, unconditionally.
 */
#include "foundation/application/KorApp.h"

#include "engine/core/Application.h"

namespace kor {

void KorApp::Quit() { engine::Application::Quit(); }

void KorApp::ForceQuit() { engine::Application::Quit(); }

}  // namespace kor
