// What an overlay is made of: its name and the components it gets on its new object (a
// RectTransform among them). The overlay collection hands them out by kind; the tile icons keep
// their own.
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace kor {

struct OverlayTemplate {
    std::string Name;
    std::function<void(engine::GameObject& overlay)> Build;
};

}  // namespace kor
