// Where a spawned reward burst's glow is drawn: the glow (one particle that does not move) is given a
// picture of its own, so that its quads can be picked out of a whole frame's draw list and their
// middle read in draw-list pixels (y down).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/widgets/UIParticleRenderer.h"

namespace kor::testing {

class DrawnGlow {
public:
    // Marks the burst's glow; false when it has none. The marker takes effect at the next frame.
    bool Mark(SpawnedParticles& burst) {
        const engine::Transform* glow = burst.GetTransform().Find("Glow");
        UIParticleRenderer* renderer = glow != nullptr ? glow->GetGameObject().GetComponent<UIParticleRenderer>() : nullptr;
        if (renderer == nullptr) return false;
        renderer->SetParticleSprite(_picture.get());
        return true;
    }

    // The middle of the marked quads in the list; none unless exactly one quad (two triangles) is.
    std::optional<engine::Vector2> Middle(const engine::DrawList& list) const {
        int corners = 0;
        float x = 0, y = 0;
        for (const engine::DrawCommand& command : list.Commands()) {
            if (command.Type != engine::DrawCommand::Kind::Triangles || command.Texture != &_marker) continue;
            for (std::uint32_t i = command.FirstIndex; i < command.FirstIndex + command.IndexCount; ++i) {
                const engine::DrawVertex& v = list.Vertices()[static_cast<std::size_t>(list.Indices()[i])];
                x += v.X;
                y += v.Y;
                ++corners;
            }
        }
        if (corners != 6) return std::nullopt;
        return engine::Vector2{x / 6.0f, y / 6.0f};
    }

private:
    engine::Texture2D _marker{4, 4};
    std::unique_ptr<engine::Sprite> _picture = engine::Sprite::Create(&_marker);
};

}  // namespace kor::testing
