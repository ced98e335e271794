// The chest popup's overview of a whole content. A wooden chest's content lists its currencies and,
// while a video is ready, offers to double them (a doubled content shows its badge instead). Any
// other chest shows its first landmark large, a gold chest without a landmark its gold as a stack,
// the other buildings as small pictures, at most two of Gold, Crane and Token in groups of their
// own, the remaining currencies in a row and, for a content with buildings, the totals of their
// gold and cash values and of the rare (gold) buildings, counting up once the overview is in.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "currency/Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/Callback.h"
#include "foundation/values/Decimal.h"

namespace engine {
class GameObject;
}

namespace kor {

class AnimatedCurrencyView;
class BuildingImage;
class BuildingProperties;
class IVideoAdPlacement;
class LocalizedText;
class NumberTweenHelper;
class TreasureChestRewards;
namespace tweening {
class Tweener;
}

class TreasureChestPopupContentOverview final : public engine::Component {
public:
    static constexpr float LandmarkImageWidth = 250;
    static constexpr float BuildingImageWidth = 150;
    static constexpr int WoodenFontSize = 30;
    static constexpr int OtherFontSize = 22;
    static constexpr float DoublingPause = 0.2f;
    // The currencies that get groups of their own, in this order, at most MaxSpecialGroups of them.
    static constexpr const char* SpecialCurrencies[] = {"Gold", "Crane", "Token"};
    static constexpr int MaxSpecialGroups = 2;

    using CurrencyViewTemplate = std::function<AnimatedCurrencyView&(engine::GameObject& layout, int fontSize)>;
    using BuildingImageTemplate = std::function<BuildingImage&(engine::GameObject& parent)>;

    struct SpecialGroup {
        std::string Currency;
        engine::GameObject* Group = nullptr;
        LocalizedText* Amount = nullptr;
    };
    struct Total {
        engine::GameObject* Group = nullptr;
        NumberTweenHelper* Counter = nullptr;
    };
    struct Parts {
        engine::GameObject* WoodenGroup = nullptr;
        engine::GameObject* WoodenLayout = nullptr;
        engine::GameObject* DoubleButton = nullptr;
        tweening::Tweener* DoubleButtonTweener = nullptr;
        engine::GameObject* DoubledBadge = nullptr;
        tweening::Tweener* BadgeTweener = nullptr;
        tweening::Tweener* ContinueTweener = nullptr;
        engine::GameObject* OtherGroup = nullptr;
        engine::GameObject* LandmarkGroup = nullptr;
        BuildingImage* LandmarkImage = nullptr;
        engine::GameObject* GoldStack = nullptr;
        LocalizedText* GoldStackAmount = nullptr;
        engine::GameObject* BuildingGroup = nullptr;
        engine::GameObject* BuildingParent = nullptr;
        BuildingImageTemplate BuildingPicture;
        std::vector<SpecialGroup> Specials;
        engine::GameObject* CurrenciesLayout = nullptr;
        CurrencyViewTemplate CurrencyView;
        engine::GameObject* BottomGroup = nullptr;
        Total GoldValue, CashValue, RareBuildings;
        tweening::Tweener* OpenTweener = nullptr;
    };

    TreasureChestPopupContentOverview();
    // Scene side (not owned); listens for the end of the open tweener from now on.
    void SetParts(Parts parts);

    // The content (shared with the manager) and the video placement of the doubling (may be null).
    void Initialize(std::shared_ptr<TreasureChestRewards> content, IVideoAdPlacement* videoPlacement);
    void Deinitialize();
    void SetActive(bool active);
    void OnWatchVideoForDoubleRewardClicked();

    // What it shows, for tests and scripts.
    const BuildingProperties* ShownLandmark() const { return _landmark; }
    std::optional<Decimal> GoldStack() const { return _goldStack; }
    std::vector<std::string> SpecialGroupsShown() const;
    // The listed currency views' currencies and the values they show (or roll to).
    std::vector<Currency> ListedCurrencies() const;
    std::size_t BuildingPictures() const { return _buildingImages.size(); }
    bool BuildingGroupShown() const;
    Decimal TotalGoldValue() const { return _totalGold; }
    Decimal TotalCashValue() const { return _totalCash; }
    Decimal TotalRareBuildings() const { return _totalRare; }
    bool BottomGroupShown() const;
    bool DoubleButtonShown() const;
    bool DoubledBadgeShown() const;
    bool IsDoubling() const { return _doubling.IsRunning(); }

protected:
    void OnDestroy() override;

private:
    void FillWooden();
    void FillOther();
    void List(engine::GameObject* layout, const class Currencies& currencies, int fontSize);
    void OnOpenFinished(tweening::Tweener& tweener);
    void OnVideoWatched(bool success);
    void StopListening();
    engine::Routine DoublingRoutine();

    Parts _parts;
    std::shared_ptr<TreasureChestRewards> _content;
    IVideoAdPlacement* _video = nullptr;  // not owned
    std::vector<engine::Handle<BuildingImage>> _buildingImages;
    struct Listed {
        std::string Currency;
        engine::Handle<AnimatedCurrencyView> View;
    };
    std::vector<Listed> _currencyViews;
    const BuildingProperties* _landmark = nullptr;  // not owned: the configuration's
    std::optional<Decimal> _goldStack;
    Decimal _totalGold, _totalCash, _totalRare;
    bool _countUp = false;
    bool _listening = false;
    engine::Coroutine _doubling;
    Callback<void(tweening::Tweener&)> _openHandler{
        Callback<void(tweening::Tweener&)>::Bind(this, &TreasureChestPopupContentOverview::OnOpenFinished)};
    Callback<void(bool)> _videoHandler{Callback<void(bool)>::Bind(this, &TreasureChestPopupContentOverview::OnVideoWatched)};
};

}  // namespace kor
