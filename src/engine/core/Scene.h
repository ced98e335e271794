// A handle to a loaded scene. It stays a valid handle from the scene's load until its unload;
// afterwards IsValid() is false and it names no scene. Copies are cheap and compare by scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
class World;
}

class Scene {
public:
    Scene() = default;

    bool IsValid() const;
    // Its objects exist (the builder ran) and it is not being unloaded.
    bool IsLoaded() const;
    // The registered name ("" for an invalid handle).
    std::string Name() const;
    // Identifies the scene instance; 0 for none.
    std::uint32_t Id() const { return _id; }

    std::size_t RootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene&) const = default;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class detail::World;
    explicit Scene(std::uint32_t id) : _id(id) {}
    std::uint32_t _id = 0;
};

}  // namespace engine
