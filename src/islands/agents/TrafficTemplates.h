// Adds the scene-wide collections of road agent and spline agent templates under a parent, once per
// scene (nothing when they are there already).
#pragma once

namespace engine {
class Transform;
}

namespace kor {

class SpriteLibrary;

// The sprite library is not owned and must outlive the collections.
void AddTrafficTemplates(engine::Transform& parent, SpriteLibrary& sprites);

}  // namespace kor
