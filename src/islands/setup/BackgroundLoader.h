// Lays out an island's background pictures: a grid of tiles of 1024 x 1024 world units, left to
// right in rows of a given width, each row 1024 units below the one before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace kor {

class BackgroundLoader : public engine::Component {
public:
    static constexpr float ImageSize = 1024;

    BackgroundLoader() { SetReceivesFrameCalls(false); }

    // One child per picture, in order: tile i at (1024 (i mod width), -1024 (i div width)), drawn on
    // `sortingLayer`. Nothing for an empty list; a width below 1 counts as 1.
    void Initialize(const std::vector<std::string>& backgroundImages, std::int32_t width,
                    const std::string& sortingLayer = "Default");
};

}  // namespace kor
