// An item of the reward popup's row: a building's picture and name, or a currency's (crane's,
// level's) picture and its amount.
#pragma once

#include "buildings/image/BuildingImage.h"
#include "engine/ui/Text.h"
#include "engine/core/Handle.h"
#include "events/rewards/RewardItemData.h"
#include "events/rewards/RewardScrollRectItem.h"

namespace kor {

class RewardItem : public RewardScrollRectItem {
public:
    // Scene side (not owned).
    void SetContent(BuildingImage* picture, engine::Text* caption) {
        _picture = picture;
        _caption = caption;
    }
    float MaxImageWidth() const override { return 175; }
    virtual void Initialize(const RewardItemData& data);

    // What the caption shows now.
    std::string CaptionText() const;

private:
    engine::Handle<BuildingImage> _picture;
    engine::Handle<engine::Text> _caption;
};

}  // namespace kor
