// Draws a DrawList with an SDL_Renderer: the texture cache (uploads of engine textures, again after a
// texture's version changed, dropped when a texture has not been drawn for a while), clears and
// clipped, batched triangles, and read-back of the drawn frame for screenshots.
//
// The software rasteriser copies axis-parallel quads quickly but fills rotated ones triangle by
// triangle, several times slower. So on the software renderer a rotated (or scaled and rotated)
// sprite quad is drawn from a cache of upright images of exactly the pixels it covers (QuadRaster),
// keyed by the quad's shape and texture, not by its place: a sprite that moves keeps its image, and
// one that turns makes a new one. Images not drawn for a while, or beyond the cache's pixel budget,
// are released.
//
// Likewise a scaled upright sprite quad: SDL's software copy scales and blends every
// pixel every frame (through temporary images when it filters), so the quad is drawn as a plain
// copy of an image scaled once to its size on the screen by SDL's own stretch, kept per texture
// rectangle and size. An image is made only once a size was asked for in two frames running, or
// twice in one frame, so a lone sprite zooming draws through SDL's scaled copy, while the first frame
// of a zoom over a city (whose tiles share a few sizes) makes one image a size and copies it to every
// tile instead of having SDL scale each; and at most MaximumImagesMadePerFrame a frame, so that the
// settling of a zoom over sprites of many sizes spreads the making of their images over a few frames
// instead of one long one. An image drawn in fewer than SettledFrames frames that a frame then does
// not draw (a smooth zoom over many sprites of one size, every frame a new size; a sprite growing by a
// pixel every few frames) is released in that frame, so a zoom or an animation under way keeps no
// more than a few frames' images. A settled image goes half a second after it was last drawn: a zoom
// that comes straight back finds its images, while the sizes the world map's slowly growing clouds
// have left behind do not fill the budget (kept for two seconds, they did, and were still held when
// an island opened).
//
// The images of both caches are surfaces drawn straight onto the window's surface (after what the renderer
// queued before them), run-length encoded: SDL then copies their opaque runs and skips their
// transparent ones instead of blending every pixel, which was most of a frame of many sprites. A
// tinted or additive image is blended pixel by pixel as SDL's own copy would.
//
// Many small sprites (a busy island) are bound by the blending of their pixels, so upright quads keep
// to that fast copy wherever they can: a scaled image keeps only the rectangle of its visible pixels
// (a flat cell picture is mostly transparent canvas), and a steady tint or fade is baked into an image
// of its own, made like any other once asked for again. SDL's colour and alpha
// modulation would fall back to a blitter several times slower and make SDL decode the shared image's
// runs, and encode them again for its next plain copy. A quad drawn one to one gets an image of its
// own visible pixels too, as SDL walks an encoded texture's runs from its top row to reach the
// rectangle copied.
//
// Such a copy of pixels that are all opaque (an island's sea picture under a zoom, a new size every
// frame) is a plain copy of their rows, not a blend: the blend of an opaque pixel is that pixel, and
// SDL's blending loop was several milliseconds a frame of a zoom over the sea.
//
// An upright quad of a flat colour (untextured, or one texel stretched over it: a dimmed sky over
// the whole view, a popup's shade) is filled as SDL fills a rectangle, by a loop the compiler turns
// into vector arithmetic: SDL scaling a tinted texel over the view went through its slowest
// modulating copy, and an image of the view's size made for every new size of a zoom.
//
// A mirrored upright quad (a sprite flipped) is cached too: SDL draws it through its flipping copy,
// temporary images and all, every frame. Its image is what SDL itself draws of the quad on a
// transparent target, as SDL resamples a flipped copy its own way, not as a mirror image of the
// scaled one. SDL cuts such a quad to the whole pixels its corners fall in, wherever within them
// they fall, so the image serves the sprite anywhere at that cut: a mirrored cloud drifting by parts
// of a pixel a frame is drawn from the images of its two or four cuts, kept while it drifts.
//
// The scaled and tinted images are held within a budget in bytes (SetImageCacheBytes; the game takes
// it from the setting Render.ImageCacheMegabytes): a new image that would pass it first pushes out the
// least recently drawn ones (never one drawn this frame), or is not made yet. Releasing is spread over
// frames, at most MaximumFreesPerFrame images and textures a frame, so that a zoom that leaves a whole
// city's images behind does not free them all in one frame. The scratch images that scaled and mirrored
// images are made through are kept and reused rather than made and freed for every image.
//
// An upright quad whose image is not made yet (a size asked for once, a fade under way) is copied
// from its pixels made as its image would be, in the kept scratch surface, for that copy alone. So a
// decoded picture is held once, as the engine's texture, and as the images of the sizes it is drawn
// at, not also as a full-size upload or a full-size encoded copy: a scene's first frame, which asks
// for every size once, uploads nothing (on the full island it uploaded every texture it showed, 15
// MB, and encoded whole textures for its one to one quads). A texture is uploaded to SDL only when
// SDL has to draw from it (triangles that are no quad, corners of different tints, a mirrored
// image made, a quad larger than the scratch kept), and released like any other unused texture. A
// scratch grown for a large image goes once a frame has gone without it.
//
// A camera's render texture is drawn into by a software renderer of its own, on a surface of its
// size in the ARGB words SDL's software drawing is fast on, with the same caches as the screen's; the
// frame is then copied into the texture's texels and its version moves on, so the screen's renderer
// uploads it like any changed texture; the software renderer copies a render texture shown one to
// one straight from that surface instead. Such a renderer lives while its texture is drawn into every
// frame, and goes with the first frame that draws nothing into it.
//
// A batch of a texture's greyscale or silhouette draws that variant (TextureVariants), a texture of
// its own to every cache here; an additive batch is drawn with SDL's additive blending.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/TextureVariants.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class RenderTexture;

