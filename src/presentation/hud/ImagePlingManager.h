// The plings of an interface element (a quest card, a reward): they start at the middle of its image.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "presentation/hud/PlingManager.h"

namespace kor {

class ImagePlingManager final : public PlingManager {
public:
    // Template side (not owned).
    void SetImage(engine::Image* image) { _image = image; }

    // The image's position plus the centre of its rectangle.
    engine::Vector3 PlingPosition() const override;

private:
    engine::Handle<engine::Image> _image;
};

}  // namespace kor
