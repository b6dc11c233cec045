#pragma once
// One look of an image: an atlas sprite (empty = plain rectangle) and its tint. Screens swap looks
// (active, inactive, locked) the way an artist would swap pictures.
#include <string>

#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

struct ImageLook {
    std::string sprite;
    engine::ui::Color color = engine::ui::Color::White();

    void ApplyTo(engine::ui::Image& image) const {
        image.sprite = sprite;
        image.color = color;
    }
    bool operator==(const ImageLook&) const = default;
};
