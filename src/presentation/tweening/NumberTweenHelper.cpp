/*
 * Puts each value on the label as an integer and clicks when it grew since the previous call.
 */
#include "presentation/tweening/NumberTweenHelper.h"

#include "presentation/audio/AudioManager.h"
#include "localization/Localization.h"

namespace kor {

void NumberTweenHelper::UpdateValue(const Decimal& value) {
    if (LocalizedText* text = _text.Get()) text->SetLocalizedString(Localization::Integer(value));
    const std::int32_t shown = value.ToInt32();
    if (_playIncrementSound && shown > _previousValue && AudioManager::IsAvailable())
        AudioManager::Instance()->PlayClip(Clip::Click, false, 1.0f, 0.0f);
    // Stored even when silent, so a sound switched on later compares with the last value passed
    // in.
    _previousValue = shown;
}

}  // namespace kor
