#include "buildings/preview/PreviewBuilding.h"

#include <cmath>
#include <utility>

#include "buildings/Builder.h"
#include "buildings/BuildingPresentation.h"
#include "buildings/KorBuilding.h"
#include "buildings/landmarks/BoostUnderlay.h"
#include "buildings/landmarks/KorLandmarkBuilding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/events/BaseRaycaster.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "foundation/time/TimingView.h"
#include "foundation/utilities/FPSLimiter.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

namespace {

// The preview's picture draws on a layer of its own, above every tile.
class PreviewGridTileSpriteRenderer final : public GridTileSpriteRenderer {
public:
    using GridTileSpriteRenderer::GridTileSpriteRenderer;
    std::string SortingLayer() const override { return std::string(PreviewBuilding::SortingLayerName); }
};

std::unique_ptr<engine::Texture2D> FloorTexture() {
    constexpr int W = 100, H = 50;
    auto texture = std::make_unique<engine::Texture2D>(W, H);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(W * H), engine::Color32{255, 255, 255, 0});
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float dx = std::fabs((x + 0.5f) - W / 2.0f) / (W / 2.0f);
            const float dy = std::fabs((y + 0.5f) - H / 2.0f) / (H / 2.0f);
            // The cell's rim, drawn over the building's own ground so it shows whatever the picture.
            const float d = dx + dy;
            if (d <= 1.0f && d > 0.84f) pixels[static_cast<std::size_t>(x + y * W)] = engine::Color32{255, 255, 255, 255};
            else if (d <= 0.84f) pixels[static_cast<std::size_t>(x + y * W)] = engine::Color32{255, 255, 255, 70};
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

// The camera a pointer event was seen through (the raycaster sits on the camera's object).
const engine::Camera* EventCamera(const engine::PointerEventData& eventData) {
    for (const engine::RaycastResult* result : {&eventData.PointerCurrentRaycast, &eventData.PointerPressRaycast}) {
        if (result->Module == nullptr) continue;
        if (const auto* camera = result->Module->GetGameObject().GetComponent<engine::Camera>()) return camera;
    }
    return engine::Camera::Main();
}

}  // namespace

PreviewBuilding::PreviewBuilding() { SetReceivesFrameCalls(false); }

PreviewBuilding::~PreviewBuilding() = default;

PreviewBuilding& PreviewBuilding::AddTo(engine::GameObject& object) {
    // The picture lies on a child of its own, so that it can fold for a flip while the floor stays.
    engine::GameObject& hover = engine::GameObject::Create("Hover", object.GetTransform());
    auto& renderer = hover.AddComponent<engine::SpriteRenderer>();
    auto& set = hover.AddComponent<PreviewGridTileSpriteRenderer>(&renderer, nullptr);
    auto& preview = object.AddComponent<PreviewBuilding>();
    preview.SetGridTileSpriteRenderer(&set);
    preview._hover = &hover;
    preview.BuildFlip();
    object.AddComponent<engine::PolygonCollider2D>();
    // Draws nothing: it ranks the drag shape on the preview's layer, so a press on the preview reaches
    // it and not the island under it.
    auto& rank = object.AddComponent<engine::SpriteRenderer>();
    rank.SetSortingLayerName(std::string(SortingLayerName));
    rank.SetSortingOrder(FloorSortingOrder);
    return preview;
}

void PreviewBuilding::BuildFlip() {
    engine::GameObject* hover = _hover.Get();
    if (hover == nullptr) return;
    const auto fold = [hover](engine::Vector3 from, engine::Vector3 to) -> tweening::Tweener& {
        auto& track = hover->AddComponent<tweening::TransformScaleTweenerTrack>();
        track.SetTrackComponent(&hover->GetTransform());
        track.SetFromAndTo(from, to);
        track.SetDuration(FlipHalfSeconds);
        auto& tweener = hover->AddComponent<tweening::Tweener>();
        tweener.SetPlayOnStart(false);
        tweener.SetDeltaTimeType(DeltaTimeType::Animation);
        tweener.AddTrack(track);
        return tweener;
    };
    // To the picture's edge, then open again; the mirroring changes in between, on the preview.
    tweening::Tweener& intro = fold({1, 1, 1}, {0, 1, 1});
    tweening::Tweener& outro = fold({0, 1, 1}, {1, 1, 1});
    _flipIntroTweener = &intro;
    _flipOutroTweener = &outro;
    intro.FinishedPlaying += [self = engine::Handle<PreviewBuilding>(this)](tweening::Tweener&) {
        if (PreviewBuilding* preview = self.Get()) preview->OnFlipIntroFinished();
    };
}