class SdlRenderer {
public:
    // Frames a texture may go undrawn before its upload is released.
    static constexpr std::uint64_t UnusedFramesBeforeRelease = 300;
    // The same on the software renderer, where an upload only serves the few quads no image or
    // scratch copy serves, and is a whole copy of the texture's pixels: one the next half second
    // does not draw from goes.
    static constexpr std::uint64_t UnusedFramesBeforeSoftwareRelease = 30;

    // Accelerated unless `software` is asked or no accelerated renderer opens. Null on failure:
    // check Valid().
    SdlRenderer(SDL_Window* window, bool software);
    // A software renderer drawing into the surface (not owned; it outlives the renderer).
    explicit SdlRenderer(SDL_Surface* target);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool Valid() const { return _renderer != nullptr; }
    bool IsSoftware() const { return _software; }
    const std::string& DriverName() const { return _driver; }
    void OutputSize(int& width, int& height) const;

    // Draws the list into the back buffer (does not present).
    void Draw(const DrawList& list);
    // Draws the list (of the texture's size) into the render texture's texels, before this frame's
    // Draw; the texture's version moves on.
    void DrawInto(RenderTexture& target, const DrawList& list);
    // Render textures drawn into by renderers of their own now.
    int TargetRenderers() const { return static_cast<int>(_targets.size()); }
    void Present();
    // The back buffer as drawn by the last Draw (before Present).
    std::optional<PixelImage> ReadPixels() const;

    int CachedTextures() const { return static_cast<int>(_textures.size()); }
    // The greyscale and silhouette textures held, and how many were made.
    int CachedVariants() const { return _variants.Count(); }
    std::uint64_t VariantsMade() const { return _variants.Made(); }
    // Upright images of rotated quads held, and how many were made (software renderer only).
    int CachedQuadImages() const { return static_cast<int>(_quadImages.size()); }
    std::uint64_t QuadImagesMade() const { return _quadImagesMade; }
    // Pixels the cache of rotated quads may hold before it drops the least recently drawn.
    static constexpr std::int64_t QuadImagePixelBudget = 8 * 1024 * 1024;
    // Frames a rotated quad's image may go undrawn before it is released (a sprite turning, the
    // airship on its flight, makes a new one at every angle).
    static constexpr std::uint64_t UnusedFramesBeforeQuadRelease = 30;

