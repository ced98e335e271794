/*
 * Adds speed times frame time to the offset, which keeps growing even while no image is set.
 */
#include "presentation/tweening/ScrollingImage.h"

#include "engine/core/Time.h"

namespace kor::tweening {

void ScrollingImage::Update() {
    _offset += _scrollOffset * engine::Time::DeltaTime();
    if (engine::Image* image = _image.Get()) image->SetTextureOffset(_offset);
}

}  // namespace kor::tweening
