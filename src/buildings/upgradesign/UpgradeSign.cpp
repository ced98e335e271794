/*
 * Turns a building's level into the look of its sign and keeps the sparkles in step with whether
 * the sign can be seen. UpdateSign chooses between the plaque with a number and the sparkles, and
 * notes the latter in _playParticles; OnEnable and SetHidden read that flag to start the loop
 * again after a stop. The parts are held through handles and checked at each use, so a sign
 * without some of them still works. SetParts and SetColors have to come before the calls that use
 * what they store.
 */
#include "buildings/upgradesign/UpgradeSign.h"

#include <cmath>
#include <string>

#include "buildings/particles/BuildingParticles.h"
#include "buildings/upgradesign/UpgradeSignLevelText.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTile.h"

namespace kor {

namespace {

// Switches the part's whole object, and so whatever hangs below it, not just the component.
void SetShown(engine::Component* part, bool shown) {
    if (part != nullptr) part->GetGameObject().SetActive(shown);
}

}  // namespace

void UpgradeSign::SetParts(engine::SpriteRenderer* iconLevel0, engine::SpriteRenderer* iconUpgraded,
                           UpgradeSignLevelText* currentLevelText, BuildingParticles* maxLevelParticles) {
    _iconLevel0 = iconLevel0;
    _iconUpgraded = iconUpgraded;
    _currentLevelText = currentLevelText;
    _maxLevelParticles = maxLevelParticles;
}

// Only stores the colours: a number already shown takes them at the next UpdateSign.
void UpgradeSign::SetColors(engine::Color low, engine::Color mid, engine::Color high) {
    _lowLevelColor = low;
    _midLevelColor = mid;
    _highLevelColor = high;
}

// Needs SetParts first, or there are no particles to set up. The visiting flag matters to
// UpdateSign only at level 0.
void UpgradeSign::Initialize(const GridTile& building, bool visiting) {
    _visiting = visiting;
    if (BuildingParticles* particles = _maxLevelParticles.Get()) particles->Initialize(building);
}

void UpgradeSign::UpdateSign(bool mirrored, int buildingLevel, int buildingMaxLevel) {
    engine::Transform& transform = GetTransform();
    engine::Vector3 scale = transform.LocalScale();
    // Dropping the old sign first makes repeated calls harmless: a scale of -1 stays -1 while
    // mirrored and becomes 1 when not, where a plain negation would flip it at each update.
    scale.x = mirrored ? -std::fabs(scale.x) : std::fabs(scale.x);
    transform.SetLocalScale(scale);
    UpgradeSignLevelText* text = _currentLevelText.Get();
    if (buildingLevel > 0) {
        GetGameObject().SetActive(true);
        // A maximum of 0 or less counts as reached, which also avoids the division by zero. With a
        // maximum of 10, level 3 gives 0.3 and the low colour, 5 gives 0.5 and the middle one, 7
        // gives 0.7 and the high one; level 10 or above goes to the sparkles.
        const float ratio = buildingMaxLevel > 0
                                ? static_cast<float>(buildingLevel) / static_cast<float>(buildingMaxLevel)
                                : 1.0f;
        if (ratio < 1.0f) {
            const engine::Color color = ratio < 0.33f ? _lowLevelColor : ratio < 0.66f ? _midLevelColor : _highLevelColor;
            SetShown(_iconLevel0.Get(), false);
            SetShown(_iconUpgraded.Get(), true);
            if (text != nullptr) {
                text->SetText(std::to_string(buildingLevel));
                text->SetFaceColor(color);
            }
        } else if (GetGameObject().ActiveInHierarchy()) {
            // The sparkles stand for the number: the text is left as it was.
            _playParticles = true;
            PlayParticlesLoop();
            SetShown(_iconLevel0.Get(), false);
            SetShown(_iconUpgraded.Get(), false);
        }
        return;
    }
    // Reached only by a level of 0 or less. The plaques keep the state they had.
    if (_visiting) {
        GetGameObject().SetActive(true);
        if (text != nullptr) {
            text->SetText(std::to_string(buildingLevel));
            text->SetFaceColor(_lowLevelColor);
        }
    }
}

// Hiding leaves _playParticles as it is, which is how showing the sign again knows whether to
// resume.
void UpgradeSign::SetHidden(bool hidden) {
    if (hidden)
        StopParticles();
    else if (_playParticles)
        PlayParticlesLoop();
}

void UpgradeSign::UpdateSortingOrder(int newSortingOrder) {
    if (engine::SpriteRenderer* icon = _iconLevel0.Get()) icon->SetSortingOrder(newSortingOrder + 1);
    if (engine::SpriteRenderer* icon = _iconUpgraded.Get()) icon->SetSortingOrder(newSortingOrder + 1);
    if (UpgradeSignLevelText* text = _currentLevelText.Get()) text->SetSortingOrder(newSortingOrder + 1);
    if (BuildingParticles* particles = _maxLevelParticles.Get()) particles->SetSortingOrder(newSortingOrder);
}

void UpgradeSign::SetSortingLayerId(int layerId) {
    // The icons' layer is compared here before it is set; the text makes the same comparison
    // itself.
    for (engine::SpriteRenderer* icon : {_iconLevel0.Get(), _iconUpgraded.Get()})
        if (icon != nullptr && icon->SortingLayerId() != layerId) icon->SetSortingLayerId(layerId);
    if (UpgradeSignLevelText* text = _currentLevelText.Get()) text->SetSortingLayerId(layerId);
}

void UpgradeSign::OnEnable() {
    if (_playParticles) PlayParticlesLoop();
}

void UpgradeSign::OnDisable() { StopParticles(); }

void UpgradeSign::PlayParticlesLoop() {
    if (BuildingParticles* particles = _maxLevelParticles.Get()) particles->Play(ParticleMinWaitTime, ParticleMaxWaitTime);
}

void UpgradeSign::StopParticles() {
    if (BuildingParticles* particles = _maxLevelParticles.Get()) particles->Stop();
}

}  // namespace kor