    // Scaled images of upright quads held, and how many were made and freed (software renderer only).
    int CachedScaledImages() const { return _scaledImageCount; }
    std::uint64_t ScaledImagesMade() const { return _scaledImagesMade; }
    std::uint64_t ScaledImagesFreed() const { return _scaledImagesFreed; }
    // Pixels the scaled images hold (only their visible rectangles).
    std::int64_t ScaledImagePixels() const { return _scaledImagePixels; }
    // Bytes the scaled (and tinted, and mirrored) images may hold: 4 a pixel of their visible part.
    static constexpr std::int64_t DefaultImageCacheBytes = 16ll * 1024 * 1024;
    void SetImageCacheBytes(std::int64_t bytes) { _imageCacheBytes = bytes > 0 ? bytes : 0; }
    std::int64_t ImageCacheBytes() const { return _imageCacheBytes; }
    std::int64_t ScaledImageBytes() const { return _scaledImagePixels * 4; }
    // Images and textures released in one frame at most; the others wait for the next frames.
    static constexpr int MaximumFreesPerFrame = 32;
    // Released in the last Draw.
    int FreesLastFrame() const { return _freesThisFrame; }
    // Scaled, tinted and mirrored images made in one frame at most; the quads of the others are drawn
    // by SDL in that frame and get their images in the next ones.
    static constexpr int MaximumImagesMadePerFrame = 64;
    // Made in the last Draw.
    int ImagesMadeLastFrame() const { return _imagesMadeThisFrame; }
    // Quads of opaque pixels copied without blending in the last Draw.
    int PlainCopiesLastFrame() const { return _plainCopiesThisFrame; }
    // Quads of a flat colour (untextured, or one texel stretched: a dimmed sky, a popup's shade)
    // filled in the last Draw, instead of SDL scaling and blending a texel over them.
    int FlatFillsLastFrame() const { return _flatFillsThisFrame; }
    // Frames a scaled image may go undrawn before it is released (the zoom settled elsewhere, the
    // sprite grew on).
    static constexpr std::uint64_t UnusedFramesBeforeScaledRelease = 30;
    // Frames an image must have been drawn in to be kept that long: one drawn in fewer goes with the
    // first frame that does not draw it.
    static constexpr std::uint32_t SettledFrames = 10;
    // Largest scaled image side kept; a larger quad is left to SDL's scaled copy.
    static constexpr int MaximumScaledSide = 2048;
    // Without them every quad goes to SDL as it is (the reference the caches are measured against).
    void SetImageCaches(bool enabled) { _imageCaches = enabled; }

private:
    struct CachedTexture {
        SDL_Texture* Texture = nullptr;
        std::uint64_t Version = 0;
        std::uint64_t LastFrame = 0;
    };

    struct QuadImageKey {
        std::uint64_t TextureId = 0;
        std::uint64_t TextureVersion = 0;
        std::int32_t Shape[10] = {};  // the quad's edges and texture mapping, quantised
        bool operator==(const QuadImageKey&) const = default;
    };
    struct QuadImageKeyHash {
        std::size_t operator()(const QuadImageKey& key) const;
    };
    struct CachedQuadImage {
        SDL_Surface* Image = nullptr;
        int Width = 0, Height = 0, OffsetX = 0, OffsetY = 0;
        std::uint64_t LastFrame = 0;
    };

    struct ScaledImageKey {
        std::uint64_t TextureId = 0;
        std::uint64_t TextureVersion = 0;  // with the filter in its lowest bit
        std::int32_t Source[4] = {};       // the texture's rectangle, pixels
        std::int32_t Width = 0, Height = 0;
        std::uint32_t Tint = 0xFFFFFFFFu;  // baked into the image (RGBA, 8 bits each); white bakes nothing
        // A mirrored quad: which way (MirrorX, MirrorY), and the whole pixels between the pixels its
        // corners fall in, across and down: SDL draws it cut to those, and its pixels are the same
        // wherever within their pixels the corners fall, so a sprite drifting by parts of a pixel
        // (a cloud in the wind) finds its image again in the frames that cut it alike.
        std::uint32_t Mirror = 0;
        std::int32_t Cut[2] = {};
        bool operator==(const ScaledImageKey&) const = default;
        static constexpr std::uint32_t MirrorX = 1, MirrorY = 2;
    };
    struct ScaledImageKeyHash {
        std::size_t operator()(const ScaledImageKey& key) const;
    };
    struct CachedScaledImage {
        SDL_Surface* Image = nullptr;  // null until made, and for an image with no visible pixel
        bool Made = false;             // false until the size was asked for again
        // The visible pixels' rectangle inside the quad's target, which is all the image holds.
        int OffsetX = 0, OffsetY = 0, Width = 0, Height = 0;
        std::uint64_t LastFrame = 0;
        std::uint64_t FirstFrame = 0;  // the frame the size was first asked for
        // The frames it was drawn in since it was made, counted up to SettledFrames: until then it is
        // a size a zoom or an animation may be passing through, released as soon as a frame goes
        // without it rather than filling the budget.
        std::uint32_t FramesDrawn = 0;
    };
    // What an upright quad is copied from: an image (null: nothing visible, nothing to draw), the
    // rectangle of it copied (all of it unless `WholeImage` is false) and where it goes.
    struct UprightImage {
        SDL_Surface* Image = nullptr;
        bool WholeImage = true;
        bool Opaque = false;  // every pixel opaque: copied, not blended
        int Source[4] = {};
        DrawRect Target;
    };

