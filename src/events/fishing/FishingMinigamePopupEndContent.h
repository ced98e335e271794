// The minigame popup's end screen: the fish of the play popping into a grid one by one (at most 28,
// the last one counting the rest), the caught counter, then the fish counted over into the quest's
// progress toward its goal, the fish still to catch, and the continue control that closes the popup.
// The fish are not paid yet when it opens: it shows the progress they will make.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "events/fishing/FishResultItem.h"
#include "localization/LocalizedText.h"
#include "presentation/audio/Clip.h"

namespace kor {

class FishingMinigamePopupEndContent : public engine::Component {
public:
    static constexpr std::int32_t MaxFish = 28;
    static constexpr float ShowFishDelay = 0.06f;

    // Makes one fish row under the parent (the scene's look).
    using RowFactory = std::function<FishResultItem&(engine::GameObject& parent)>;

    // Scene side (not owned; children of the content). Any but the rows may be null.
    struct Parts {
        engine::GameObject* FishParent = nullptr;
        RowFactory Rows;
        // The grid's fixed number of columns and its cell height; the grid's height follows the rows.
        std::int32_t Columns = 7;
        float CellHeight = 64;
        engine::Text* CaughtCounter = nullptr;
        engine::Text* ProgressCounter = nullptr;
        LocalizedText* GoalText = nullptr;
        LocalizedText* RemainingText = nullptr;
        engine::GameObject* ContinueControl = nullptr;
    };

    FishingMinigamePopupEndContent() { SetReceivesFrameCalls(true); }

    void SetParts(Parts parts) { _parts = std::move(parts); }
    // The content must be shown: runs the end animation for the score on the quest's progress and goal.
    void Initialize(std::int32_t score, std::int64_t progress, std::int64_t goal);
    void Deinitialize();
    void SetActive(bool active);

    // What the screen shows now, for the scene and for tests.
    std::size_t FishRowCount() const { return _rows.size(); }
    const std::vector<FishResultItem*>& FishRows() const { return _rows; }
    std::int64_t CaughtShown() const { return _caught.value; }
    std::int64_t ProgressShown() const { return _progress.value; }
    bool RemainingShown() const { return _remainingShown; }
    const std::string& RemainingTextShown() const { return _remainingText; }
    bool ContinueShown() const { return _continueShown; }
    float GridHeight() const { return _gridHeight; }
    const std::vector<Clip>& ClipsRequested() const { return _clips; }

protected:
    void Update() override;
    // The rows go with their parent; the routines with this component.
    void OnDestroy() override { _rows.clear(); }

private:
    // A number shown by a text, counted from one value to another over real seconds.
    struct Counter {
        engine::Text* text = nullptr;
        std::int64_t value = 0;
        std::int64_t from = 0;
        std::int64_t to = 0;
        float duration = 0;
        float elapsed = 0;
        bool running = false;
        void Set(std::int64_t v);
        void Animate(std::int64_t start, std::int64_t end, float seconds);
        void Step(float dt);
    };

    engine::Routine EndAnimation(std::int32_t score, std::int64_t progress, std::int64_t goal);
    engine::Routine RandomFish();
    void ShowRemaining(bool shown);
    void ShowContinue(bool shown);
    void Play(Clip clip);

    Parts _parts;
    std::vector<FishResultItem*> _rows;  // children of the fish parent, destroyed by Deinitialize
    Counter _caught;
    Counter _progress;
    bool _remainingShown = false;
    std::string _remainingText;
    bool _continueShown = false;
    float _gridHeight = 0;
    std::vector<Clip> _clips;
    engine::Coroutine _animation;
    engine::Coroutine _randomFish;
};

}  // namespace kor
