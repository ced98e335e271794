// A building the new level unlocks, in the level-up popup's row: its picture, a "new" label when
// this level is its first, its name and a shop-coloured button look; a tap opens the building popup's
// preview of it.
#pragma once

#include "buildings/image/BuildingImage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "presentation/widgets/styles/ButtonStyleView.h"
#include <cstdint>

#include "engine/core/Handle.h"
#include "events/rewards/RewardScrollRectItem.h"

namespace kor {

class BuildingProperties;
class PopupManager;

class LevelUpBuilding final : public RewardScrollRectItem {
public:
    static constexpr float ImageWidth = 200;

    // Scene side (not owned; any may be null).
    void SetContent(BuildingImage* picture, engine::GameObject* newLabel, engine::Text* name, ButtonStyleView* shopButton) {
        _picture = picture;
        _newLabel = newLabel;
        _name = name;
        _shopButton = shopButton;
    }
    float MaxImageWidth() const override { return ImageWidth; }
    // The popups (not owned) open the preview on a tap.
    void Initialize(PopupManager& popupManager, std::int32_t level, const BuildingProperties& properties);
    void OnClicked();

    const BuildingProperties* Properties() const { return _properties; }
    bool ShowsNewLabel() const;

private:
    engine::Handle<BuildingImage> _picture;
    engine::Handle<engine::GameObject> _newLabel;
    engine::Handle<engine::Text> _name;
    engine::Handle<ButtonStyleView> _shopButton;
    const BuildingProperties* _properties = nullptr;  // not owned: the configuration's
    PopupManager* _popupManager = nullptr;            // not owned
};

}  // namespace kor
