#pragma once
// Flat-coloured box meshes for the city, the ground and the car (kept apart from collider code: the
// render and physics headers each define their own Bounds).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

namespace engine {
class Material;
}

/// A lit material of one colour, to share between many boxes.
std::shared_ptr<engine::Material> FlatMaterial(const std::string& name, engine::Vec4 color);
/// Adds a mesh renderer drawing a box of `size` centred on `object`.
void AddBoxLook(engine::GameObject& object, engine::Vec3 size,
                const std::shared_ptr<engine::Material>& material);
