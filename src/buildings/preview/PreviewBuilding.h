// The tile the player drags while the build mode places a new building or moves a placed one. It
// shows the building's picture with its footprint's cells outlined, green where the building fits
// and red where it does not (the picture turns red too), flips with the building (the picture folds
// to its edge and opens mirrored), plays a short drop animation at the end and hands the real
// building back. The builder makes one per build or move and drives it; it asks the builder whether
// the building fits. View code: it stores nothing.
//
// Dragging: a drag that starts on the preview moves it; a drag that starts elsewhere pans the island
// as always. A finger that is already down when it first comes over the preview (it held on from the
// shop) takes the preview along without being lifted; that hand-over happens once per preview, and
// after it a finger that lifts and lands again follows the same two rules.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "presentation/audio/Clip.h"
#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "islands/input/IPinchHandler.h"
#include "islands/tiles/GridTile.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace kor {

class BoostUnderlay;
class Builder;
class KorBuilding;
namespace tweening {
class Tweener;
}

class PreviewBuilding : public GridTile,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IPointerEnterHandler,
                        public IBeginPinchHandler,
                        public IPinchHandler,
                        public IEndPinchHandler {
public:
    static constexpr engine::Color FitsFloorColor{0.35f, 0.9f, 0.35f, 0.75f};
    static constexpr engine::Color BlockedFloorColor{0.95f, 0.25f, 0.2f, 0.75f};
    static constexpr engine::Color BlockedColor{1.0f, 0.35f, 0.35f, 1.0f};
    // Seconds of animation time the drop takes before the building lands.
    static constexpr float OutroSeconds = 0.3f;
    // Seconds of animation time the picture takes to fold to its edge, and again to open mirrored.
    static constexpr float FlipHalfSeconds = 0.12f;
    static constexpr std::string_view SortingLayerName = "BuildingPreview";
    static constexpr int FloorSortingOrder = 1000000;

    PreviewBuilding();
    ~PreviewBuilding() override;

    // Adds the preview with its picture, floor and drag shape to a new object.
    static PreviewBuilding& AddTo(engine::GameObject& object);

    // Takes the building (hidden while the preview lives) and shows it at startIndex. A new building
    // and the preview get the status Preview, a moved one Moving.
    void Initialize(IsometricGrid& grid, const GridTileContext& context, KorBuilding& building, bool isNewBuilding,
                    GridIndex startIndex, Builder& builder);

    // Not owned: a component of its own object; none once it was handed back.
    KorBuilding* Building() const { return _building.Get(); }

    // Moves the preview to a cell, recolours it by the builder's fit test; moving: the picture follows
    // the pointer's offset from the cell.
    void UpdatePosition(GridIndex newIndex, engine::Vector3 offset, bool moving);
    // Folds the picture to its edge (the flip sound plays); the preview takes the new mirroring when
    // the fold ends, then the picture opens again. A flip asked for while one plays starts over.
    void UpdateMirrored(bool mirrored);
    bool IsFlipping() const;
    // White with a green floor where it fits, red with a red floor where it does not.
    void UpdateColor(bool canBeBuilt);
    bool ShowsFits() const { return _showsFits; }
    engine::Color FloorColor() const { return _floorColor; }

    // Plays the drop; when it ends the building takes the preview's cell and mirroring, shows, is
    // handed to the callback (once) and the preview is destroyed. Returns the building.
    KorBuilding* FinishBuild(std::function<void(KorBuilding&)> animationFinishedCallback);
    // The new building was placed on the grid already (the placement command; the grid made it from
    // its record): the preview's copy goes, and the placed building stays hidden until the drop
    // ends, when it shows as it is.
    void HandOver(KorBuilding& placed);
    bool IsFinishing() const { return _finishing; }
    // Destroys the preview (a new building's copy goes with it: it never reached the grid).
    void CancelBuild();
    // Gives the moved building back: under the grid again, white, shown.
    KorBuilding* CancelMove();

    // Dragging moves the preview cell by cell under the pointer; off the grid it stays.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // The hand-over of a finger that is down already: its press and drag move to the preview (once).
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    // A pinch that starts on the preview is taken and ignored, so the island does not pan under it.
    void OnBeginPinch(PinchEventData&) override {}
    void OnPinch(PinchEventData&) override {}
    void OnEndPinch(PinchEventData&) override {}
    // The cell under a world position, lowered by half the building's height (the player holds the
    // building, not its floor); invalid off the grid.
    GridIndex CellUnderWorldPosition(engine::Vector3 worldPosition) const;

    // The marking of a landmark's boost range under the preview (none for other buildings).
    BoostUnderlay* Underlay() const { return _boostUnderlay.Get(); }
    // The object that carries the building's picture (a child: it folds for the flip, the floor not).
    engine::GameObject* Hover() const { return _hover.Get(); }

    // Sounds go through here; a test listens.
    static void PlaySound(Clip clip);
    static inline std::function<void(Clip)> SoundPlayedForTesting;

protected:
    void OnDestroy() override;

private:
    engine::Routine OutroRoutine();
    void BuildFlip();
    void OnFlipIntroFinished();
    void BuildFloor();
    // A landmark's boost range under the preview; nothing for other buildings.
    void SetBoostUnderlay(KorBuilding& building);
    void Land();

    engine::Handle<Builder> _builder;
    engine::Handle<KorBuilding> _building;
    // The building was placed before the drop (HandOver): it lands as it is.
    bool _placedBeforeDrop = false;
    std::function<void(KorBuilding&)> _outroFinishedCallback;
    engine::Coroutine _outro;
    std::vector<engine::SpriteRenderer*> _floor;  // components of child objects
    std::unique_ptr<engine::Texture2D> _floorTexture;
    std::unique_ptr<engine::Sprite> _floorSprite;
    engine::Color _floorColor = FitsFloorColor;
    bool _showsFits = true;
    bool _finishing = false;
    bool _transferDrag = true;
    engine::Handle<engine::GameObject> _hover;
    engine::Handle<BoostUnderlay> _boostUnderlay;  // a child's component; none but for a landmark
    engine::Handle<tweening::Tweener> _flipIntroTweener;  // components of the hover object
    engine::Handle<tweening::Tweener> _flipOutroTweener;
};

}  // namespace kor
