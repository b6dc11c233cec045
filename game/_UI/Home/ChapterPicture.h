#pragma once
// The chapter picture on the home page: a skyline at the chapter's hour, painted in code into a small
// texture once per picture name and kept for the whole process. The palette comes from the authored
// list (matched by the chapter's worldIcon, else picked by the name's hash); the skyline's shape is
// seeded by the name, so every chapter gets its own picture. Tinted by `color` like any graphic.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"

struct PicturePalette {
    /// The chapter picture name this palette is for; empty = one of the fallbacks.
    std::string worldIcon;
    engine::ui::Color skyTop, skyBottom, sun, farBlocks, nearBlocks, windows, ground;
};

class ChapterPicture : public engine::ui::Graphic {
  public:
    static constexpr int kWidth = 192;
    static constexpr int kHeight = 128;

    /// The authored palettes (process lifetime); a plain grey picture without any.
    const std::vector<PicturePalette>* palettes = nullptr;

    void SetPicture(const std::string& worldIcon) { _picture = worldIcon; }
    const std::string& picture() const { return _picture; }

    void PopulateMesh(engine::ui::UiMesh& mesh) const override;

    /// The palette for `worldIcon`: the one authored for it, else a fallback chosen by its hash.
    static const PicturePalette& PaletteFor(const std::vector<PicturePalette>& palettes,
                                            const std::string& worldIcon);
    /// Paints a width x height RGBA picture (rows top first).
    static std::vector<std::uint8_t> Paint(const PicturePalette& palette, std::uint32_t seed, int width,
                                           int height);
    static std::uint32_t Seed(const std::string& worldIcon);

  private:
    std::string _picture;
};
