// The building popup's picture: the building image, the footprint's size ("2x2") under it and the
// mark of a building that landmarks boost.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kor {

class BuildingImage;
class BuildingProperties;
class KorBuilding;

class BuildingPopupIconContainer : public engine::Component {
public:
    static constexpr float MaxImageWidth = 260;

    BuildingPopupIconContainer();

    // The scene's parts (not owned; the text and the mark may be null).
    void SetParts(BuildingImage* image, engine::Text* sizeText, engine::GameObject* boostedMark);

    // A building kind: its picture and size, no boosted mark.
    void Show(const BuildingProperties& properties);
    // A placed building: the same at its level, with the boosted mark while landmarks boost it.
    void Show(const KorBuilding& building);

private:
    void ShowSize(const BuildingProperties& properties);

    engine::Handle<BuildingImage> _image;
    engine::Handle<engine::Text> _sizeText;
    engine::Handle<engine::GameObject> _boostedMark;
};

}  // namespace kor
