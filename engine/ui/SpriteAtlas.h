#pragma once
// The procedural sprites every widget can show, drawn in code into one RGBA atlas at first use:
// "white", "roundedRect" (sliceable), "circle", "ring", "arrow" (pointing right), "star", "heart", "lock",
// "check", "cross", "triangle" (pointing up). White shapes on transparent, meant to be tinted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine::ui {

struct Sprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas, row 0 at the top
    Vec2 uvMin{0.0f}, uvMax{0.0f};            // uvMin at the sprite's bottom-left corner
    /// Slicing borders in pixels: left, bottom, right, top.
    Vec4 border{0.0f};
};

class SpriteAtlas {
  public:
    /// The process-wide atlas (generated on first call).
    static SpriteAtlas& Get();

    /// The sprite named `name`, or nullptr when there is none.
    const Sprite* Find(std::string_view name) const;
    std::uint32_t textureId() const { return _textureId; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    const std::vector<Sprite>& sprites() const { return _sprites; }

  private:
    SpriteAtlas();
    std::uint32_t _textureId = 0;
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::vector<Sprite> _sprites;
};

}  // namespace engine::ui
