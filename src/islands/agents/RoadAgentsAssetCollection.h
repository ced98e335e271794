// The scene-wide collection of road agent templates by the kind of road they move on: cars on
// roads, pedestrians on walkways, boats on rivers.
#pragma once

#include <utility>
#include <vector>

#include "foundation/utilities/SingletonComponent.h"
#include "islands/agents/RoadAgentTemplate.h"
#include "islands/roads/RoadType.h"

namespace kor {

class SpriteLibrary;

class RoadAgentsAssetCollection final : public SingletonComponent<RoadAgentsAssetCollection> {
public:
    struct RoadAgentPrefabs {
        RoadType Type;
        std::vector<RoadAgentTemplate> Prefabs;
    };

    explicit RoadAgentsAssetCollection(std::vector<RoadAgentPrefabs> entries) : _entries(std::move(entries)) {
        SetReceivesFrameCalls(false);
    }

    // The templates of a kind (empty when it has none).
    const std::vector<RoadAgentTemplate>& Templates(RoadType type) const;

    // The game's agents, drawn with the art's pictures in eight headings ("agents/<name>_<HHH>",
    // walking frames "_<F>"). The sprite library is not owned and must outlive the agents.
    static std::vector<RoadAgentPrefabs> DefaultTemplates(SpriteLibrary& sprites);

private:
    std::vector<RoadAgentPrefabs> _entries;
};

}  // namespace kor
