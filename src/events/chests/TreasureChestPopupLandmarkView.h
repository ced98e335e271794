// The chest popup's landmark content: the landmark that came out of the chest, large under a flash,
// with its name and a continue button that goes on to the overview.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace kor {

class BuildingImage;
class BuildingProperties;
class LocalizedText;
class PopupHeader;
class Timing;
namespace tweening {
class Tweener;
}

class TreasureChestPopupLandmarkView final : public engine::Component {
public:
    static constexpr float ImageWidth = 400;
    static constexpr float DropSoundDelay = 0.3f;

    struct Parts {
        BuildingImage* Picture = nullptr;
        LocalizedText* Name = nullptr;
        tweening::Tweener* Flash = nullptr;
        tweening::Tweener* Show = nullptr;
        PopupHeader* Header = nullptr;  // may be null
    };

    TreasureChestPopupLandmarkView();
    // Scene side (not owned).
    void SetParts(const Parts& parts);

    void Initialize(Timing& timing);
    void Initialize(const BuildingProperties& building, std::function<void()> onContinueClicked);
    void SetActive(bool active);
    void OnContinueClicked();

    const BuildingProperties* Building() const { return _building; }

private:
    engine::Handle<BuildingImage> _picture;
    engine::Handle<LocalizedText> _name;
    engine::Handle<tweening::Tweener> _flash, _show;
    engine::Handle<PopupHeader> _header;
    std::function<void()> _onContinue;
    const BuildingProperties* _building = nullptr;  // not owned: the configuration's
};

}  // namespace kor
