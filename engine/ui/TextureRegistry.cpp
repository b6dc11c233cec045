/*
 * Holds one process-wide map from id to UiTexture, which Set fills and Find reads. A pointer from
 * Find stays valid as other ids are added, but a later Set with the same id overwrites what it
 * points to.
 */
#include "engine/ui/TextureRegistry.h"

#include <cassert>
#include <unordered_map>

namespace engine::ui {

namespace {
std::unordered_map<std::uint32_t, UiTexture>& Textures() {
    static std::unordered_map<std::uint32_t, UiTexture> textures;
    return textures;
}
}  // namespace

void TextureRegistry::Set(const UiTexture& texture) {
    assert(texture.id != 0 &&
           "TextureRegistry::Set: id 0 is the renderer's white texel; take one from NextId()");
    Textures()[texture.id] = texture;
}

const UiTexture* TextureRegistry::Find(std::uint32_t id) {
    auto it = Textures().find(id);
    return it == Textures().end() ? nullptr : &it->second;
}

std::uint32_t TextureRegistry::NextId() {
    static std::uint32_t next = 0;
    // Incrementing first makes the first id 1, leaving 0 for the built-in white.
    return ++next;
}

}  // namespace engine::ui
