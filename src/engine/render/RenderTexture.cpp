/*
 * Creates the textures cameras draw into. Creation goes through Create, which rejects an empty
 * size and shrinks an oversized one before constructing, so the constructor and destructor count
 * the size really held. The counters are atomic and shared by the whole process.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> made{0};
std::atomic<int> alive{0};
std::atomic<std::int64_t> aliveBytes{0};
}  // namespace

void RenderTexture::FitToBudget(int& width, int& height) {
    const std::int64_t bytes = static_cast<std::int64_t>(width) * height * 4;
    if (width <= 0 || height <= 0 || bytes <= MaximumBytes) return;
    // Both sides by the same factor, rounded down so the budget holds; one texel at least.
    const double factor = std::sqrt(static_cast<double>(MaximumBytes) / static_cast<double>(bytes));
    // 4096 x 2048 would take 32 MiB, so the factor is about 0.707 and the result 2896 x 1448.
    int w = std::max(1, static_cast<int>(std::floor(width * factor)));
    int h = std::max(1, static_cast<int>(std::floor(height * factor)));
    // Still over budget when the minimum of one texel lifted a very thin side; the longer side
    // then shrinks until the product fits.
    while (static_cast<std::int64_t>(w) * h * 4 > MaximumBytes) {
        if (w >= h) --w; else --h;
    }
    width = w;
    height = h;
}

std::unique_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    FitToBudget(width, height);
    return std::unique_ptr<RenderTexture>(new RenderTexture(width, height, std::move(name)));
}

std::unique_ptr<RenderTexture> RenderTexture::ForScreen(std::string name) {
    return Create(Screen::Width(), Screen::Height(), std::move(name));
}

RenderTexture::RenderTexture(int width, int height, std::string name) : Texture2D(width, height, std::move(name)) {
    ++made;
    ++alive;
    aliveBytes += Bytes();
}

RenderTexture::~RenderTexture() {
    // The base part still exists here, so Bytes() gives what the constructor added.
    --alive;
    aliveBytes -= Bytes();
}

std::uint64_t RenderTexture::Made() { return made.load(); }
int RenderTexture::Alive() { return alive.load(); }
std::int64_t RenderTexture::AliveBytes() { return aliveBytes.load(); }

}  // namespace engine
