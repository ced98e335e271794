// A collected daily quest's picture on its way from its row to the all-daily quest's next star.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "quests/QuestSpriteType.h"

namespace engine {
class GameObject;
}

namespace kor {

class FlyingObject;

class FlyingQuestObject final : public engine::Component {
public:
    static constexpr float FlightSeconds = 0.7f;

    FlyingQuestObject() { SetReceivesFrameCalls(false); }

    // A new flying picture under the parent, with its flight of FlightSeconds.
    static FlyingQuestObject& Create(engine::GameObject& parent);

    // Flies the type's large picture from start to target (world positions); on landing runs
    // onLanded with itself, then removes itself.
    void Initialize(QuestSpriteType questSpriteType, engine::Vector3 start, engine::Vector3 target,
                    std::function<void(FlyingQuestObject&)> onLanded);

private:
    engine::Handle<engine::Image> _image;
    engine::Handle<FlyingObject> _flight;
};

}  // namespace kor
