/*
 * Keeps a tile's anchor, status, mirroring and hiding, and turns them into what its object shows.
 * Initialize fills the tile from its stored dictionary but moves nothing; SetIndex or
 * UpdateTransform then sets position, depth order and flip. Setters store a changed value first
 * and then call a virtual hook, so a hook reads the new state. Drawing goes through the sprite
 * renderer and is skipped while there is none. A colour pulse runs as a coroutine that borrows the
 * tile's material and tint, and stopping it puts both back.
 */
#include "islands/tiles/GridTile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/time/TimingView.h"
#include "foundation/values/UniqueIdentifier.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "presentation/MaterialAssetCollection.h"

namespace kor {

// The collaborators are stored before Deserialize, because reading the mirroring can call the
// virtual OnMirroredChanged, which may use them. The anchor comes last, so during that hook
// Index() still gives the earlier value.
void GridTile::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                          const GridTileProperties* properties, std::optional<GridIndex> index) {
    _properties = properties;
    _isometricGrid = isometricGrid;
    _context = context;
    Deserialize(std::move(storage));
    if (index) _index = *index;
}

void GridTile::SetIndex(GridIndex index) {
    _index = index;
    UpdateTransform();
}

void GridTile::SetStatus(GridTileStatus status) {
    if (status == _status) return;
    const GridTileStatus old = _status;
    _status = status;
    OnStatusChanged(old);
}

void GridTile::SetMirrored(bool mirrored) {
    if (mirrored == _mirrored) return;
    _mirrored = mirrored;
    OnMirroredChanged(mirrored);
}

void GridTile::SetHidden(bool hidden) {
    // A tile that cannot hide ignores both values, so clearing _canHide while it is hidden leaves
    // it hidden until the flag is set again.
    if (!_canHide || hidden == _hidden) return;
    _hidden = hidden;
    OnHiddenChanged(hidden);
}

void GridTile::OnHiddenChanged(bool hidden) {
    if (_gridTileSpriteRenderer != nullptr) _gridTileSpriteRenderer->SetHidden(hidden);
}

const TileRecord* GridTile::Record() const {
    return _isometricGrid != nullptr ? _isometricGrid->RecordOf(*this) : nullptr;
}

GridElement* GridTile::Element() const {
    // The anchor can lie outside the grid, so it is checked before it is used to index the cells.
    if (_isometricGrid == nullptr || !_isometricGrid->IsWithinBounds(_index)) return nullptr;
    return &(*_isometricGrid)[_index];
}

SurfaceType GridTile::StatisticsSurface() const {
    const GridElement* element = Element();
    return element != nullptr ? element->Type() : SurfaceType::None;
}

// The anchor is the footprint's largest cell, so its far edge is index + 1 and the centre lies
// half a size back. With u = 5 and size.u = 2 the cells 4 and 5 span 4 to 6, and the result is 5 +
// 1 - 1 = 5.
GridPoint GridTile::Middle() const {
    const GridSize size = Size();
    return {static_cast<float>(_index.u) + 1.0f - static_cast<float>(size.u) * 0.5f,
            static_cast<float>(_index.v) + 1.0f - static_cast<float>(size.v) * 0.5f};
}

