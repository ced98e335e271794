// Test support: the first scene (world sprites, an image, a radial fill, a slider and labels in
// English, Simplified Chinese and Persian) and the checks that a drawn frame shows it: probes where
// each part must be, the Persian label read right to left, and a loose comparison with the expected
// picture in tests/engine/data/first_scene.png.
#pragma once

#include <memory>

#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace engine::test {

constexpr int FirstSceneWidth = 800;
constexpr int FirstSceneHeight = 600;

struct FirstSceneAssets {
    FirstSceneAssets();
    bool Loaded() const { return crate && gems && panel && bar && knob; }

    std::unique_ptr<SpriteAtlas> crate, gems, panel, bar, knob;
};

struct FirstScene {
    GameObject* crate = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* radial = nullptr;
    RectTransform* slider = nullptr;
    Text* english = nullptr;
    Text* chinese = nullptr;
    Text* persian = nullptr;
    Text* persianFirstWord = nullptr;
};

// Creates the scene's objects in the active scene.
FirstScene BuildFirstScene(const FirstSceneAssets& assets);

// GoogleTest expectations on a frame of 800 x 600 pixels.
void ExpectFirstScene(const PixelImage& frame, const FirstScene& scene);

}  // namespace engine::test
