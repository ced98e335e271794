// A counter that rolls as a whole number on a label, and can click once per frame in which the
// shown number grew.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/TweenHelper.h"

namespace kor {

class NumberTweenHelper final : public TweenHelper {
public:
    void SetText(LocalizedText* text) { _text = text; }
    void SetPlayIncrementSound(bool play) { _playIncrementSound = play; }

protected:
    void UpdateValue(const Decimal& value) override;

private:
    engine::Handle<LocalizedText> _text;
    bool _playIncrementSound = false;
    std::int32_t _previousValue = 0;
};

}  // namespace kor