void GridTile::UpdateTransform() {
    const engine::Vector2 origin = IsometricGrid::OriginOf(_index);
    engine::Transform& transform = GetTransform();
    transform.SetLocalPosition({origin.x, origin.y, 0});
    UpdateSortingOrder();
    transform.SetLocalScale({_mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
}

// Anchor (5, 7) with size.u 2 gives (5 + 7 - 2) * 10 + 1 = 101, plus the tile's offset. The factor
// of ten leaves free orders between neighbouring diagonals for such offsets.
void GridTile::UpdateSortingOrder() { SetSortingOrder(_orderOffset + GetSortingOrder(_index, Size()) + 1); }

void GridTile::SetSortingOrder(std::int32_t order) {
    if (_gridTileSpriteRenderer != nullptr) _gridTileSpriteRenderer->SetSortingOrder(order);
}

void GridTile::SetColor(engine::Color color) {
    if (_gridTileSpriteRenderer != nullptr) _gridTileSpriteRenderer->SetColor(color);
}

void GridTile::DestroyTile() {
    // The status changes first, so OnStatusChanged runs while the tile still has its grid entry
    // and its object.
    SetStatus(GridTileStatus::Destroyed);
    if (_isometricGrid != nullptr) {
        auto placed = _isometricGrid->Tiles().find(_index);
        // A tile lifted for a move keeps its anchor, and another tile may be registered there by
        // now. Comparing the pointer keeps that other tile from being removed in its place.
        if (placed != _isometricGrid->Tiles().end() && placed->second == this)
            _isometricGrid->RemoveAtIndex(_index, Size(), true);
        else
            _isometricGrid->DiscardLifted(*this);
    }
    engine::Object::Destroy(GetGameObject());
}

void GridTile::CopyGridTile(const GridTile& other) {
    _index = other._index;
    UpdateTransform();
    SetMirrored(other._mirrored);
    _properties = other._properties;
    CopyGridTilePrefab(other);
    // The copied parts are new objects that know nothing of this tile's hidden state. The hook is
    // called directly because SetHidden would return early on an unchanged value.
    OnHiddenChanged(_hidden);
}

void GridTile::CopyGridTilePrefab(const GridTile& other) {
    _canHide = other._canHide;
    _orderOffset = other._orderOffset;
    if (_gridTileSpriteRenderer != nullptr && other._gridTileSpriteRenderer != nullptr)
        _gridTileSpriteRenderer->Copy(*other._gridTileSpriteRenderer);
}

void GridTile::SetMaterial(const engine::Material* material) {
    if (_gridTileSpriteRenderer != nullptr) _gridTileSpriteRenderer->SetMaterial(material);
}

void GridTile::PulseColor(engine::Color color, float duration) {
    // An earlier pulse is ended first, so that two routines do not write the tint in turn.
    TryStopPulseRoutine();
    // The colour is added, not multiplied: from clear the tile shows as it is and brightens. Set
    // before the routine starts: a pulse of no duration ends at once, back on the normal material
    // (set after, the added material would stay with its white and the tile would show white).
    if (MaterialAssetCollection::IsAvailable()) SetMaterial(MaterialAssetCollection::Instance()->GetMaterial(MaterialType::SpriteAddColor));
    _pulseRoutine = StartCoroutine(PulseRoutine(color, duration));
}

engine::Routine GridTile::PulseRoutine(engine::Color color, float duration) {
    float elapsed = 0;
    const float half = duration * 0.5f;
    while (elapsed < duration) {
        const float delta = TimingView::IsAvailable() ? TimingView::Instance()->GetDeltaTime(DeltaTimeType::Animation)
                                                      : engine::Time::DeltaTime();
        // Elapsed advances at half speed, which is why the loop lasts 2 x duration seconds of
        // animation time.
        elapsed += delta * 0.5f;
        // Ping-pong of elapsed over [0, half]: up to half and back down to 0, repeating.
        float t = 0;
        // With duration 2, half is 1: elapsed 0.5 gives t = 0.5, elapsed 1 gives 1 and elapsed 1.5
        // gives 0.5 again. The guard keeps fmod from dividing by zero, which would give NaN.
        if (half > 0) {
            const float cycle = std::fmod(elapsed, 2 * half);
            t = cycle <= half ? cycle : 2 * half - cycle;
        }
        // A duration above 2 would carry t past 1; the clamp holds the full colour there instead.
        t = std::clamp(t, 0.0f, 1.0f);
        SetColor({color.r * t, color.g * t, color.b * t, color.a * t});
        co_yield engine::NextFrame();
    }
    // The handle is dropped before the call, so StopPulseRoutine does not stop the coroutine it is
    // being called from and just restores material and colour.
    _pulseRoutine = {};
    StopPulseRoutine();
}

void GridTile::TryStopPulseRoutine() {
    if (_pulseRoutine.IsRunning()) StopPulseRoutine();
}

// Also resets the look when no pulse is running; TryStopPulseRoutine is the variant that leaves an
// idle tile's tint and material alone.
void GridTile::StopPulseRoutine() {
    if (_pulseRoutine.IsRunning()) StopCoroutine(_pulseRoutine);
    _pulseRoutine = {};
    if (MaterialAssetCollection::IsAvailable())
        SetMaterial(MaterialAssetCollection::Instance()->GetMaterial(MaterialType::SpriteTransparent));
    SetColor(engine::Color::White());
}

// A pulse cut off here would otherwise leave its material and half-faded tint on the tile when it
// is enabled again.
void GridTile::OnDisable() { TryStopPulseRoutine(); }

// SetMirrored and a newly made identifier change just the fields; this call is what brings them
// into the dictionary. The other entries stay as they were read.
StorageDictionary GridTile::Serialize() {
    _storage.Set(MirroredKey, _mirrored);
    _storage.Set(UniqueIdentifierKey, _uniqueIdentifier);
    return _storage;
}

void GridTile::Deserialize(StorageDictionary storage) {
    _storage = std::move(storage);
    const StorageValue* identifier = _storage.InternalDictionary()->Find(UniqueIdentifierKey);
    std::optional<std::string> text = identifier != nullptr ? identifier->TryCopy<std::string>() : std::nullopt;
    // An empty identifier counts as missing too. The new one is not written back here, so without
    // a later Serialize the next load makes a different one.
    _uniqueIdentifier = text && !text->empty() ? *std::move(text) : NewUniqueIdentifier();
    const StorageValue* mirrored = _storage.InternalDictionary()->Find(MirroredKey);
    // A missing entry means not mirrored, so reading a second dictionary also clears a flip left
    // from the first.
    SetMirrored(mirrored != nullptr && mirrored->TryCopy<bool>().value_or(false));
}

std::int32_t GridTile::GetSortingOrder(GridIndex index, GridSize size) {
    // Wrapping arithmetic: untrusted anchors never overflow into undefined behaviour.
    const std::uint32_t sum = static_cast<std::uint32_t>(index.u) + static_cast<std::uint32_t>(index.v) -
                              static_cast<std::uint32_t>(size.u);
    // Anchor (3, 4) with size.u 2 gives 50. Anchor (0, 0) with size.u 1 wraps below zero in the
    // unsigned sum and comes back as -10.
    return static_cast<std::int32_t>(sum * 10u);
}

std::int32_t GridTile::GetSortingOrder(GridPoint point, GridSize size) {
    // Truncation goes towards zero, so 0.7 and -0.7 both count as cell 0.
    return GetSortingOrder(GridIndex(static_cast<std::int32_t>(std::trunc(point.U)), static_cast<std::int32_t>(std::trunc(point.V))),
                           size);
}

// The qualifier is needed: an unqualified call would find this member itself and recurse without
// end.
std::string GridTile::NewUniqueIdentifier() { return kor::NewUniqueIdentifier(); }

}  // namespace kor
