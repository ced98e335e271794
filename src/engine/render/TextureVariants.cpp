/*
 * Caches recoloured copies of textures, keyed by source id and variant. Get() stamps the entry
 * with the frame and rebuilds it when the source's version has moved on. ReleaseUnused() drops
 * entries by that stamp, which ends the life of the textures Get() returned for them.
 */
#include "engine/render/TextureVariants.h"

#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

const Texture2D& TextureVariants::Get(const Texture2D& source, TextureVariant variant, std::uint64_t frame) {
    if (variant == TextureVariant::Original) return source;
    // Source 5 owns keys 15 to 17, so sources cannot collide while variant values stay below 3.
    Entry& entry = _variants[source.Id() * 3 + static_cast<std::uint64_t>(variant)];
    entry.LastFrame = frame;
    if (entry.Texture != nullptr && entry.SourceVersion == source.Version() &&
        entry.Texture->Width() == source.Width() && entry.Texture->Height() == source.Height())
        return *entry.Texture;
    if (entry.Texture == nullptr || entry.Texture->Width() != source.Width() ||
        entry.Texture->Height() != source.Height()) {
        entry.Texture = std::make_unique<Texture2D>(
            source.Width(), source.Height(),
            source.Name() + (variant == TextureVariant::Greyscale ? " (greyscale)" : " (silhouette)"));
    }
    // A filter change raises the source's version too, so the copy follows it here.
    entry.Texture->SetFilter(source.Filter());
    std::vector<Color32> pixels(source.Pixels());
    for (Color32& c : pixels) c = variant == TextureVariant::Greyscale ? Greyscale(c) : Silhouette(c);
    entry.Texture->SetPixels(pixels);
    entry.Texture->Apply();
    entry.SourceVersion = source.Version();
    ++_made;
    return *entry.Texture;
}

void TextureVariants::ReleaseUnused(std::uint64_t frame) {
    // An entry last asked for in frame 100 survives frame 400 and goes in 401.
    std::erase_if(_variants, [frame](const auto& item) { return frame - item.second.LastFrame > UnusedFramesBeforeRelease; });
}

}  // namespace engine
