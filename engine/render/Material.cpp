/*
 * Keeps named properties in maps and mirrors the two built-in colours in plain fields for quick
 * reading.
 */
#include "engine/render/Material.h"

namespace engine {

// The same values as the field defaults, so map and fields agree from the start.
Material::Material(std::string name, Shading s) : shading(s), _name(std::move(name)) {
    _vectors["_Color"] = Vec4(1.0f);
    _vectors["_EmissionColor"] = Vec4(0.0f);
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name = _name + " (Instance)";
    return copy;
}

// Writes through this method keep the map and the mirrored field equal.
void Material::SetColor(const std::string& name, Vec4 value) {
    _vectors[name] = value;
    if (name == "_Color") {
        _color = value;
    } else if (name == "_EmissionColor") {
        _emission = value;
    }
}

// An absent name reads as zero and is not added, so HasProperty stays false.
Vec4 Material::GetColor(const std::string& name) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? Vec4(0.0f) : it->second;
}

float Material::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Vec2 Material::GetTextureOffset(const std::string& name) const {
    auto it = _offsets.find(name);
    return it == _offsets.end() ? Vec2(0.0f) : it->second;
}

}  // namespace engine
