#pragma once
// Typed reads of the shapes many content files share (hex colours, vectors), on top of
// engine::content::Reader: a fault is recorded on the reader with the key's JSON pointer, and the call
// returns a default (or the fallback) so loading goes on and reports every fault at once.
#include <string_view>

#include "engine/content/Reader.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Color.h"

namespace Fernwick {

/// "#RRGGBB" or "#RRGGBBAA" at `key`; required.
engine::ui::Color ReadHexColor(const engine::content::Reader& r, std::string_view key);
/// The same, or `fallback` when the key is absent.
engine::ui::Color ReadHexColor(const engine::content::Reader& r, std::string_view key,
                               engine::ui::Color fallback);

/// [x, y] / [x, y, z] at `key`; required.
engine::Vec2 ReadVec2(const engine::content::Reader& r, std::string_view key);
engine::Vec3 ReadVec3(const engine::content::Reader& r, std::string_view key);

}  // namespace Fernwick
