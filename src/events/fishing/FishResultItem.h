// One fish on the minigame's end screen: its picture, and on the last of a full grid the count of
// the fish beyond those shown ("+7"), counted up. Now and then the picture wiggles.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kor {

class FishResultItem : public engine::Component {
public:
    static constexpr float WiggleSeconds = 0.4f;

    FishResultItem() { SetReceivesFrameCalls(true); }

    // The fish's picture (rotated by the wiggle) and the excess text with its group (not owned; children).
    void SetParts(engine::RectTransform* picture, engine::GameObject* textGroup, engine::Text* excessText) {
        _picture = picture;
        _textGroup = textGroup;
        _excessText = excessText;
    }
    // The text group hidden, the excess at 0, the pop-in played.
    void Initialize();
    // Shows the text group and counts the excess up from 0 over the duration (real seconds).
    void ShowExcessText(std::int32_t excess, float duration);
    void PlaySpriteAnimation();

    bool ExcessShown() const { return _excessShown; }
    std::int32_t ExcessValue() const { return _excessValue; }

protected:
    void Update() override;

private:
    void SetExcess(std::int32_t value);

    engine::RectTransform* _picture = nullptr;
    engine::GameObject* _textGroup = nullptr;
    engine::Text* _excessText = nullptr;
    bool _excessShown = false;
    std::int32_t _excessValue = 0;
    std::int32_t _excessTarget = 0;
    float _excessDuration = 0;
    float _excessElapsed = 0;
    float _wiggle = -1;  // elapsed seconds of the wiggle; negative: none
    float _popIn = -1;   // elapsed seconds of the pop-in; negative: none
};

}  // namespace kor