    // A batch's texture upload, made the first time it is asked for (SDL draws from the texture
    // itself) and set to the batch's blend while the batch draws.
    struct LazyUpload {
        SdlRenderer* Owner = nullptr;  // not owned
        const Texture2D* Source = nullptr;
        bool Additive = false;
        SDL_Texture* Texture = nullptr;
        bool Tried = false;
        SDL_Texture* Get();  // null when the upload failed
        void Restore();      // the texture's own blend again
    };

    SDL_Texture* Upload(const Texture2D& texture);
    void ReleaseUnused();
    // `source` null: the batch is untextured (flat colours), and `upload` is not used.
    void DrawTriangles(const DrawList& list, const DrawCommand& command, const Texture2D* source, LazyUpload& upload);
    // The colour an upright quad of one tint is filled with when it draws a flat colour: untextured,
    // or from a single texel of its texture stretched (the tint times that texel); none otherwise.
    static std::optional<Color32> FlatColour(const Texture2D* texture, const DrawVertex (&corners)[4]);
    // Fills the quad's whole pixels inside the clip on the window's surface, blended by the colour's
    // alpha as SDL blends a filled rectangle; false (nothing drawn) for an additive batch.
    bool FillFlat(const DrawVertex (&corners)[4], const DrawRect& clip, Color32 colour, BlendMode blend);
    // Copies a cached image onto the window's surface inside the clip, with the command's blending.
    // `source`: the image's rectangle copied (x, y, width, height); null for all of it.
    // `opaque`: every pixel of the image is opaque, so an untinted normal blend copies it.
    void CopyImage(SDL_Surface* image, const DrawRect& target, const DrawRect& clip, Color32 tint, BlendMode blend,
                   const int* source = nullptr, bool opaque = false);
    // A surface of the ARGB pixels (rows of `pitch` bytes), blended and run-length encoded; null on failure.
    static SDL_Surface* MakeImage(const void* pixels, int width, int height, int pitch);
    // The triangles of the list's indices [first, end) in one SDL call.
    void RenderIndexed(SDL_Texture* texture, const DrawList& list, std::uint32_t first, std::uint32_t end);
    // Draws the quad at `first` (four vertices) from its cached upright image; false when it is not
    // a rotated parallelogram quad that the cache serves.
    bool DrawRotatedQuad(const DrawList& list, const Texture2D& texture, int first, const DrawCommand& command);
    void ReleaseUnusedQuadImages();
    // How an upright quad is copied without SDL's geometry: from its cached image (scaled, trimmed to
    // its visible pixels, its tint baked in), or from its pixels made the same way in the scratch
    // surface for this copy alone until that image is made. False when SDL
    // should draw the quad itself (corners of different tints, mirrored beyond the screen's left or
    // top edge, too large, or mirrored and its size not settled yet).
    bool UprightImageFor(const Texture2D& texture, LazyUpload& upload, const DrawVertex (&corners)[4],
                         UprightImage& image);
    // The cached image for the key, made once it was asked for again (in this frame or the one
    // before); null before.
    // A mirrored quad's image is drawn by SDL from the quad's corners and the texture's upload.
    CachedScaledImage* ScaledImageFor(const Texture2D& texture, const ScaledImageKey& key, LazyUpload& upload,
                                      const DrawVertex (&corners)[4]);
    // The key's rectangle of the texture at the key's size, its tint baked, as ARGB pixels in the
    // corner of the kept scratch surface (valid until the next image is made); null on failure.
    // _scratchOpaque then tells whether every one of those pixels is opaque.
    SDL_Surface* ScaledPixels(const Texture2D& texture, const ScaledImageKey& key);
    // The scratch surface at least that large; false when it cannot be made.
    bool EnsureScratch(int width, int height);
    void MakeScaledImage(const Texture2D& texture, const ScaledImageKey& key, CachedScaledImage& cached);
    // SDL flips a mirrored quad with its own resampling, not as a plain mirror image of its scaled
    // copy: the image is what SDL draws of the quad, moved by whole pixels into an image of its own.
    void MakeMirroredImage(SDL_Texture* upload, const ScaledImageKey& key, const DrawVertex (&corners)[4],
                           CachedScaledImage& cached);
    // Keeps the rectangle of the ARGB pixels that are visible as the cached image (nothing when none is).
    static void KeepVisible(std::uint32_t* argb, int stride, int width, int height, CachedScaledImage& cached);
    void ReleaseUnusedScaledImages();
    // Frees one made scaled image and forgets it.
    using ScaledImages = std::unordered_map<ScaledImageKey, CachedScaledImage, ScaledImageKeyHash>;
    void DropScaledImage(ScaledImages::iterator it);
    // Whether a made image of the same mirrored quad cut a pixel wider or narrower (across, down, or
    // both) was drawn in `frame` or after: the quad drifts by parts of a pixel and comes back to
    // this cut.
    bool SiblingCutDrawnSince(const ScaledImageKey& key, std::uint64_t frame) const;
    // Pushes out least recently drawn images (not this frame's, within this frame's frees) until
    // `bytes` more fit the budget; false when they do not.
    bool MakeRoomForScaled(std::int64_t bytes);
    // Room for one more free this frame.
    bool MayFree() const { return _freesThisFrame < MaximumFreesPerFrame; }

