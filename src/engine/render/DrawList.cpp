#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Reset(int screenWidth, int screenHeight) {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _width = screenWidth;
    _height = screenHeight;
    _clip = DrawRect{0, 0, screenWidth, screenHeight};
    _primitives = 0;
}

void DrawList::Clear(DrawRect viewport, Color color) {
    DrawCommand command;
    command.Type = DrawCommand::Kind::Clear;
    command.Viewport = viewport;
    command.ClearColor = color;
    _commands.push_back(command);
}

void DrawList::SetClip(DrawRect clip) { _clip = clip; }

DrawCommand& DrawList::Batch(const Texture2D* texture) {
    if (!_commands.empty()) {
        DrawCommand& last = _commands.back();
        if (last.Type == DrawCommand::Kind::Triangles && last.Texture == texture && last.Viewport.X == _clip.X &&
            last.Viewport.Y == _clip.Y && last.Viewport.Width == _clip.Width && last.Viewport.Height == _clip.Height) {
            return last;
        }
    }
    DrawCommand command;
    command.Texture = texture;
    command.FirstIndex = static_cast<std::uint32_t>(_indices.size());
    command.Viewport = _clip;
    _commands.push_back(command);
    return _commands.back();
}

void DrawList::AddQuad(const Texture2D* texture, const DrawVertex (&corners)[4]) {
    DrawCommand& batch = Batch(texture);
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), corners, corners + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
    batch.IndexCount += 6;
    ++_primitives;
}

void DrawList::AddFan(const Texture2D* texture, const DrawVertex* vertices, int count) {
    if (count < 3) return;
    DrawCommand& batch = Batch(texture);
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + count);
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
    batch.IndexCount += static_cast<std::uint32_t>(3 * (count - 2));
    ++_primitives;
}

}  // namespace engine