void PreviewBuilding::PlaySound(Clip clip) {
    if (SoundPlayedForTesting) SoundPlayedForTesting(clip);
    BuildingPresentation::PlayClip(clip);
}

void PreviewBuilding::Initialize(IsometricGrid& grid, const GridTileContext& context, KorBuilding& building,
                                 bool isNewBuilding, GridIndex startIndex, Builder& builder) {
    _builder = &builder;
    GridTile::Initialize(StorageDictionary(), &grid, context, building.Properties(), std::nullopt);
    _building = &building;
    CopyGridTile(building);
    // The switch that hides the tiles never hides what the player is placing.
    SetCanHide(false);
    const GridTileStatus status = isNewBuilding ? GridTileStatus::Preview : GridTileStatus::Moving;
    SetStatus(status);
    building.SetStatus(status);
    if (!isNewBuilding) OnHiddenChanged(Hidden());
    BuildFloor();
    SetBoostUnderlay(building);
    // The drag shape: the footprint's diamond around the anchor's bottom corner.
    if (auto* collider = GetGameObject().GetComponent<engine::PolygonCollider2D>()) {
        const GridSize size = Size();
        const auto corner = [](float u, float v) { return IsometricGrid::PositionForGridPoint(GridPoint(u, v)); };
        const auto su = static_cast<float>(size.u), sv = static_cast<float>(size.v);
        collider->SetPoints({corner(-su, -sv), corner(0, -sv), corner(0, 0), corner(-su, 0)});
    }
    GetTransform().SetLocalPosition({0, 0, -2});
    // Shown at its start cell without the sound of a step.
    SetIndex(startIndex);
    UpdatePosition(startIndex, {}, false);
    building.GetGameObject().SetActive(false);
    PlaySound(isNewBuilding ? Clip::NewBuilding : Clip::LiftBuilding);
}

void PreviewBuilding::BuildFloor() {
    _floorTexture = FloorTexture();
    _floorSprite = engine::Sprite::Create(_floorTexture.get(), {0.5f, 0.5f}, 1);
    const GridSize size = Size();
    for (std::int32_t du = 0; du < size.u; ++du) {
        for (std::int32_t dv = 0; dv < size.v; ++dv) {
            engine::GameObject& cell = engine::GameObject::Create("Floor", GetTransform());
            // Relative to the anchor's bottom corner, the point (u + 1, v + 1).
            const engine::Vector2 centre = IsometricGrid::PositionForGridPoint(
                GridPoint(static_cast<float>(-du) - 0.5f, static_cast<float>(-dv) - 0.5f));
            cell.GetTransform().SetLocalPosition({centre.x, centre.y, 0.5f});
            auto& renderer = cell.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(_floorSprite.get());
            renderer.SetSortingLayerName(std::string(SortingLayerName));
            // Above the picture: the building's own ground would hide a floor below it.
            renderer.SetSortingOrder(FloorSortingOrder);
            _floor.push_back(&renderer);
        }
    }
}

void PreviewBuilding::SetBoostUnderlay(KorBuilding& building) {
    auto* landmark = dynamic_cast<KorLandmarkBuilding*>(&building);
    if (landmark == nullptr) return;
    // The range the landmark will boost from where it is dropped, marked on the ground under it with
    // the landmark's own marking.
    engine::GameObject& marking = engine::GameObject::Create("BoostUnderlay", GetTransform());
    auto& renderer = marking.AddComponent<engine::SpriteRenderer>();
    if (const BoostUnderlay* own = building.GetGameObject().GetComponentInChildren<BoostUnderlay>(true)) {
        if (const auto* ownRenderer = own->GetGameObject().GetComponent<engine::SpriteRenderer>())
            renderer.SetSprite(ownRenderer->GetSprite());
    }
    renderer.SetSortingLayerName(std::string(SortingLayerName));
    // Under the picture and the floor.
    renderer.SetSortingOrder(0);
    BoostUnderlay& underlay = marking.AddComponent<BoostUnderlay>();
    underlay.SetData(Size().u + 2 * landmark->GetBoostTilesForLevel(landmark->CurrentLevel()), Size().v);
    _boostUnderlay = &underlay;
}

