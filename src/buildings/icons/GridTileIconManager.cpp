/*
 * Keeps a list of icons and picks the one to show from it. Adding or removing an icon runs
 * RefreshCurrentIcon, which chooses the winner and puts the others away; the two switches, overlay
 * interaction and hidden tiles, only show or hide the current winner and never change the choice.
 * CanShowIcon is the gate for showing on both paths. Icons are held by handles, as they can be
 * destroyed elsewhere, so the code checks for none before using one.
 */
#include "buildings/icons/GridTileIconManager.h"

#include <algorithm>
#include <string>

#include "buildings/Builder.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

void GridTileIconManager::Initialize(OverlayManager* overlayManager) {
    // Leaving the old manager first keeps a repeated call from listening twice, even with the same
    // manager.
    if (OverlayManager* old = _overlayManager.Get())
        old->InteractionEnabledChangedEvent -=
            Callback<void(bool)>::Bind(this, &GridTileIconManager::OnInteractionEnabledChanged);
    // The builder's event belongs to no instance, so one subscription serves however often this
    // runs.
    if (!_followsBuilder) {
        Builder::TilesHiddenChangedEvent += Callback<void(bool)>::Bind(this, &GridTileIconManager::OnTilesHiddenChanged);
        _followsBuilder = true;
    }
    _overlayManager = overlayManager;
    if (overlayManager != nullptr)
        overlayManager->InteractionEnabledChangedEvent +=
            Callback<void(bool)>::Bind(this, &GridTileIconManager::OnInteractionEnabledChanged);
}

void GridTileIconManager::OnDestroy() {
    if (OverlayManager* overlays = _overlayManager.Get())
        overlays->InteractionEnabledChangedEvent -=
            Callback<void(bool)>::Bind(this, &GridTileIconManager::OnInteractionEnabledChanged);
    if (_followsBuilder)
        Builder::TilesHiddenChangedEvent -= Callback<void(bool)>::Bind(this, &GridTileIconManager::OnTilesHiddenChanged);
    _followsBuilder = false;
    _overlayManager = nullptr;
}

GridTileIcon* GridTileIconManager::GetIcon(GridTileIconType type) const {
    for (const auto& [kind, icon] : _icons)
        if (kind == type) return icon.Get();
    return nullptr;
}

bool GridTileIconManager::IsShowingIcon(GridTileIconType type) const { return GetIcon(type) != nullptr; }

GridTileIcon* GridTileIconManager::FindOrCreate(GridTileIconType type) {
    // An icon destroyed with its overlay holder is forgotten.
    std::erase_if(_icons, [](const auto& entry) { return !entry.second; });
    if (GridTileIcon* icon = GetIcon(type)) return icon;
    OverlayManager* overlays = _overlayManager.Get();
    const GridTileIconAssetCollection* collection =
        GridTileIconAssetCollection::IsAvailable() ? GridTileIconAssetCollection::Instance() : nullptr;
    const OverlayTemplate* iconTemplate = collection != nullptr ? collection->GetAsset(type) : nullptr;
    if (overlays == nullptr || iconTemplate == nullptr) {
        engine::Log::Error("No icon template or overlay manager for the tile icon " +
                           std::to_string(static_cast<int>(type)) + " of '" + GetGameObject().Name() + "'");
        return nullptr;
    }
    auto* icon = overlays->CreateOverlay<GridTileIcon>(GetGameObject(), *iconTemplate, "GridTileIcon");
    if (icon == nullptr) return nullptr;
    // A new icon counts as showing, and HideInstant relies on that: otherwise it would return
    // early and leave the object active.
    icon->HideInstant();
    _icons.emplace_back(type, icon);
    RefreshCurrentIcon();
    return icon;
}

void GridTileIconManager::RemoveIcon(GridTileIconType type) {
    auto it = std::find_if(_icons.begin(), _icons.end(), [type](const auto& entry) { return entry.first == type; });
    if (it == _icons.end()) return;
    GridTileIcon* icon = it->second.Get();
    // Taken out of the list before Remove, so the refresh below can't choose an icon on its way
    // out.
    _icons.erase(it);
    if (icon != nullptr) icon->Remove();
    RefreshCurrentIcon();
}

void GridTileIconManager::RefreshCurrentIcon() {
    GridTileIcon* best = nullptr;
    for (const auto& [kind, handle] : _icons) {
        GridTileIcon* icon = handle.Get();
        if (icon == nullptr) continue;
        // With MissingRoad (50) set, Level (10) is put away; a Profit (75) coming after them puts
        // MissingRoad away and wins. On a tie the earlier icon stays.
        if (best != nullptr && best->Priority() >= icon->Priority()) {
            PutAway(*icon);
        } else {
            if (best != nullptr) PutAway(*best);
            best = icon;
        }
    }
    _currentIcon = best;
    ShowIcon();
}

void GridTileIconManager::PutAway(GridTileIcon& icon) {
    // Animated only where the icon may be seen at all. Otherwise a showing icon vanishes at once,
    // and one already hiding is left to finish.
    if (CanShowIcon(&icon)) {
        icon.Hide();
    } else if (icon.IsShowing()) {
        icon.HideInstant();
    }
}

bool GridTileIconManager::CanShowIcon(const GridTileIcon* icon) const {
    if (icon == nullptr) return false;
    const OverlayManager* overlays = _overlayManager.Get();
    // Checked first: interaction off holds back even icons that show while tiles are hidden.
    if (overlays != nullptr && overlays->InteractionDisabled()) return false;
    return icon->ShowWhileTilesHidden() || !Builder::TilesHidden();
}

void GridTileIconManager::ShowIcon() {
    GridTileIcon* icon = _currentIcon.Get();
    if (CanShowIcon(icon)) icon->Show();
}

void GridTileIconManager::HideIcon() {
    if (GridTileIcon* icon = _currentIcon.Get()) icon->Hide();
}

void GridTileIconManager::OnInteractionEnabledChanged(bool enabled) {
    if (enabled) {
        ShowIcon();
    } else {
        HideIcon();
    }
}

void GridTileIconManager::OnTilesHiddenChanged(bool hidden) {
    GridTileIcon* icon = _currentIcon.Get();
    // An icon that stays during hidden tiles goes to ShowIcon instead, which changes nothing if it
    // already shows.
    if (hidden && icon != nullptr && !icon->ShowWhileTilesHidden()) {
        HideIcon();
    } else {
        ShowIcon();
    }
}

void GridTileIconManager::LogWrongClass(GridTileIconType type) {
    engine::Log::Error("The template of the tile icon " + std::to_string(static_cast<int>(type)) +
                       " makes an icon of another class");
}

}  // namespace kor
