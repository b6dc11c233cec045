#pragma once
// The 2D overlay interface between the UI toolkit and the renderer. The UI fills a UiDrawList each
// frame; the renderer draws it after the 3D pass, in command order, with alpha blending and no depth.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Positions in window pixels, origin at the BOTTOM left (the same space as InputSystem pointers).
// u,v in [0,1] with v = 0 at the top row of the texture image. Colour multiplies the texel.
struct UiVertex {
    float x = 0, y = 0, u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Draws indices [firstIndex, firstIndex + indexCount) as triangles with `texture` bound.
// Texture id 0 is a built-in plain white texel, so untextured shapes need no atlas.
// When `scissor` is set, pixels outside the rect (window pixels, bottom-left origin) are discarded.
struct UiDrawCommand {
    std::uint32_t texture = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    bool scissor = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;
};

// A CPU RGBA8 image (row 0 = top) the UI owns. The renderer uploads it the first time it sees `id`
// and again whenever `version` changes; `rgba` must stay valid until the draw call returns and hold
// w*h*4 bytes. Ids are chosen by the UI and must not be 0.
struct UiTexture {
    std::uint32_t id = 0;
    int w = 0, h = 0;
    std::uint64_t version = 0;
    const std::vector<std::uint8_t>* rgba = nullptr;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::vector<UiTexture> textures;  // every texture the commands use, except 0

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        textures.clear();
    }
};

// Called once per rendered frame, after the 3D pass. The returned list must stay valid until the
// next call. Register it with Renderer::SetUiSource.
using UiSource = std::function<const UiDrawList&()>;

}  // namespace engine