void PreviewBuilding::UpdatePosition(GridIndex newIndex, engine::Vector3 offset, bool moving) {
    if (newIndex != Index()) {
        PlaySound(Clip::MoveBuilding);
        SetIndex(newIndex);
    }
    Builder* builder = _builder.Get();
    UpdateColor(builder != nullptr && builder->CanBuild());
    // While dragged the picture follows the finger within the cell (its floor stays on the cell);
    // when the finger lifts it settles back. The picture's object is mirrored with the preview.
    if (engine::GameObject* hover = _hover.Get()) {
        const float x = Mirrored() ? -offset.x : offset.x;
        hover->GetTransform().SetLocalPosition(moving ? engine::Vector3{x, offset.y, 0} : engine::Vector3{});
    }
}

void PreviewBuilding::UpdateColor(bool canBeBuilt) {
    _showsFits = canBeBuilt;
    SetColor(canBeBuilt ? engine::Color::White() : BlockedColor);
    _floorColor = canBeBuilt ? FitsFloorColor : BlockedFloorColor;
    for (engine::SpriteRenderer* cell : _floor) cell->SetColor(_floorColor);
}

void PreviewBuilding::UpdateMirrored(bool mirrored) {
    if (mirrored == Mirrored() || _finishing) return;
    tweening::Tweener* intro = _flipIntroTweener.Get();
    tweening::Tweener* outro = _flipOutroTweener.Get();
    PlaySound(Clip::FlipBuilding);
    if (intro == nullptr || outro == nullptr) {
        // No picture to fold (a preview built without one): the mirroring changes at once.
        OnFlipIntroFinished();
        return;
    }
    intro->StopIfPlaying();
    outro->StopIfPlaying();
    intro->Play();
}

bool PreviewBuilding::IsFlipping() const {
    const tweening::Tweener* intro = _flipIntroTweener.Get();
    const tweening::Tweener* outro = _flipOutroTweener.Get();
    return (intro != nullptr && intro->IsPlaying()) || (outro != nullptr && outro->IsPlaying());
}

void PreviewBuilding::OnFlipIntroFinished() {
    if (_finishing) return;
    SetMirrored(!Mirrored());
    UpdateTransform();
    Builder* builder = _builder.Get();
    UpdateColor(builder != nullptr && builder->CanBuild());
    if (tweening::Tweener* outro = _flipOutroTweener.Get()) outro->Play();
}

KorBuilding* PreviewBuilding::FinishBuild(std::function<void(KorBuilding&)> animationFinishedCallback) {
    KorBuilding* building = _building.Get();
    if (_finishing || building == nullptr) return building;
    _finishing = true;
    // A flip cut short keeps the mirroring the confirmation tested; the picture opens again.
    if (tweening::Tweener* intro = _flipIntroTweener.Get()) intro->StopIfPlaying();
    if (tweening::Tweener* outro = _flipOutroTweener.Get()) outro->StopIfPlaying();
    if (engine::GameObject* hover = _hover.Get()) hover->GetTransform().SetLocalScale({1, 1, 1});
    _outroFinishedCallback = std::move(animationFinishedCallback);
    _outro = StartCoroutine(OutroRoutine());
    return building;
}

engine::Routine PreviewBuilding::OutroRoutine() {
    float elapsed = 0;
    while (elapsed < OutroSeconds) {
        co_yield engine::NextFrame();
        elapsed += TimingView::IsAvailable() ? TimingView::Instance()->GetDeltaTime(DeltaTimeType::Animation)
                                             : engine::Time::DeltaTime();
    }
    Land();
}

void PreviewBuilding::HandOver(KorBuilding& placed) {
    KorBuilding* copy = _building.Get();
    if (copy == &placed) return;
    // The copy never reached the grid: it goes as it goes when a build is cancelled.
    if (copy != nullptr && copy->Status() == GridTileStatus::Preview) {
        copy->SetStatus(GridTileStatus::Destroyed);
        engine::Object::Destroy(copy->GetGameObject());
    }
    _building = &placed;
    _placedBeforeDrop = true;
    placed.GetGameObject().SetActive(false);
}

