/*
 * Flattens the UI items into one vertex and index list plus draw commands, in the order given.
 * Each drawn item's graphic fills a reused scratch mesh, whose vertices are moved to screen space
 * and faded by the item's alpha. Its parts then join the last command or start a new one, and the
 * textures they use are gathered once each.
 */
#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextureRegistry.h"

namespace engine::ui {

void UiBatcher::Build(const std::vector<UiItem>& items, UiDrawList& out) {
    out.Clear();
    UiMesh mesh;
    for (const UiItem& item : items) {
        if (!item.drawn || item.alpha <= 0.0f) continue;
        mesh.Clear();
        item.graphic->PopulateMesh(mesh);
        if (mesh.indices().empty()) continue;
        // Mesh indices start at 0 for every item, so they are offset by the vertices already
        // output: after 8 vertices, local index 2 becomes 10.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (const UiMeshVertex& v : mesh.vertices()) {
            const Vec2 p(item.localToScreen * Vec3(v.position, 1.0f));
            out.vertices.push_back({p.x, p.y, v.uv.x, v.uv.y, Color::ToByte(v.color.r),
                                    Color::ToByte(v.color.g), Color::ToByte(v.color.b),
                                    Color::ToByte(v.color.a * item.alpha)});
        }
        int sx = 0, sy = 0, sw = 0, sh = 0;
        if (item.clipped) {
            // Rounds outwards to whole pixels so partly covered edges stay visible: x 10.4 with
            // width 20.3 becomes sx 10 and sw 21.
            sx = static_cast<int>(std::floor(item.clip.x));
            sy = static_cast<int>(std::floor(item.clip.y));
            sw = std::max(0, static_cast<int>(std::ceil(item.clip.x + item.clip.width)) - sx);
            sh = std::max(0, static_cast<int>(std::ceil(item.clip.y + item.clip.height)) - sy);
        }
        for (const UiMesh::Part& part : mesh.parts()) {
            const auto first = static_cast<std::uint32_t>(out.indices.size());
            for (std::uint32_t k = 0; k < part.indexCount; ++k) {
                out.indices.push_back(base + mesh.indices()[part.firstIndex + k]);
            }
            UiDrawCommand* last = out.commands.empty() ? nullptr : &out.commands.back();
            // Only the last command may be extended, which preserves the painting order and keeps
            // its index range contiguous. Textures A, B, A therefore make three commands. Scissor
            // values are compared only when clipping is on.
            const bool same =
                last && last->texture == part.texture && last->scissor == item.clipped &&
                (!item.clipped || (last->sx == sx && last->sy == sy && last->sw == sw && last->sh == sh));
            if (same) {
                last->indexCount += part.indexCount;
            } else {
                out.commands.push_back({part.texture, first, part.indexCount, item.clipped, sx, sy, sw, sh});
            }
            // Texture 0 is the renderer's own white, so it needs no entry in the list.
            if (part.texture != 0 && std::none_of(out.textures.begin(), out.textures.end(),
                                                  [&](const UiTexture& t) { return t.id == part.texture; })) {
                if (const UiTexture* t = TextureRegistry::Find(part.texture)) out.textures.push_back(*t);
            }
        }
    }
}

}  // namespace engine::ui
