/*
 * Turns textured quads and fans into one shared vertex list, one index list and a list of commands
 * that each cover a run of indices. An add call goes through Batch, which extends the last command
 * or opens a new one, and then appends its vertices and indices. Since only the last command can
 * grow, index runs stay contiguous and drawing order is kept. Clip and colour mode are state read
 * at the moment of each add, so they must be set before the shapes they apply to. Modes other than
 * Tint recolour a copy of the vertices and may emit two passes.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

// Besides emptying the lists, this puts clip and colour mode back to their defaults, so neither
// carries over from the previous frame.
void DrawList::Reset(int screenWidth, int screenHeight) {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _width = screenWidth;
    _height = screenHeight;
    _clip = DrawRect{0, 0, screenWidth, screenHeight};
    _primitives = 0;
    _mode = ColorMode::Tint;
}

// The area comes from the argument alone, not from the current clip. The command also ends the
// running batch: triangles added later open a new one, so they land on top of the cleared area.
void DrawList::Clear(DrawRect viewport, Color color) {
    DrawCommand command;
    command.Type = DrawCommand::Kind::Clear;
    command.Viewport = viewport;
    command.ClearColor = color;
    _commands.push_back(command);
}

void DrawList::SetClip(DrawRect clip) { _clip = clip; }

// Only the last command is compared; joining an earlier one would move triangles below what was
// drawn in between. The reference points into _commands and dies with the next push_back, so
// callers use it before asking for another batch. A new command starts at the current end of
// _indices with a count of zero, so its indices must be appended right after this call.
DrawCommand& DrawList::Batch(const Texture2D* texture, TextureVariant variant, BlendMode blend) {
    if (!_commands.empty()) {
        DrawCommand& last = _commands.back();
        if (last.Type == DrawCommand::Kind::Triangles && last.Texture == texture && last.Variant == variant &&
            last.Blend == blend && last.Viewport.X == _clip.X && last.Viewport.Y == _clip.Y &&
            last.Viewport.Width == _clip.Width && last.Viewport.Height == _clip.Height) {
            return last;
        }
    }
    DrawCommand command;
    command.Texture = texture;
    command.Variant = variant;
    command.Blend = blend;
    command.FirstIndex = static_cast<std::uint32_t>(_indices.size());
    command.Viewport = _clip;
    _commands.push_back(command);
    return _commands.back();
}

// Indices are absolute positions in _vertices, so the base is read before the insert. Without fan,
// count must be 4.
void DrawList::AddTriangles(DrawCommand& batch, const DrawVertex* vertices, int count, bool fan) {
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + count);
    if (!fan) {
        // Two triangles share the diagonal from corner 0 to corner 2: with base 8 the indices are
        // 8, 9, 10 and 8, 10, 11.
        for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
        batch.IndexCount += 6;
        return;
    }
    // Five vertices give the triangles (0,1,2), (0,2,3) and (0,3,4), nine indices, which is 3 * (5
    // - 2). The count must be at least 3, which AddFan checks.
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
    batch.IndexCount += static_cast<std::uint32_t>(3 * (count - 2));
}

void DrawList::AddQuad(const Texture2D* texture, const DrawVertex (&corners)[4]) {
    // Counted once per shape, even when the colour mode draws it in two passes.
    ++_primitives;
    if (_mode != ColorMode::Tint) {
        AddInMode(texture, corners, 4, false);
        return;
    }
    DrawCommand& batch = Batch(texture);
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
    batch.IndexCount += 6;
}

void DrawList::AddFan(const Texture2D* texture, const DrawVertex* vertices, int count) {
    if (count < 3) return;
    ++_primitives;
    if (_mode != ColorMode::Tint) {
        AddInMode(texture, vertices, count, true);
        return;
    }
    AddTriangles(Batch(texture), vertices, count, true);
}

void DrawList::AddInMode(const Texture2D* texture, const DrawVertex* vertices, int count, bool fan) {
    // The passes recolour this copy, while the caller's vertices keep the original colours for a
    // second pass.
    _scratch.assign(vertices, vertices + count);
    switch (_mode) {
        case ColorMode::Tint:
            AddTriangles(Batch(texture), vertices, count, fan);
            return;
        case ColorMode::Greyscale:
            // Rec. 601 luminance in whole levels, the same weights the greyscale texture uses.
            for (DrawVertex& v : _scratch) {
                // The weights add up to 256, so the shift divides by their sum and 128 rounds to
                // nearest. White stays 255, and pure red becomes (77 * 255 + 128) >> 8 = 77.
                const auto grey = static_cast<std::uint8_t>((77 * v.Tint.r + 150 * v.Tint.g + 29 * v.Tint.b + 128) >> 8);
                v.Tint = Color32{grey, grey, grey, v.Tint.a};
            }
            // Untextured: the flat colour is its own texture (white), already grey.
            AddTriangles(Batch(texture, texture != nullptr ? TextureVariant::Greyscale : TextureVariant::Original),
                         _scratch.data(), count, fan);
            return;
        case ColorMode::GreyscaleTint: {
            if (texture == nullptr) {
                // A flat colour's luminance is white's: the colour itself.
                AddTriangles(Batch(texture), vertices, count, fan);
                return;
            }
            // The lifted luminance times the colour: the greyscale texture under the colour's unlifted
            // share, then the silhouette added in the lift, so that the sum is
            // colour x (lift + (1 - lift) x luminance) wherever the texture covers, blended by its alpha.
            auto share = [](std::uint8_t channel, int part) {
                // Rounds channel * part / 255 to nearest. A channel of 200 splits into 164 for the
                // greyscale pass (part 209) and 36 for the lift (part 46), together 200 again.
                return static_cast<std::uint8_t>((channel * part + 127) / 255);
            };
            for (DrawVertex& v : _scratch)
                v.Tint = Color32{share(v.Tint.r, 255 - GreyscaleLift), share(v.Tint.g, 255 - GreyscaleLift),
                                 share(v.Tint.b, 255 - GreyscaleLift), v.Tint.a};
            AddTriangles(Batch(texture, TextureVariant::Greyscale), _scratch.data(), count, fan);
            // The lift is computed from the original vertices because _scratch already holds the
            // first pass's reduced colours. Overwriting it is fine here, as AddTriangles has
            // copied that pass into _vertices.
            for (int i = 0; i < count; ++i) {
                const Color32 c = vertices[i].Tint;
                _scratch[static_cast<std::size_t>(i)].Tint =
                    Color32{share(c.r, GreyscaleLift), share(c.g, GreyscaleLift), share(c.b, GreyscaleLift), c.a};
            }
            // Very dark colours can round to no lift at all: a channel of 2 gives (2 * 46 + 127) /
            // 255 = 0. The second pass is then dropped, which saves a batch.
            const bool addsNothing = std::all_of(_scratch.begin(), _scratch.end(), [](const DrawVertex& v) {
                return v.Tint.a == 0 || (v.Tint.r == 0 && v.Tint.g == 0 && v.Tint.b == 0);
            });
            if (!addsNothing)
                AddTriangles(Batch(texture, TextureVariant::Silhouette, BlendMode::Additive), _scratch.data(), count, fan);
            return;
        }
        case ColorMode::AddColor: {
            // The texture as it is, then its silhouette added in the colour (not when it adds nothing).
            const Color32 added = vertices[0].Tint;
            // White at full alpha leaves the texture unchanged. The added colour is the first
            // vertex's, so differing colours on the other vertices have no effect in this mode.
            for (DrawVertex& v : _scratch) v.Tint = Color32{255, 255, 255, 255};
            AddTriangles(Batch(texture), _scratch.data(), count, fan);
            if (added.r == 0 && added.g == 0 && added.b == 0) return;
            for (DrawVertex& v : _scratch) v.Tint = Color32{added.r, added.g, added.b, 255};
            AddTriangles(Batch(texture, texture != nullptr ? TextureVariant::Silhouette : TextureVariant::Original,
                               BlendMode::Additive),
                         _scratch.data(), count, fan);
            return;
        }
    }
}

}  // namespace engine