void PreviewBuilding::Land() {
    KorBuilding* building = _building.Get();
    std::function<void(KorBuilding&)> callback = std::move(_outroFinishedCallback);
    _outroFinishedCallback = nullptr;
    if (building != nullptr) {
        building->GetGameObject().SetActive(true);
        // A building placed before the drop is shown as the grid made it; any other takes the
        // preview's cell, mirroring and picture.
        if (!_placedBeforeDrop) building->CopyGridTile(*this);
        building->SetColor(engine::Color::White());
    }
    _building = nullptr;
    engine::Object::Destroy(GetGameObject());
    PlaySound(Clip::DropBuilding);
    if (building != nullptr && callback) callback(*building);
}

void PreviewBuilding::CancelBuild() {
    KorBuilding* building = _building.Get();
    // A new building's copy never reached the grid: it goes with the preview. One placed already
    // stays, shown.
    if (building != nullptr && building->Status() == GridTileStatus::Preview) {
        building->SetStatus(GridTileStatus::Destroyed);
        engine::Object::Destroy(building->GetGameObject());
    } else if (building != nullptr && _placedBeforeDrop) {
        building->GetGameObject().SetActive(true);
    }
    _building = nullptr;
    PlaySound(Clip::DropBuilding);
    engine::Object::Destroy(GetGameObject());
}

KorBuilding* PreviewBuilding::CancelMove() {
    KorBuilding* building = _building.Get();
    if (building == nullptr) return nullptr;
    building->GetTransform().SetParent(GetTransform().Parent(), true);
    building->SetColor(engine::Color::White());
    building->GetGameObject().SetActive(true);
    _building = nullptr;
    return building;
}

GridIndex PreviewBuilding::CellUnderWorldPosition(engine::Vector3 worldPosition) const {
    IsometricGrid* grid = Grid();
    if (grid == nullptr) return GridIndex::Invalid();
    const float lowered = IsometricGrid::ElementSize.y * static_cast<float>(Size().v) * 0.5f;
    const GridPoint point = grid->GetGridPointForWorldPosition({worldPosition.x, worldPosition.y - lowered, 0});
    const GridIndex cell(static_cast<std::int32_t>(std::floor(point.U)), static_cast<std::int32_t>(std::floor(point.V)));
    return grid->IsWithinBounds(cell) ? cell : GridIndex::Invalid();
}

void PreviewBuilding::OnBeginDrag(engine::PointerEventData& eventData) {
    // The picture follows the finger smoothly only at the full frame rate.
    if (FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
    OnDrag(eventData);
}

void PreviewBuilding::OnDrag(engine::PointerEventData& eventData) {
    if (_finishing) return;
    const engine::Camera* camera = EventCamera(eventData);
    if (camera == nullptr) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({eventData.Position.x, eventData.Position.y, 0});
    const GridIndex cell = CellUnderWorldPosition(world);
    if (cell.IsInvalid()) return;
    IsometricGrid* grid = Grid();
    const float lowered = IsometricGrid::ElementSize.y * static_cast<float>(Size().v) * 0.5f;
    const engine::Vector3 centre = grid->GetWorldPositionForGridPoint(
        GridPoint(static_cast<float>(cell.u) + 0.5f, static_cast<float>(cell.v) + 0.5f));
    UpdatePosition(cell, {world.x - centre.x, world.y - lowered - centre.y, 0}, true);
}

void PreviewBuilding::OnEndDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    if (FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    if (!_finishing) UpdatePosition(Index(), {}, false);
}

void PreviewBuilding::OnPointerEnter(engine::PointerEventData& eventData) {
    // Only a finger that holds a press already (from elsewhere) is handed over, and only once.
    if (!_transferDrag || _finishing || eventData.PointerPress.Get() == nullptr) return;
    if (eventData.PointerPress.Get() == &GetGameObject()) return;
    _transferDrag = false;
    eventData.PointerPress = &GetGameObject();
    eventData.PointerPressRaycast = eventData.PointerCurrentRaycast;
    eventData.PointerDrag = &GetGameObject();
}

void PreviewBuilding::OnDestroy() {
    if (FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    if (_outro.IsRunning()) StopCoroutine(_outro);
    _outroFinishedCallback = nullptr;
}

}  // namespace kor
