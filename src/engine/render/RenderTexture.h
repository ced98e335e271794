// A texture a camera draws into (Camera::SetTargetTexture): what the camera sees is drawn into its
// texels every frame by the backend that draws (none headless), and it is shown like any other
// texture, e.g. through a sprite over it in an interface image. Its size is fixed at creation: a
// screen-sized one is made at the screen's size of that moment and never follows a later resize.
// Its texels are kept in the texture itself (4 bytes each) and are at most MaximumBytes: a larger
// size asked for is shrunk, both sides in proportion.
//
// The process counts the render textures made and those alive, so that tests and benchmarks can see
// that a view makes its texture once and lets it go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

class RenderTexture final : public Texture2D {
public:
    static constexpr std::int64_t MaximumBytes = 16ll * 1024 * 1024;

    // At least 1 x 1; nullptr for a size that is not positive.
    static std::unique_ptr<RenderTexture> Create(int width, int height, std::string name = {});
    // The screen's size now (Screen::Width, Screen::Height).
    static std::unique_ptr<RenderTexture> ForScreen(std::string name = {});
    // The size Create makes of the size asked for.
    static void FitToBudget(int& width, int& height);

    ~RenderTexture();

    std::int64_t Bytes() const { return static_cast<std::int64_t>(Width()) * Height() * 4; }
    // The texels as the backend writes them (RGBA, rows from the top), Width * Height of them.
    Color32* Texels() { return PixelStorage().data(); }

    // Made since the process started, and alive now.
    static std::uint64_t Made();
    static int Alive();
    // The bytes of the render textures alive now.
    static std::int64_t AliveBytes();

private:
    RenderTexture(int width, int height, std::string name);
};

}  // namespace engine
