// The counter of the visited player's likes beside the like button. It keeps the count it shows and
// moves it by one at each like or withdrawal the backend accepted.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "localization/LocalizedText.h"

namespace kor {

class HUDLikesAmount final : public engine::Component {
public:
    HUDLikesAmount() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; may be null).
    void SetText(LocalizedText* text) { _text = text; }

    // Shows the count at once.
    void Initialize(std::int32_t likes);
    void AddLike();
    void RemoveLike();
    std::int32_t Likes() const { return _likes; }

private:
    void Show();

    engine::Handle<LocalizedText> _text;
    std::int32_t _likes = 0;
};

}  // namespace kor
