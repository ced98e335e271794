// One shown item of a reward (a building, an amount of a currency, one crane or one level) and the
// turning of a reward into its items, which the reward, level-up and chest views show in a row.
#pragma once

#include <optional>
#include <vector>

#include "currency/Currency.h"
#include "localization/Localization.h"
#include "presentation/ParticleType.h"
#include "presentation/audio/Clip.h"

namespace engine {
class Sprite;
}

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class GameState;
class GameStats;
class Reward;

struct RewardItemData {
    static constexpr float BuildingMaxImageWidth = 300;
    static constexpr float CurrencyMaxImageWidth = 112;

    const BuildingProperties* Building = nullptr;   // set for a building item (not owned)
    const engine::Sprite* Sprite = nullptr;         // the big picture (not owned)
    const engine::Sprite* SmallSprite = nullptr;    // for compact views (not owned)
    ILocalizedStringPtr Text;                       // the caption; none for a building
    std::optional<ParticleType> Particles;
    std::optional<Clip> ParticleClip;
    Currency Price = Currency::Invalid;             // a building's construction cost
    float MaxImageWidth = CurrencyMaxImageWidth;

    // Buildings first, in order, then per currency in the reward's order: one item per amount, one
    // per crane and one per level; a zero amount or a currency no view shows is logged and left out.
    // The sprites come from the scene's sprite collections (none without them).
    static std::vector<RewardItemData> FromReward(const Reward& reward, const GameState& gameState,
                                                  const GameStats& gameStats, const BuildingWarehouseManager& warehouse);
};

}  // namespace kor
