#pragma once
// The CPU textures the UI hands to the renderer (sprite atlas, glyph pages), by id.
#include <cstdint>

#include "engine/render/UiDrawList.h"

namespace engine::ui {

class TextureRegistry {
  public:
    /// Adds or replaces the texture with `texture.id` (never 0). Its pixels must outlive the registry entry.
    static void Set(const UiTexture& texture);
    /// The texture with `id`, or nullptr (also for 0, the renderer's built-in white).
    static const UiTexture* Find(std::uint32_t id);
    /// A fresh id for a new texture.
    static std::uint32_t NextId();
};

}  // namespace engine::ui