    // A render texture's own renderer over its texels.
    struct TargetRenderer {
        SDL_Surface* Surface = nullptr;  // drawn into, then copied to the texture's texels
        std::unique_ptr<SdlRenderer> Renderer;
        std::uint64_t Frame = 0;  // the Draw it was last drawn into for
    };
    void ReleaseUndrawnTargets();

    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr;  // drawn into instead of the window's surface (not owned)
    std::unordered_map<std::uint64_t, TargetRenderer> _targets;  // by texture id
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    std::string _driver;
    std::uint64_t _frame = 0;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    TextureVariants _variants;
    std::unordered_map<QuadImageKey, CachedQuadImage, QuadImageKeyHash> _quadImages;
    std::int64_t _quadImagePixels = 0;
    std::uint64_t _quadImagesMade = 0;
    std::unordered_map<ScaledImageKey, CachedScaledImage, ScaledImageKeyHash> _scaledImages;
    std::int64_t _scaledImagePixels = 0;
    int _scaledImageCount = 0;  // entries with an image
    std::uint64_t _scaledImagesMade = 0;
    std::uint64_t _scaledImagesFreed = 0;
    std::vector<std::uint32_t> _sourcePixels;  // scratch for making scaled images
    static constexpr std::size_t ScratchPixelsKept = 512 * 1024;  // larger scratch is freed after use
    std::vector<int> _indices;                 // scratch for RenderIndexed
    std::vector<std::pair<std::uint64_t, ScaledImageKey>> _scaledByAge;  // scratch for the budget
    std::size_t _scaledByAgeNext = 0;    // the next of _scaledByAge to push out
    std::uint64_t _scaledByAgeFrame = 0;  // the frame _scaledByAge was sorted in (0: not yet)
    bool _imageCaches = true;
    std::int64_t _imageCacheBytes = DefaultImageCacheBytes;
    int _freesThisFrame = 0;
    int _imagesMadeThisFrame = 0;  // scaled images made in this Draw
    int _flatFillsThisFrame = 0;
    std::vector<std::uint8_t> _fillRow;  // scratch: a row of the flat colour's premultiplied bytes
    int _plainCopiesThisFrame = 0;  // opaque quads copied without blending in this Draw
    bool _scratchOpaque = false;    // the last ScaledPixels made only opaque pixels
    // Reused scratch: the surface scaled images are stretched into, the target mirrored ones are drawn on.
    SDL_Surface* _stretchTarget = nullptr;
    std::uint64_t _scratchFrame = 0;  // the frame it was last used in
    SDL_Texture* _mirrorTarget = nullptr;
    int _mirrorTargetWidth = 0, _mirrorTargetHeight = 0;
};

}  // namespace engine
