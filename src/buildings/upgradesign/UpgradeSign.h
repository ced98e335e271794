// The sign drawn on an upgradable building: a plaque that says the building can be upgraded (level
// 0), or the building's level in a colour for how far it has come (low, middle, high third of its
// levels); at the maximum level the plaque gives way to sparkles that play now and then.
//
// The building decides when the sign shows (its object's active flag) and hands it the level; the
// sign draws itself. It is a child of the building's object, so a mirrored building mirrors it too:
// the sign mirrors itself back so that its number reads the right way round.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace kor {

class BuildingParticles;
class GridTile;
class UpgradeSignLevelText;

class UpgradeSign : public engine::Component {
public:
    static constexpr float ParticleMinWaitTime = 8;
    static constexpr float ParticleMaxWaitTime = 16;

    UpgradeSign() { SetReceivesFrameCalls(false); }

    // Template side (not owned: components on this object or below it; any may be null).
    void SetParts(engine::SpriteRenderer* iconLevel0, engine::SpriteRenderer* iconUpgraded,
                  UpgradeSignLevelText* currentLevelText, BuildingParticles* maxLevelParticles);
    void SetColors(engine::Color low, engine::Color mid, engine::Color high);

    // Keeps whether the sign stands on a visited island and sets its particles up on the building.
    void Initialize(const GridTile& building, bool visiting);
    // The look for the building's level: mirrored flips the sign's x scale back; a level above 0
    // shows the upgraded plaque with the level in the colour of level / maxLevel (below 0.33 low,
    // below 0.66 mid, else high); at the maximum level the sparkles loop instead of both plaques.
    // Level 0 changes the look only on a visited island (the number 0 in the low colour).
    void UpdateSign(bool mirrored, int buildingLevel, int buildingMaxLevel);
    // Hidden: the sparkles stop; shown again: they loop again when the maximum level has them.
    void SetHidden(bool hidden);
    // Plaques and number at n + 1, the sparkles around n.
    void UpdateSortingOrder(int newSortingOrder);
    // Plaques and number on the layer of the building's picture (the tile takes its layer when it is
    // first sorted, which may come after the sign was set up).
    void SetSortingLayerId(int layerId);

    bool Visiting() const { return _visiting; }
    bool PlaysParticles() const { return _playParticles; }
    engine::SpriteRenderer* IconLevel0() const { return _iconLevel0.Get(); }
    engine::SpriteRenderer* IconUpgraded() const { return _iconUpgraded.Get(); }
    UpgradeSignLevelText* CurrentLevelText() const { return _currentLevelText.Get(); }
    BuildingParticles* MaxLevelParticles() const { return _maxLevelParticles.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayParticlesLoop();
    void StopParticles();

    engine::Handle<engine::SpriteRenderer> _iconLevel0;
    engine::Handle<engine::SpriteRenderer> _iconUpgraded;
    engine::Handle<UpgradeSignLevelText> _currentLevelText;
    engine::Color _lowLevelColor;
    engine::Color _midLevelColor;
    engine::Color _highLevelColor;
    engine::Handle<BuildingParticles> _maxLevelParticles;
    bool _playParticles = false;
    bool _visiting = false;
};

}  // namespace kor
