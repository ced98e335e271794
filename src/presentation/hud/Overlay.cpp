#include "presentation/hud/Overlay.h"

#include "engine/core/GameObject.h"

namespace kor {

void Overlay::OnOverlayRemoved() { engine::Object::Destroy(GetGameObject()); }

}  // namespace kor
